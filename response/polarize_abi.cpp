// C interface of the polarizability entry procedures.
#include <algorithm>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "response/field.h"
#include "response/field_binding.hpp"

namespace {

using foundation::CArr3;
using foundation::CMat;
using response::abi::BoundField;
using response::abi::FieldArgs;

// The entry data of both procedures; the orbitals and electron counts only
// for the stored Hartree-Fock route, vdx only for direct Kohn-Sham.  `where`
// is the exported procedure, which a refused count names.
response::PolarizeInput entry(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf,
                              const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                              const double* thresh_ks, BoundField& b, const FieldArgs& a, const int32_t* nalpha,
                              const int32_t* nbeta, const double* eorb, const double* corb,
                              std::source_location where = std::source_location::current()) {
  // The default argument of where is evaluated at the call of entry, so it names the exported
  // procedure and not this helper. A call routed through another helper would need to pass it on.
  const int64_t n = b.n(), ngrid = foundation::count_arg<"ngrid">(a.ngrid, where),
                natom = foundation::count_arg<"natom">(a.natom, where);
  const int64_t ns = foundation::count_arg<"nshell">(a.nshell, where);
  const integrals::BasisView basis = b.basis();
  // The matrices of the unperturbed state are taken as views from the bound field, so b and the
  // caller's arrays must outlive the returned input.
  const response::FieldScf& f = b.scf();
  // This is positional initialisation, so the order must match PolarizeInput; swapping two doubles
  // or two matrices would still compile. Note that the two iteration limits come first and the
  // ratio and threshold pairs follow, whereas the C arguments are grouped by method. ramlimit and
  // axes are not listed and keep their defaults: no memory limit, and fields along the input axes.
  // Absent pointers become 0 or empty views.
  return {foundation::CField(theory, 10),
          *maxiter_hf, *maxiter_ks, *ratio_hf, *thresh_hf, *ratio_ks, *thresh_ks,
          b.stored_ptr(), b.direct(), a.drctcut ? *a.drctcut : 0.0,
          {CMat(a.xyz, 3, natom), static_cast<int32_t>(n), static_cast<int32_t>(ns), basis.shltyp, basis.sh2a,
           basis.tp2pp, basis.lmsh, basis.kcntr, basis.expnt, basis.ccoef},
          ngrid, CMat(a.sxyz, 3, ngrid), foundation::CVec(a.wght, ngrid),
          foundation::CIMat(a.shpairflag, ns, ns), foundation::CIMat(a.pp2tp, 2, n),
          f.S, f.T, f.Vne, f.north, f.X, f.dipint, f.gamma, f.rho, f.qmt, f.vdx,
          nalpha ? foundation::count_arg<"nalpha">(nalpha, n, where) : 0,
          nbeta ? foundation::count_arg<"nbeta">(nbeta, n, where) : 0,
          eorb ? CMat(eorb, n, 2) : CMat(), corb ? CArr3(corb, n, n, 2) : CArr3()};
}

}  // namespace

