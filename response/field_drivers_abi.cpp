// C interface of the field SCFs, the finite-field and coupled-perturbed
// drivers and the polarizability drivers: each shim names its arguments in
// one FieldArgs record and hands the bound set to the typed procedure.
#include <algorithm>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "response/field.h"
#include "response/field_binding.hpp"

namespace {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;
using response::abi::BoundField;
using response::abi::FieldArgs;
using response::abi::spins;

// The field SCF of one bound call, with the Fock matrices when F is given.
void one_field(BoundField& b, const double* f, double* P, double* Q, double* F = nullptr, double* eps = nullptr) {
  // F and eps travel together. With F null, run_field returns before it solves for orbital
  // energies, so an eps given alone is left unwritten; with F present it dereferences eps, so a
  // caller that wants the Fock matrices must pass both. The incoming contents of P and Q do not
  // matter, because rho and qmt are copied over them before the first cycle.
  const int64_t n = b.n();
  // The two optional views are named locals because field_scf takes their addresses, so they have
  // to live until it returns. The empty view made for a null F is not passed on.
  Arr3 fock = F ? spins(F, n) : Arr3();
  // One column of n energies per spin: for n = 10 the host supplies 20 doubles, the second spin
  // starting at element 10.
  Mat e = eps ? Mat(eps, n, 2) : Mat();
  // The label is what a convergence warning prints for the field. field_scf runs with column 0, so
  // no start shift is added to gamma and no converged shift is saved. The outcome it returns is
  // dropped here, so an unconverged run shows up for the host as a warning line and not as a
  // status.
  response::field_scf(b.scf(), f, "given", spins(P, n), spins(Q, n), F ? &fock : nullptr, eps ? &e : nullptr);
}

// Central differences over six field SCFs, two per direction, with the host array viewed as (n, n,
// spin, direction). The layout is column-major, so the block of spin s and direction d starts at
// (s-1)*n*n + (d-1)*2*n*n: for n = 10, spin 2 and direction 3 start at 100 + 400 = 500 of 600
// doubles. Results are written straight into the host's memory.
void finite(BoundField& b, double* dpdf) {
  const int64_t n = b.n();
  response::dervdmtr_finite(b.scf(), Arr4(dpdf, n, n, 2, 3));
}

// The host's nine doubles are viewed as a 3 x 3 matrix and handed over as the output. Unlike
// finite, this needs no basis dimension, since the result is sized by the field directions alone.
void to_polar(BoundField& b, double* polar) {
  response::field_polarize(b.scf(), Mat(polar, 3, 3));
}

// The stored Hartree-Fock set of dervdmtr_hf, dervdmtr_hf_fint, hf_polarize.
FieldArgs stored_hf(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
                    const int32_t* north, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* nshell,
                    const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                    const int32_t* tp2pp, const int32_t* pq2i, const double* X, const double* S, const double* T,
                    const double* Vne, const double* dipint, const double* Vint, const double* gamma,
                    const double* rho, const double* qmt) {
  // Members are assigned by name because the parameter list ends in nine const double* in a row, X
  // to qmt, which the compiler cannot tell apart: two swapped arguments would still compile.
  // Members not set below, such as the grid, DFname, vdx and Vjdg, keep the state that FieldArgs
  // gives them.
  FieldArgs a;
  a.maxiter = maxiter; a.ratio = ratio; a.thresh = thresh; a.nbas = nbas; a.north = north; a.NofPair = NofPair;
  a.bapairmap = bapairmap; a.nshell = nshell; a.shltyp = shltyp; a.NofShPair = NofShPair; a.shpairlist = shpairlist;
  a.tu = tu; a.tp2pp = tp2pp; a.pq2i = pq2i; a.X = X; a.S = S; a.T = T; a.Vne = Vne; a.dipint = dipint; a.Vint = Vint;
  a.gamma = gamma; a.rho = rho; a.qmt = qmt;
  // The record holds the host's pointers and no data of its own, so the arrays behind them have to
  // stay valid for the whole call.
  return a;
}

// The stored Kohn-Sham set of ks_weext, dervdmtr_ks, ks_polarize.
FieldArgs stored_ks(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
                    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
                    const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
                    const int32_t* ngrid, const double* wght, const double* baslist, const char* DFname,
                    const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                    const double* Vint, const double* gamma, const double* rho, const double* qmt) {
  // The parameter order is not that of stored_hf: here NofPair and bapairmap come after tu, there
  // they come before nshell. A call list carried over from one helper to the other can compile
  // with int32_t pointers in the wrong members.
  FieldArgs a;
  a.maxiter = maxiter; a.ratio = ratio; a.thresh = thresh; a.nbas = nbas; a.north = north; a.nshell = nshell;
  a.shltyp = shltyp; a.tp2pp = tp2pp; a.shpairflag = shpairflag; a.NofShPair = NofShPair; a.shpairlist = shpairlist;
  a.tu = tu; a.NofPair = NofPair; a.bapairmap = bapairmap; a.pp2tp = pp2tp; a.pq2i = pq2i; a.ngrid = ngrid;
  // The grid members and DFname are what this set has beyond the Hartree-Fock one, together with
  // shpairflag and pp2tp. vdx is not among them: when none is bound, run_field starts a Kohn-Sham
  // run from zeros and the potential is rebuilt from the density.
  a.wght = wght; a.baslist = baslist; a.DFname = DFname; a.X = X; a.S = S; a.T = T; a.Vne = Vne; a.dipint = dipint;
  a.Vint = Vint; a.gamma = gamma; a.rho = rho; a.qmt = qmt;
  return a;
}

// The integral-direct Hartree-Fock set of hf_weext_direct, dervdmtr_hf_direct, hf_polarize_direct.
FieldArgs direct_hf(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
                    const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas,
                    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                    const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                    const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                    const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                    const double* Vjdg, const double* gamma, const double* rho, const double* qmt) {
  // In place of Vint, NofPair and bapairmap this set carries the centres, shells, exponents and
  // coefficients, with the two cutoffs ovlpcut and drctcut. The stored-integral members stay
  // unset, so the record belongs with a BoundField built with true.
  FieldArgs a;
  a.maxiter = maxiter; a.ratio = ratio; a.thresh = thresh; a.ovlpcut = ovlpcut; a.drctcut = drctcut; a.natom = natom;
  a.xyz = xyz; a.nbas = nbas; a.north = north; a.nshell = nshell; a.shltyp = shltyp; a.sh2a = sh2a;
  a.NofShPair = NofShPair; a.shpairlist = shpairlist; a.tu = tu; a.tp2pp = tp2pp; a.pq2i = pq2i; a.lmsh = lmsh;
  a.kcntr = kcntr; a.ncart = ncart; a.lmncart = lmncart; a.cfcart = cfcart; a.expnt = expnt; a.ccoef = ccoef;
  a.X = X; a.S = S; a.T = T; a.Vne = Vne; a.dipint = dipint; a.Vjdg = Vjdg; a.gamma = gamma; a.rho = rho; a.qmt = qmt;
  return a;
}

// The integral-direct Kohn-Sham set of ks_weext_direct, dervdmtr_ks_direct, ks_polarize_direct.
FieldArgs direct_ks(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
                    const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas,
                    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                    const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                    const double* expnt, const double* ccoef, const int32_t* ngrid, const double* wght,
                    const double* baslist, const char* DFname, const double* X, const double* S, const double* T,
                    const double* Vne, const double* dipint, const double* Vjdg, const double* gamma,
                    const double* rho, const double* qmt, const double* vdx) {
  // The shared part goes through direct_hf, so a member added there reaches both methods. The two
  // orders differ in the middle: this list has shpairflag and pp2tp between tp2pp and pq2i, and
  // they must be left out of the forwarded call.
  FieldArgs a = direct_hf(maxiter, ratio, thresh, ovlpcut, drctcut, natom, xyz, nbas, north, nshell, shltyp, sh2a,
                          NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, X,
                          S, T, Vne, dipint, Vjdg, gamma, rho, qmt);
  a.shpairflag = shpairflag; a.pp2tp = pp2tp; a.ngrid = ngrid; a.wght = wght; a.baslist = baslist; a.DFname = DFname;
  // run_field copies this array as the starting potential, because the integral-direct build
  // updates it incrementally from the input pair. It therefore has to belong to the same rho and
  // qmt that are bound above.
  a.vdx = vdx;
  return a;
}

}  // namespace

