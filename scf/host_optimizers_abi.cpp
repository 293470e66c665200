// C interface of the host optimisers: the arguments bound to the views of
// optimize_mole's set-up and state (no job, start file or start flag).
#include <string_view>

#include "scf/host_optimizers.h"
#include "scf/host_optimizers.hpp"
#include "scf/optimize_binding.hpp"

namespace {

using foundation::CField;

// The host passes molname as a bare char pointer with no length, so this width is the whole
// agreement on its size: the buffer must hold at least 20 readable characters, however short the
// name is. It has to agree with the width that the optimisers state for molname.
constexpr int64_t kMolnameWidth = 20;

using Optimizer = void (*)(const scf::OptimizeSetup&, CField, bool, const scf::OptimizeState&);

// Shared body of both entry points, which differ only in the optimiser passed as run. It binds the
// host's raw pointers to the set-up and state views, then hands these to run with the molecule
// name and the gradient switch. Scalars arrive by address too, so ngrad has to point to a value
// even when no gradient is wanted. The const pointers are input; the search can write through the
// others, and no copy back follows run.
void host_search(Optimizer run, const char* theory, const char* molname, const char* resultfile, const char* logfile,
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
                 const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom, const double* qmtatom, double* xyz,
                 double* grad, int32_t* north, int32_t* shpairflag, double* S, double* X, double* T, double* Vne,
                 double* dipint, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
                 const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, double* sxyz, double* wght,
                 double* srho, double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc,
                 double* eele, double* exc, double* etot, double* edmele) {
  (void)nbfpair;
  // CField takes a pointer and a width, and the 20 given below has to be covered by this literal,
  // so keep at least 20 blanks if it is edited. Static storage keeps the characters valid for as
  // long as a view can point at them.
  static constexpr char kNoJob[] = "                    ";  // 20 blanks: the job is not read
  // The braced group goes by position: theory, job, result file, log file, start file, start flag.
  // The last two are fillers for entries that these searches do not read. The pointers after the
  // group go by position as well, and many neighbours share a type, so exchanging two such as sh2a
  // and a2sh would still compile and bind the wrong table. ngrad is not in this list, since it
  // goes to run directly.
  const scf::binding::OptimizeViews v = scf::binding::bind_optimize(
      {CField(theory, 10), CField(kNoJob, 20), scf::binding::file_arg(resultfile), scf::binding::file_arg(logfile),
       std::string_view(), 0},
      m, natom, nalpha, nbeta, nbfatm, Zatom, nkind, kind, bfoff, nshell, nshellpair, nbas, lmsh, kcntr, ncart,
      lmncart, cfcart, expnt, ccoef, nopt, maxpts, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks,
      ovlpcut, drctcut, dependcut, optstep, curvtol, ramlimit, shltyp, sh2a, a2sh, tu, tp2pp, pp2tp, pq2i, rhoatom,
      qmtatom, xyz, grad, north, shpairflag, S, X, T, Vne, dipint, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
      sxyz, wght, srho, gamma, rho, qmt, vdx, Enuc, edmnuc, eele, exc, etot, edmele);
  // Any nonzero ngrad turns the gradient on, so 1 and -1 act alike, and 0 turns it off. v has to
  // stay alive until run returns, because run gets v.in and v.out by reference.
  run(v.in, CField(molname, kMolnameWidth), *ngrad != 0, v.out);
}

}  // namespace

