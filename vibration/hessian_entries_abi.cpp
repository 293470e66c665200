// C interface of the Hessian entries and the Hartree-Fock drivers: the
// generic ones and their dispatchers with a molecule-type name, which run the
// catalogue engine for a type of the catalogue (vibration/catalogue.h).  Each
// entry binds its arguments once into a typed job and runs molecule_hessian.
#include "foundation/fixed_text.hpp"
#include "vibration/catalogue.h"
#include "vibration/hessian.h"
#include "vibration/hessian_job_binding.hpp"

namespace {

using secondderiv::IntegralMode;
using secondderiv::binding::SetupArgs;

// The Hartree-Fock family ("HF", "MP2", "RPA", "TDA") by the Hartree-Fock
// Hessian, any other name, as the functional, by the Kohn-Sham one.
bool kohn_sham(const char* theory) {
  // The field length of 10 is set here, so theory needs 10 readable characters and no terminator.
  // The result is false for "HF", "MP2", "RPA" and "TDA" and true for the name of a functional.
  return vibration::hessian_method(foundation::CField(theory, 10).view()) == vibration::HessianMethod::kohn_sham;
}

}  // namespace

extern "C" {

// Hartree-Fock Hessian with the two-electron integrals in core (52
// arguments): moltype (20 characters; null: none) of the catalogue, checked
// before any work, then the arguments of hf_hessian_mole.  north, X, T, Vne
// and gamma serve only the Raman terms.
void hf_hessian(const char* moltype, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
                const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                const int32_t* north, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* nshell,
                const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                const double* ccoef, const double* X, const double* S, const double* T, const double* Vne,
                const double* dipint, const double* Vint, const double* gamma, const double* rho, const double* qmt,
                const double* eorb, const double* corb, double* hess, double* dmu, double* dalpha) {
  // dispatch gets the raw arguments because no job is bound yet. Its result is only carried along
  // here and handed to molecule_hessian at the end; a null moltype leaves the molecule to the
  // generic plan.
  const vibration::CatalogueType* type = vibration::dispatch(moltype, natom, Zatom, xyz);
  // The 32 pointers are matched to the members by position alone, so two neighbours of the same
  // type, such as nalpha and nbeta, could be swapped without a compile error. The sixth place
  // belongs to drctcut, which this entry does not have; the explicit nullptr keeps dependcut and
  // all that follows in their places.
  const SetupArgs s{propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef};
  // These five are kept apart from the setup: xyz, NofShPair and shpairlist stand between setup
  // arguments in the parameter list but belong here. rho and qmt are both const double*, so their
  // order matters and is not checked by the compiler.
  const vibration::MoleculeArgs m{xyz, NofShPair, shpairlist, rho, qmt};
  // The third list holds what only the stored Hartree-Fock job takes, three integer pointers and
  // then nine real ones. The argument count can be checked from the parts: 31 setup pointers
  // without drctcut, 5 for the molecule, 12 here, 3 outputs and moltype make 52.
  vibration::molecule_hessian(
      vibration::hf_stored_job(s, m, {north, NofPair, bapairmap, X, S, T, Vne, dipint, Vint, gamma, eorb, corb}),
      vibration::bind_outputs(natom, hess, dmu, dalpha), type);
}

// Hartree-Fock Hessian with integral-direct builds (41 arguments): moltype,
// then the arguments of hf_hessian_direct_mole.
void hf_hessian_direct(const char* moltype, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                       const double* thresh, const double* ovlpcut, const double* drctcut, const double* dependcut,
                       const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                       const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                       const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                       const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                       const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                       const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                       const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                       const double* rho, const double* qmt, double* hess, double* dmu, double* dalpha) {
  // The type is looked up from the same natom, Zatom and xyz that are bound below, so the
  // catalogue and the job describe one geometry in one atom order.
  const vibration::CatalogueType* type = vibration::dispatch(moltype, natom, Zatom, xyz);
  // Here the sixth place carries the caller's drctcut, the one difference from the setup list of
  // the stored-integral entry.
  const SetupArgs s{propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef};
  // Together with the setup this is all the input of the direct job. The entry takes no X, S, eorb
  // or corb, so whatever the job needs of that kind has to come from these arguments.
  const vibration::MoleculeArgs m{xyz, NofShPair, shpairlist, rho, qmt};
  // The outputs are bound with natom because their sizes follow from it: for three atoms hess has
  // 9 x 9 = 81 reals, dmu 9 x 3 = 27 and dalpha 9 x 9 = 81. The caller owns all three arrays and
  // must provide that much room. The count is 32 setup pointers, 5 for the molecule, 3 outputs and
  // moltype, 41 in all.
  vibration::molecule_hessian(vibration::hf_direct_job(s, m), vibration::bind_outputs(natom, hess, dmu, dalpha), type);
}

// The generic Hartree-Fock drivers: no molecule type.
void hf_hessian_mole(const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh,
                     const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                     const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                     const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                     const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* north,
                     const int32_t* NofPair, const int32_t* bapairmap, const int32_t* nshell, const int32_t* shltyp,
                     const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                     const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                     const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                     const double* ccoef, const double* X, const double* S, const double* T, const double* Vne,
                     const double* dipint, const double* Vint, const double* gamma, const double* rho,
                     const double* qmt, const double* eorb, const double* corb, double* hess, double* dmu,
                     double* dalpha) {
  // The same list as in hf_hessian, with nullptr in the place of drctcut. A member added to
  // SetupArgs has to be added at the same position in all eight entries, since a list that is too
  // short would still compile and leave the last members null.
  const SetupArgs s{propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef};
  // The shell-pair list travels with the geometry and density, while the basis-function pairs,
  // NofPair and bapairmap, go into the stored-integral list below.
  const vibration::MoleculeArgs m{xyz, NofShPair, shpairlist, rho, qmt};
  // Calling without the last argument is what makes this entry generic; the job is built exactly
  // as in hf_hessian, so a change to one list belongs in both.
  vibration::molecule_hessian(
      vibration::hf_stored_job(s, m, {north, NofPair, bapairmap, X, S, T, Vne, dipint, Vint, gamma, eorb, corb}),
      vibration::bind_outputs(natom, hess, dmu, dalpha));
}
// The integral-direct counterpart, with the 40 arguments that hf_hessian_direct has after moltype.
// It gains drctcut and drops the 12 arguments that serve the stored-integral job.
void hf_hessian_direct_mole(const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh,
                            const double* ovlpcut, const double* drctcut, const double* dependcut,
                            const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                            const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                            const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                            const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                            const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                            const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                            const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                            const double* ccoef, const double* rho, const double* qmt, double* hess, double* dmu,
                            double* dalpha) {
  // drctcut stands between ovlpcut and dependcut, in the parameters as in this list. All three are
  // const double*, so an exchange among them would compile and only show in the results.
  const SetupArgs s{propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef};
  // s and m are locals that live until the entry returns, so they remain valid through the whole
  // molecule_hessian call.
  const vibration::MoleculeArgs m{xyz, NofShPair, shpairlist, rho, qmt};
  // The job and the outputs are two arguments of one call, and C++ leaves open which is evaluated
  // first; neither may depend on the other having been bound.
  vibration::molecule_hessian(vibration::hf_direct_job(s, m), vibration::bind_outputs(natom, hess, dmu, dalpha));
}

// The Hessian with the integrals in core (64 arguments): theory (10
// characters), moltype (20 characters; null: none), then the arguments 2..63
// of hessian_mole.  The Hartree-Fock family goes to the Hartree-Fock Hessian,
// any other name, as the functional, to the Kohn-Sham one.
void hessian(const char* theory, const char* moltype, const int32_t* propmask, const int32_t* maxiter,
             const double* ratio, const double* thresh, const int32_t* maxiter_ks, const double* ratio_ks,
             const double* thresh_ks, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
             const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
             const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
             const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* north,
             const int32_t* NofPair, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp,
             const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
             const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* bapairmap,
             const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
             const double* cfcart, const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
             const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
             const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
             const double* Vint, const double* gamma, const double* rho, const double* qmt, const double* eorb,
             const double* corb, double* hess, double* dmu, double* dalpha) {
  // The lookup comes before the theory is examined, so one and the same type is passed on for a
  // Hartree-Fock and for a Kohn-Sham job.
  const vibration::CatalogueType* type = vibration::dispatch(moltype, natom, Zatom, xyz);
  // maxiter, ratio and thresh go into the setup for both methods, whereas their _ks namesakes
  // reach only the Kohn-Sham list below. a2sh, pp2tp and bapairmap, which stand among the setup
  // arguments in the parameter list, are left out here for the same reason: each serves just one
  // of the two jobs.
  const SetupArgs s{propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef};
  // Geometry, shell pairs, rho and qmt are common to both methods, so they are bound once ahead of
  // the choice.
  const vibration::MoleculeArgs m{xyz, NofShPair, shpairlist, rho, qmt};
  // Only the chosen branch is evaluated, so the arguments of the other method are not bound. With
  // a functional the 12 arguments from north to corb in the last list go unread here, and with
  // "HF" the grid arguments do. theory is used twice: it picks the branch and then names the
  // functional for ks_job. Both branches must yield a common job type for the conditional to
  // compile. The count follows from hf_hessian: its 52 arguments, theory and 11 Kohn-Sham ones
  // make 64.
  vibration::molecule_hessian(
      kohn_sham(theory)
          ? vibration::ks_job(
                IntegralMode::stored, s, m,
                {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, theory})
          : vibration::hf_stored_job(s, m, {north, NofPair, bapairmap, X, S, T, Vne, dipint, Vint, gamma, eorb, corb}),
      vibration::bind_outputs(natom, hess, dmu, dalpha), type);
}

// The Hessian with integral-direct builds (53 arguments), dispatched as
// hessian.
void hessian_direct(const char* theory, const char* moltype, const int32_t* propmask, const int32_t* maxiter,
                    const double* ratio, const double* thresh, const int32_t* maxiter_ks, const double* ratio_ks,
                    const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut,
                    const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                    const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                    const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                    const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp,
                    const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                    const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                    const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
                    const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
                    const double* rho, const double* qmt, double* hess, double* dmu, double* dalpha) {
  // As in the other entries with a moltype, this has to stay the first statement, so that the type
  // is checked before any binding starts.
  const vibration::CatalogueType* type = vibration::dispatch(moltype, natom, Zatom, xyz);
  // The setup carries drctcut for both methods, so the Kohn-Sham and the Hartree-Fock direct job
  // work with the same cutoff from the caller.
  const SetupArgs s{propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef};
  // bind_outputs and dispatch take natom directly, while the jobs find it in the setup list; this
  // one holds no atom count of its own, although xyz is sized by it.
  const vibration::MoleculeArgs m{xyz, NofShPair, shpairlist, rho, qmt};
  // IntegralMode::direct is what separates this ks_job call from the stored one; its list of 12
  // pointers is the same in both. The Hartree-Fock side has a separate function per mode instead,
  // because the stored job needs an extra list and the direct job none. The 41 arguments of
  // hf_hessian_direct, theory and the 11 Kohn-Sham ones make 53.
  vibration::molecule_hessian(kohn_sham(theory)
                                  ? vibration::ks_job(IntegralMode::direct, s, m,
                                                      {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt,
                                                       wghtpt, nsmplpt, naccmpt, ngrid, theory})
                                  : vibration::hf_direct_job(s, m),
                              vibration::bind_outputs(natom, hess, dmu, dalpha), type);
}

// The generic entry: no molecule type.
void hessian_mole(const char* theory, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                  const double* thresh, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
                  const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                  const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                  const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                  const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* north,
                  const int32_t* NofPair, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp,
                  const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                  const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* bapairmap,
                  const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                  const double* cfcart, const double* expnt, const double* ccoef, const int32_t* npmax,
                  const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
                  const int32_t* ngrid, const double* X, const double* S, const double* T, const double* Vne,
                  const double* dipint, const double* Vint, const double* gamma, const double* rho, const double* qmt,
                  const double* eorb, const double* corb, double* hess, double* dmu, double* dalpha) {
  // Although theory may name a functional, the sixth place is nullptr for both methods: the
  // missing cutoff follows from the integrals being in core, not from the method.
  const SetupArgs s{propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef};
  // shpairlist is read together with its count NofShPair, so the two must come from the same pair
  // setup; NofPair counts a different list and must not take its place.
  const vibration::MoleculeArgs m{xyz, NofShPair, shpairlist, rho, qmt};
  // The lists follow the order of the job's members, not that of the parameters: bapairmap comes
  // third after NofPair here but stands behind pq2i above, and a2sh and pp2tp are adjacent here
  // though far apart there. All of them are const int32_t*, so a mix-up would pass the compiler.
  vibration::molecule_hessian(
      kohn_sham(theory)
          ? vibration::ks_job(
                IntegralMode::stored, s, m,
                {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, theory})
          : vibration::hf_stored_job(s, m, {north, NofPair, bapairmap, X, S, T, Vne, dipint, Vint, gamma, eorb, corb}),
      vibration::bind_outputs(natom, hess, dmu, dalpha));
}
// The integral-direct counterpart of hessian_mole, with the 52 arguments that remain of
// hessian_direct without moltype. No integral or orbital arrays are taken, for either method.
void hessian_direct_mole(const char* theory, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                         const double* thresh, const int32_t* maxiter_ks, const double* ratio_ks,
                         const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut,
                         const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                         const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                         const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                         const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp,
                         const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                         const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                         const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                         const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
                         const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
                         const double* rho, const double* qmt, double* hess, double* dmu, double* dalpha) {
  // nkind, kind and bfoff precede rhoatom and qmtatom, the per-atom arrays; these are not the rho
  // and qmt of the molecule, which go into the next list.
  const SetupArgs s{propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef};
  // The inputs are bound as pointers to const, so the entry itself writes through none of them;
  // only hess, dmu and dalpha are handed on as writable.
  const vibration::MoleculeArgs m{xyz, NofShPair, shpairlist, rho, qmt};
  // With "MP2" the name selects hf_direct_job and is then dropped, so the job does not learn which
  // member of the Hartree-Fock family was asked for. A functional name is passed on inside the
  // Kohn-Sham list, where theory is the last entry.
  vibration::molecule_hessian(kohn_sham(theory)
                                  ? vibration::ks_job(IntegralMode::direct, s, m,
                                                      {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt,
                                                       wghtpt, nsmplpt, naccmpt, ngrid, theory})
                                  : vibration::hf_direct_job(s, m),
                              vibration::bind_outputs(natom, hess, dmu, dalpha));
}

}  // extern "C"