extern "C" {

// Single-field Hartree-Fock with stored integrals, and the one *_weext shim that also returns Fock
// matrices and orbital energies. C linkage carries no parameter types, so a host declaration whose
// order differs from this list still links; the order is part of the interface.
void hf_weext(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
              const int32_t* north, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* nshell,
              const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
              const int32_t* tp2pp, const int32_t* pq2i, const double* X, const double* S, const double* T,
              const double* Vne, const double* dipint, const double* Vint, const double* f, const double* gamma,
              const double* rho, const double* qmt, double* P, double* Q, double* F, double* eps) {
  // f is not part of the bound record: it sits between Vint and gamma in the list above and goes
  // to one_field instead. The false flag marks the stored-integral binding and has to agree with
  // the helper: the stored_ helpers go with false, the direct_ helpers with true.
  BoundField b(stored_hf(maxiter, ratio, thresh, nbas, north, NofPair, bapairmap, nshell, shltyp, NofShPair,
                         shpairlist, tu, tp2pp, pq2i, X, S, T, Vne, dipint, Vint, gamma, rho, qmt),
               false, "hf_weext");
  // F comes back per spin as T plus Vne plus the field term plus the converged gamma, so it
  // includes the external field.
  one_field(b, f, P, Q, F, eps);
}

// The calculation of hf_weext over the integral-direct set. F and eps are not offered, so
// run_field returns right after the SCF and skips the final solution for orbital energies.
void hf_weext_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
                     const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas,
                     const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                     const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                     const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                     const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                     const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                     const double* Vjdg, const double* f, const double* gamma, const double* rho, const double* qmt,
                     double* P, double* Q) {
  BoundField b(direct_hf(maxiter, ratio, thresh, ovlpcut, drctcut, natom, xyz, nbas, north, nshell, shltyp, sh2a,
                         NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, X,
                         S, T, Vne, dipint, Vjdg, gamma, rho, qmt),
               true, "hf_weext_direct");
  // f holds three components along the input axes. run_field adds each one times the matching
  // dipint matrix to a private copy of Vne, so f = (0, 0, 0) gives the field-free SCF.
  one_field(b, f, P, Q);
}

