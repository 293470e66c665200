// C interface of the dimer optimisers: optimize_steepest with the SALC density
// step in the SCF of every point whose integrals are held in memory.
#include <string_view>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "library/dimer.h"
#include "library/salc_update.hpp"
#include "scf/host_optimizers.hpp"
#include "scf/optimize_binding.hpp"

namespace {

using foundation::CField;
using library::SpinMode;

// Width in characters of the molname argument, which is passed as a pointer with no length of its
// own; the caller's buffer must hold this many characters.
constexpr int64_t kMolnameWidth = 20;

// Shared body of optimize_c2 and optimize_b2, which differ in the spin mode alone. It builds the
// SALC matrix for this basis size, wraps it in a density step, binds the host arguments to the
// optimiser's input and output views, hangs the step on the input and runs the search. The spin
// check comes first, so unequal counts stop a restricted run before anything is allocated or
// written.
void dimer_search(SpinMode mode, const char* theory, const char* molname, const char* resultfile,
                  const char* logfile, const int32_t* m, const int32_t* natom, const int32_t* nalpha,
                  const int32_t* nbeta, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind,
                  const int32_t* kind, const int32_t* bfoff, const int32_t* nshell, const int32_t* nshellpair,
                  const int32_t* nbas, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                  const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                  const int32_t* nopt, const int32_t* maxpts, const int32_t* ngrad, const int32_t* maxiter_hf,
                  const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                  const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut,
                  const double* optstep, const double* curvtol, const double* ramlimit, const int32_t* shltyp,
                  const int32_t* sh2a, const int32_t* a2sh, const int32_t* tu, const int32_t* tp2pp,
                  const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom, const double* qmtatom,
                  double* xyz, double* grad, int32_t* north, int32_t* shpairflag, double* S, double* X, double* T,
                  double* Vne, double* dipint, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
                  const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, double* sxyz, double* wght,
                  double* srho, double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc,
                  double* eele, double* exc, double* etot, double* edmele) {
  // The restricted step gives both spins the alpha count.
  if (mode == SpinMode::restricted && *nalpha != *nbeta)
    foundation::stop_with("Unequal spin counts in optimize_C2.", *nalpha, *nbeta);
  // The checked count is used from here on: it sizes the n * n allocation and is narrowed back to
  // 32 bits for makesalc, which loses nothing because the argument was a 32-bit integer to begin
  // with.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // The optimiser's callers do not pass a SALC matrix, unlike those of the SCF drivers, so it is
  // held here for the length of the search. For n = 10 this is 100 doubles, set to zero by the
  // vector before makesalc fills them.
  std::vector<double> salc(n * n);
  library::makesalc(static_cast<int32_t>(n), foundation::Mat(salc.data(), n, n));
  // The matrix depends on the basis size and not on the geometry, so one step built before the
  // search serves the whole of it. salc must be filled by now and must not be resized or changed
  // while the step is in use.
  const scf::DensityStep step = library::salc_step(mode, foundation::CMat(salc.data(), n, n));
  // A real buffer of the full width is needed because CField is given a fixed length of 20 and
  // would otherwise cover characters past the end of a shorter literal.
  static constexpr char kNoJob[] = "                    ";  // 20 blanks: the job is not read
  // The arguments are matched by position, and long runs of them share one pointer type, so two
  // swapped neighbours such as ratio_hf and thresh_hf would still compile. Three arguments of this
  // function are absent on purpose from the list: mode has been used up in the step, while molname
  // and ngrad go straight to the optimiser below. When an argument is added, the order here, in
  // the signature and in both exported functions has to be changed together.
  scf::binding::OptimizeViews v = scf::binding::bind_optimize(
      {CField(theory, 10), CField(kNoJob, 20), scf::binding::file_arg(resultfile), scf::binding::file_arg(logfile),
       std::string_view(), 0},
      m, natom, nalpha, nbeta, nbfatm, Zatom, nkind, kind, bfoff, nshell, nshellpair, nbas, lmsh, kcntr, ncart,
      lmncart, cfcart, expnt, ccoef, nopt, maxpts, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks,
      ovlpcut, drctcut, dependcut, optstep, curvtol, ramlimit, shltyp, sh2a, a2sh, tu, tp2pp, pp2tp, pq2i, rhoatom,
      qmtatom, xyz, grad, north, shpairflag, S, X, T, Vne, dipint, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
      sxyz, wght, srho, gamma, rho, qmt, vdx, Enuc, edmnuc, eele, exc, etot, edmele);
  // Stores an address, not a copy. step and salc are locals declared before v, so they outlive the
  // call below; v.in must not be kept for use after this function returns.
  v.in.incore_step = &step;
  // Any nonzero ngrad counts as true, so 1 and -1 mean the same and 0 switches the option off. The
  // results are delivered through v.out, which was bound above to the caller's arrays.
  scf::optimize_steepest(v.in, CField(molname, kMolnameWidth), *ngrad != 0, v.out);
}

}  // namespace