extern "C" {

// Entry for stored integrals: it needs NofPair, bapairmap and Vint, and takes orbitals and
// electron counts so that Hartree-Fock can use the coupled-perturbed route. The arguments are
// gathered in FieldArgs, bound by BoundField and then turned into a PolarizeInput by entry.
void polarize(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
              const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const int32_t* natom,
              const double* xyz, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
              const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
              const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist,
              const int32_t* tu, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp,
              const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const double* expnt,
              const double* ccoef, const int32_t* ngrid, const double* sxyz, const double* wght, const double* X,
              const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint,
              const double* gamma, const double* rho, const double* qmt, const double* eorb, const double* corb,
              double* polar) {
  FieldArgs a;
  // Only the Hartree-Fock SCF settings are bound here. The Kohn-Sham ones reach the solver through
  // entry, and response::polarize picks the set that fits the method when it builds its own
  // FieldScf, so the bound values do not control a Kohn-Sham run.
  a.maxiter = maxiter_hf; a.ratio = ratio_hf; a.thresh = thresh_hf; a.natom = natom; a.xyz = xyz; a.nbas = nbas;
  a.north = north; a.nshell = nshell; a.shltyp = shltyp; a.sh2a = sh2a; a.tp2pp = tp2pp; a.shpairflag = shpairflag;
  a.NofShPair = NofShPair; a.shpairlist = shpairlist; a.tu = tu; a.NofPair = NofPair; a.bapairmap = bapairmap;
  a.pp2tp = pp2tp; a.pq2i = pq2i; a.lmsh = lmsh; a.kcntr = kcntr; a.expnt = expnt; a.ccoef = ccoef; a.ngrid = ngrid;
  a.sxyz = sxyz; a.wght = wght; a.X = X; a.S = S; a.T = T; a.Vne = Vne; a.dipint = dipint; a.Vint = Vint;
  a.gamma = gamma; a.rho = rho; a.qmt = qmt;
  // The false selects the stored binding, the counterpart of true in polarize_direct. b is a local
  // that lives to the end of the call, which keeps the views handed out by entry valid.
  BoundField b(a, false, "polarize");
  // The namespace is spelled out because the exported C function has the same name. The result
  // goes straight into the caller's nine reals; the tensor is symmetric, so row or column order
  // makes no difference to the caller.
  response::polarize(entry(theory, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, b, a, nalpha,
                           nbeta, eorb, corb),
                     foundation::Mat(polar, 3, 3));
}

// Entry for integral-direct runs: in place of the stored pair tables and Vint it takes the
// cutoffs, the Cartesian shell data, Vjdg and vdx. It has no arguments for orbitals or electron
// counts.
void polarize_direct(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
                     const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
                     const double* ovlpcut, const double* drctcut, const int32_t* natom, const double* xyz,
                     const int32_t* nbas, const int32_t* north, const int32_t* nshell, const int32_t* shltyp,
                     const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                     const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i,
                     const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                     const double* cfcart, const double* expnt, const double* ccoef, const int32_t* ngrid,
                     const double* sxyz, const double* wght, const double* X, const double* S, const double* T,
                     const double* Vne, const double* dipint, const double* Vjdg, const double* gamma,
                     const double* rho, const double* qmt, const double* vdx, double* polar) {
  FieldArgs a;
  // Unlike the stored entry, this one sets drctcut, so entry passes on the caller's value instead
  // of 0.0.
  a.maxiter = maxiter_hf; a.ratio = ratio_hf; a.thresh = thresh_hf; a.ovlpcut = ovlpcut; a.drctcut = drctcut;
  a.natom = natom; a.xyz = xyz; a.nbas = nbas; a.north = north; a.nshell = nshell; a.shltyp = shltyp; a.sh2a = sh2a;
  a.NofShPair = NofShPair; a.shpairlist = shpairlist; a.tu = tu; a.tp2pp = tp2pp; a.shpairflag = shpairflag;
  a.pp2tp = pp2tp; a.pq2i = pq2i; a.lmsh = lmsh; a.kcntr = kcntr; a.ncart = ncart; a.lmncart = lmncart;
  a.cfcart = cfcart; a.expnt = expnt; a.ccoef = ccoef; a.ngrid = ngrid; a.sxyz = sxyz; a.wght = wght; a.X = X;
  a.S = S; a.T = T; a.Vne = Vne; a.dipint = dipint; a.Vjdg = Vjdg; a.gamma = gamma; a.rho = rho; a.qmt = qmt;
  // vdx is bound by this entry alone; integral-direct Kohn-Sham needs it as part of the
  // unperturbed state from which the field SCFs start.
  a.vdx = vdx;
  BoundField b(a, true, "polarize_direct");
  // The four null pointers are nalpha, nbeta, eorb and corb: entry turns them into zero counts and
  // empty views. The empty eorb is what response::polarize tests to send Hartree-Fock through six
  // field SCFs here, so passing orbitals would change the route and not just add data.
  response::polarize(entry(theory, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, b, a, nullptr,
                           nullptr, nullptr, nullptr),
                     foundation::Mat(polar, 3, 3));
}

}  // extern "C"