// Kohn-Sham single-field run with stored integrals. gamma, rho and qmt are the starting state; the
// run iterates on copies, so they can serve the next field unchanged as long as P and Q do not
// overlap them.
void ks_weext(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
              const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
              const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
              const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
              const int32_t* ngrid, const double* wght, const double* baslist, const char* DFname, const double* X,
              const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint,
              const double* f, const double* gamma, const double* rho, const double* qmt, double* P, double* Q) {
  BoundField b(stored_ks(maxiter, ratio, thresh, nbas, north, nshell, shltyp, tp2pp, shpairflag, NofShPair,
                         shpairlist, tu, NofPair, bapairmap, pp2tp, pq2i, ngrid, wght, baslist, DFname, X, S, T, Vne,
                         dipint, Vint, gamma, rho, qmt),
               false, "ks_weext");
  one_field(b, f, P, Q);
}

// vdx appears here and not in ks_weext because the direct path carries the potential forward from
// its input value, while the stored path rebuilds it from the density.
void ks_weext_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
                     const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas,
                     const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                     const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                     const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                     const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                     const double* expnt, const double* ccoef, const int32_t* ngrid, const double* wght,
                     const double* baslist, const char* DFname, const double* X, const double* S, const double* T,
                     const double* Vne, const double* dipint, const double* Vjdg, const double* f,
                     const double* gamma, const double* rho, const double* qmt, const double* vdx, double* P,
                     double* Q) {
  BoundField b(direct_ks(maxiter, ratio, thresh, ovlpcut, drctcut, natom, xyz, nbas, north, nshell, shltyp, sh2a,
                         NofShPair, shpairlist, tu, tp2pp, shpairflag, pp2tp, pq2i, lmsh, kcntr, ncart, lmncart,
                         cfcart, expnt, ccoef, ngrid, wght, baslist, DFname, X, S, T, Vne, dipint, Vjdg, gamma, rho,
                         qmt, vdx),
               true, "ks_weext_direct");
  one_field(b, f, P, Q);
}