extern "C" {

// Spin-restricted entry. nalpha must equal nbeta: a carbon dimer with 6 and 6 electrons runs,
// while its triplet with 7 and 5 ends in the stop of dimer_search. nbfpair holds a place in the
// argument list but its value has no influence.
void optimize_c2(const char* theory, const char* molname, const char* resultfile, const char* logfile,
                 const int32_t* m, const int32_t* natom, const int32_t* nalpha, const int32_t* nbeta,
                 const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind,
                 const int32_t* bfoff, const int32_t* nshell, const int32_t* nshellpair, const int32_t* nbas,
                 const int32_t* nbfpair, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                 const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                 const int32_t* nopt, const int32_t* maxpts, const int32_t* ngrad, const int32_t* maxiter_hf,
                 const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                 const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut,
                 const double* optstep, const double* curvtol, const double* ramlimit, const int32_t* shltyp,
                 const int32_t* sh2a, const int32_t* a2sh, const int32_t* tu, const int32_t* tp2pp,
                 const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom, const double* qmtatom,
                 double* xyz, double* grad, int32_t* north, int32_t* shpairflag, double* S, double* X, double* T,
                 double* Vne, double* dipint, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
                 const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, double* sxyz, double* wght,
                 double* srho, double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc,
                 double* eele, double* exc, double* etot, double* edmele) {
  (void)nbfpair;
  // From here on the list lacks nbfpair, so the arguments after nbas stand one place earlier than
  // in the exported signature, apart from the added mode at the front.
  dimer_search(SpinMode::restricted, theory, molname, resultfile, logfile, m, natom, nalpha, nbeta, nbfatm, Zatom,
               nkind, kind, bfoff, nshell, nshellpair, nbas, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, nopt,
               maxpts, ngrad, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut,
               dependcut, optstep, curvtol, ramlimit, shltyp, sh2a, a2sh, tu, tp2pp, pp2tp, pq2i, rhoatom, qmtatom,
               xyz, grad, north, shpairflag, S, X, T, Vne, dipint, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
               sxyz, wght, srho, gamma, rho, qmt, vdx, Enuc, edmnuc, eele, exc, etot, edmele);
}

// Spin-unrestricted entry with the same argument list as optimize_c2. The counts may differ, as in
// the triplet of the boron dimer with 6 alpha and 4 beta electrons. C linkage carries no argument
// types, so a caller with a different order would still link; both signatures must stay in step
// with their callers.
void optimize_b2(const char* theory, const char* molname, const char* resultfile, const char* logfile,
                 const int32_t* m, const int32_t* natom, const int32_t* nalpha, const int32_t* nbeta,
                 const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind,
                 const int32_t* bfoff, const int32_t* nshell, const int32_t* nshellpair, const int32_t* nbas,
                 const int32_t* nbfpair, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                 const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                 const int32_t* nopt, const int32_t* maxpts, const int32_t* ngrad, const int32_t* maxiter_hf,
                 const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                 const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut,
                 const double* optstep, const double* curvtol, const double* ramlimit, const int32_t* shltyp,
                 const int32_t* sh2a, const int32_t* a2sh, const int32_t* tu, const int32_t* tp2pp,
                 const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom, const double* qmtatom,
                 double* xyz, double* grad, int32_t* north, int32_t* shpairflag, double* S, double* X, double* T,
                 double* Vne, double* dipint, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
                 const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, double* sxyz, double* wght,
                 double* srho, double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc,
                 double* eele, double* exc, double* etot, double* edmele) {
  (void)nbfpair;
  // The mode is the one argument that differs from the call in optimize_c2; a change to one call
  // belongs in the other as well.
  dimer_search(SpinMode::unrestricted, theory, molname, resultfile, logfile, m, natom, nalpha, nbeta, nbfatm, Zatom,
               nkind, kind, bfoff, nshell, nshellpair, nbas, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, nopt,
               maxpts, ngrad, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut,
               dependcut, optstep, curvtol, ramlimit, shltyp, sh2a, a2sh, tu, tp2pp, pp2tp, pq2i, rhoatom, qmtatom,
               xyz, grad, north, shpairflag, S, X, T, Vne, dipint, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
               sxyz, wght, srho, gamma, rho, qmt, vdx, Enuc, edmnuc, eele, exc, etot, edmele);
}

}  // extern "C"