extern "C" {

// C linkage keeps parameter types out of the symbol name, so a host built with another argument
// order would still link and pass the wrong pointers. Order and types here have to stay in step
// with the header and with the callers.
void optimize(const char* theory, const char* molname, const char* resultfile, const char* logfile, const int32_t* m,
              const int32_t* natom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbfatm,
              const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
              const int32_t* nshell, const int32_t* nshellpair, const int32_t* nbas, const int32_t* nbfpair,
              const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
              const double* cfcart, const double* expnt, const double* ccoef, const int32_t* nopt,
              const int32_t* maxpts, const int32_t* ngrad, const int32_t* maxiter_hf, const double* ratio_hf,
              const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
              const double* ovlpcut, const double* drctcut, const double* dependcut, const double* optstep,
              const double* curvtol, const double* ramlimit, const int32_t* shltyp, const int32_t* sh2a,
              const int32_t* a2sh, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i,
              const double* rhoatom, const double* qmtatom, double* xyz, double* grad, int32_t* north,
              int32_t* shpairflag, double* S, double* X, double* T, double* Vne, double* dipint, const int32_t* npmax,
              const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
              const int32_t* ngrid, double* sxyz, double* wght, double* srho, double* gamma, double* rho, double* qmt,
              double* vdx, double* Enuc, double* edmnuc, double* eele, double* exc, double* etot, double* edmele) {
  // The scf:: is needed: inside this function a plain optimize names the C entry point itself,
  // whose type does not fit Optimizer.
  host_search(scf::optimize, theory, molname, resultfile, logfile, m, natom, nalpha, nbeta, nbfatm, Zatom, nkind, kind,
              bfoff, nshell, nshellpair, nbas, nbfpair, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, nopt,
              maxpts, ngrad, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut,
              dependcut, optstep, curvtol, ramlimit, shltyp, sh2a, a2sh, tu, tp2pp, pp2tp, pq2i, rhoatom, qmtatom,
              xyz, grad, north, shpairflag, S, X, T, Vne, dipint, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
              sxyz, wght, srho, gamma, rho, qmt, vdx, Enuc, edmnuc, eele, exc, etot, edmele);
}

// Takes the same argument list as the C function optimize, so a host can switch directions and
// step rule by calling the other name with its arguments unchanged. It needs a name of its own,
// because functions with C linkage cannot be overloaded.
void optimize_steepest(const char* theory, const char* molname, const char* resultfile, const char* logfile,
                       const int32_t* m, const int32_t* natom, const int32_t* nalpha, const int32_t* nbeta,
                       const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind,
                       const int32_t* bfoff, const int32_t* nshell, const int32_t* nshellpair, const int32_t* nbas,
                       const int32_t* nbfpair, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                       const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                       const int32_t* nopt, const int32_t* maxpts, const int32_t* ngrad, const int32_t* maxiter_hf,
                       const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks,
                       const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut,
                       const double* dependcut, const double* optstep, const double* curvtol, const double* ramlimit,
                       const int32_t* shltyp, const int32_t* sh2a, const int32_t* a2sh, const int32_t* tu,
                       const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom,
                       const double* qmtatom, double* xyz, double* grad, int32_t* north, int32_t* shpairflag,
                       double* S, double* X, double* T, double* Vne, double* dipint, const int32_t* npmax,
                       const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
                       const int32_t* ngrid, double* sxyz, double* wght, double* srho, double* gamma, double* rho,
                       double* qmt, double* vdx, double* Enuc, double* edmnuc, double* eele, double* exc,
                       double* etot, double* edmele) {
  // Only the first argument differs from the call in optimize; a parameter added to host_search
  // has to be passed in both calls at the same position.
  host_search(scf::optimize_steepest, theory, molname, resultfile, logfile, m, natom, nalpha, nbeta, nbfatm, Zatom,
              nkind, kind, bfoff, nshell, nshellpair, nbas, nbfpair, lmsh, kcntr, ncart, lmncart, cfcart, expnt,
              ccoef, nopt, maxpts, ngrad, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, ovlpcut,
              drctcut, dependcut, optstep, curvtol, ramlimit, shltyp, sh2a, a2sh, tu, tp2pp, pp2tp, pq2i, rhoatom,
              qmtatom, xyz, grad, north, shpairflag, S, X, T, Vne, dipint, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt,
              ngrid, sxyz, wght, srho, gamma, rho, qmt, vdx, Enuc, edmnuc, eele, exc, etot, edmele);
}

}  // extern "C"