// Density response of a stored-integral Kohn-Sham run by finite differences. There is no field
// argument, because six_fields generates its own six vectors, and one call therefore costs six
// SCFs, each begun from the same rho and qmt.
void dervdmtr_ks(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
                 const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
                 const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                 const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
                 const int32_t* ngrid, const double* wght, const double* baslist, const char* DFname,
                 const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                 const double* Vint, const double* gamma, const double* rho, const double* qmt, double* dpdf) {
  // The bound name is ks_weext, the field SCF that runs underneath, and not the name of this entry
  // point. The other derivative and polarizability shims follow the same rule with the matching
  // *_weext name.
  BoundField b(stored_ks(maxiter, ratio, thresh, nbas, north, nshell, shltyp, tp2pp, shpairflag, NofShPair,
                         shpairlist, tu, NofPair, bapairmap, pp2tp, pq2i, ngrid, wght, baslist, DFname, X, S, T, Vne,
                         dipint, Vint, gamma, rho, qmt),
               false, "ks_weext");
  // The outcomes of the six SCFs are not checked, so an unconverged field still enters its
  // difference. thresh should be chosen with the divisor in mind: an error of 1e-6 in one density
  // element becomes 1e-6 / 0.1 = 1e-5 in dpdf.
  finite(b, dpdf);
}

// Integral-direct form of dervdmtr_ks. Each of the six runs begins from a fresh copy of vdx, so
// the incremental updates of one field do not leak into the next.
void dervdmtr_ks_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
                        const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas,
                        const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                        const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                        const double* expnt, const double* ccoef, const int32_t* ngrid, const double* wght,
                        const double* baslist, const char* DFname, const double* X, const double* S, const double* T,
                        const double* Vne, const double* dipint, const double* Vjdg, const double* gamma,
                        const double* rho, const double* qmt, const double* vdx, double* dpdf) {
  BoundField b(direct_ks(maxiter, ratio, thresh, ovlpcut, drctcut, natom, xyz, nbas, north, nshell, shltyp, sh2a,
                         NofShPair, shpairlist, tu, tp2pp, shpairflag, pp2tp, pq2i, lmsh, kcntr, ncart, lmncart,
                         cfcart, expnt, ccoef, ngrid, wght, baslist, DFname, X, S, T, Vne, dipint, Vjdg, gamma, rho,
                         qmt, vdx),
               true, "ks_weext_direct");
  finite(b, dpdf);
}

// Takes neither occupation counts nor orbitals, in contrast to dervdmtr_hf and dervdmtr_hf_fint,
// because differencing densities needs none. Accordingly dpdf is the one output, without epq, ep
// or orbital responses.
void dervdmtr_hf_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
                        const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas,
                        const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                        const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                        const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                        const double* Vjdg, const double* gamma, const double* rho, const double* qmt, double* dpdf) {
  BoundField b(direct_hf(maxiter, ratio, thresh, ovlpcut, drctcut, natom, xyz, nbas, north, nshell, shltyp, sh2a,
                         NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, X,
                         S, T, Vne, dipint, Vjdg, gamma, rho, qmt),
               true, "hf_weext_direct");
  finite(b, dpdf);
}

// Besides the SCF set this takes the occupation counts and the orbitals, eorb and corb, and
// returns orbital-basis quantities next to dpdf. nalpha and nbeta stand between thresh and nbas in
// the list and are not part of the bound record, so they have to be skipped when the list is
// forwarded to stored_hf.
void dervdmtr_hf(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nalpha,
                 const int32_t* nbeta, const int32_t* nbas, const int32_t* north, const int32_t* NofPair,
                 const int32_t* bapairmap, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair,
                 const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                 const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                 const double* Vint, const double* gamma, const double* rho, const double* qmt, const double* eorb,
                 const double* corb, double* mokppa, double* mokppb, double* dpdf, double* epq, double* ep) {
  BoundField b(stored_hf(maxiter, ratio, thresh, nbas, north, NofPair, bapairmap, nshell, shltyp, NofShPair,
                         shpairlist, tu, tp2pp, pq2i, X, S, T, Vne, dipint, Vint, gamma, rho, qmt),
               false, "hf_weext");
  // n is taken from the binding, so b must be built before the counts are converted and the
  // orbital arrays are given their extents.
  const int64_t n = b.n();
  // Each count is converted against n, since a spin cannot have more occupied orbitals than there
  // are orbitals; the template string names the argument concerned. With n = 10 and na = 6, 4
  // virtual orbitals remain.
  const int32_t na = foundation::count_arg<"nalpha">(nalpha, n), nb = foundation::count_arg<"nbeta">(nbeta, n);
  // The response:: qualifier matters, because this shim has the same name at global scope. eorb is
  // viewed as n energies per spin and corb as an n x n matrix per spin, so n = 10 means 20 and 200
  // doubles. b.stored() goes along beside b.scf(); the shims that use it bind with false.
  response::dervdmtr_hf(b.scf(), na, nb, b.stored(), CMat(eorb, n, 2), CArr3(corb, n, n, 2),
                        response::abi::field_outputs(n, na, nb, mokppa, mokppb, dpdf, epq, ep));
}

// Same argument list as dervdmtr_hf, but the typed procedure reaches its results by running six
// field SCFs with Fock matrices and differencing densities, Fock matrices and orbital energies.
// eorb and corb serve only the later change to the orbital basis and do not start the SCFs.
void dervdmtr_hf_fint(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nalpha,
                      const int32_t* nbeta, const int32_t* nbas, const int32_t* north, const int32_t* NofPair,
                      const int32_t* bapairmap, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair,
                      const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                      const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                      const double* Vint, const double* gamma, const double* rho, const double* qmt,
                      const double* eorb, const double* corb, double* mokppa, double* mokppb, double* dpdf,
                      double* epq, double* ep) {
  BoundField b(stored_hf(maxiter, ratio, thresh, nbas, north, NofPair, bapairmap, nshell, shltyp, NofShPair,
                         shpairlist, tu, tp2pp, pq2i, X, S, T, Vne, dipint, Vint, gamma, rho, qmt),
               false, "hf_weext");
  const int64_t n = b.n();
  const int32_t na = foundation::count_arg<"nalpha">(nalpha, n), nb = foundation::count_arg<"nbeta">(nbeta, n);
  // No b.stored() here, because the SCFs take what they need from b.scf(). For a spin without
  // occupied or without virtual orbitals the orbital-response block is skipped, while dpdf, epq
  // and ep are still filled.
  response::dervdmtr_hf_fint(b.scf(), na, nb, CMat(eorb, n, 2), CArr3(corb, n, n, 2),
                             response::abi::field_outputs(n, na, nb, mokppa, mokppb, dpdf, epq, ep));
}

// Needs occupations, eorb and corb, unlike hf_polarize_direct, which goes through to_polar with
// the SCF set alone. The two therefore call different typed procedures, and a change to one does
// not carry over to the other.
void hf_polarize(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nalpha,
                 const int32_t* nbeta, const int32_t* nbas, const int32_t* north, const int32_t* NofPair,
                 const int32_t* bapairmap, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair,
                 const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                 const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                 const double* Vint, const double* gamma, const double* rho, const double* qmt, const double* eorb,
                 const double* corb, double* polar) {
  BoundField b(stored_hf(maxiter, ratio, thresh, nbas, north, NofPair, bapairmap, nshell, shltyp, NofShPair,
                         shpairlist, tu, tp2pp, pq2i, X, S, T, Vne, dipint, Vint, gamma, rho, qmt),
               false, "hf_weext");
  const int64_t n = b.n();
  const int32_t na = foundation::count_arg<"nalpha">(nalpha, n), nb = foundation::count_arg<"nbeta">(nbeta, n);
  // polar is the one array the host gets back, nine doubles in column-major order; the responses
  // themselves are not returned.
  response::hf_polarize(b.scf(), na, nb, b.stored(), CMat(eorb, n, 2), CArr3(corb, n, n, 2), Mat(polar, 3, 3));
}

// Has the argument list of dervdmtr_ks with polar in place of dpdf, so the binding is identical
// and the two shims differ just in the helper they call. A change to the bound set has to be made
// in both.
void ks_polarize(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
                 const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
                 const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                 const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
                 const int32_t* ngrid, const double* wght, const double* baslist, const char* DFname,
                 const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                 const double* Vint, const double* gamma, const double* rho, const double* qmt, double* polar) {
  BoundField b(stored_ks(maxiter, ratio, thresh, nbas, north, nshell, shltyp, tp2pp, shpairflag, NofShPair,
                         shpairlist, tu, NofPair, bapairmap, pp2tp, pq2i, ngrid, wght, baslist, DFname, X, S, T, Vne,
                         dipint, Vint, gamma, rho, qmt),
               false, "ks_weext");
  to_polar(b, polar);
}

// Pairs with dervdmtr_hf_direct in the same way: equal inputs, equal binding, and a 3 x 3 result
// that does not grow with the basis.
void hf_polarize_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
                        const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas,
                        const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                        const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                        const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
                        const double* Vjdg, const double* gamma, const double* rho, const double* qmt, double* polar) {
  BoundField b(direct_hf(maxiter, ratio, thresh, ovlpcut, drctcut, natom, xyz, nbas, north, nshell, shltyp, sh2a,
                         NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, X,
                         S, T, Vne, dipint, Vjdg, gamma, rho, qmt),
               true, "hf_weext_direct");
  to_polar(b, polar);
}

void ks_polarize_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
                        const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas,
                        const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                        const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                        const double* expnt, const double* ccoef, const int32_t* ngrid, const double* wght,
                        const double* baslist, const char* DFname, const double* X, const double* S, const double* T,
                        const double* Vne, const double* dipint, const double* Vjdg, const double* gamma,
                        const double* rho, const double* qmt, const double* vdx, double* polar) {
  // The forwarding order follows direct_ks, where shpairflag and pp2tp precede pq2i and the grid
  // group follows ccoef. ks_weext_direct and dervdmtr_ks_direct forward the same list, so the
  // three calls have to change together.
  BoundField b(direct_ks(maxiter, ratio, thresh, ovlpcut, drctcut, natom, xyz, nbas, north, nshell, shltyp, sh2a,
                         NofShPair, shpairlist, tu, tp2pp, shpairflag, pp2tp, pq2i, lmsh, kcntr, ncart, lmncart,
                         cfcart, expnt, ccoef, ngrid, wght, baslist, DFname, X, S, T, Vne, dipint, Vjdg, gamma, rho,
                         qmt, vdx),
               true, "ks_weext_direct");
  to_polar(b, polar);
}

}  // extern "C"
