// C interface of the Hessian entries and the Hartree-Fock drivers: the
// generic ones and their dispatchers with a molecule-type name, which run the
// catalogue engine for a type of the catalogue (vibration/catalogue.h).
#include <algorithm>

#include "foundation/fixed_text.hpp"
#include "vibration/catalogue.h"
#include "vibration/catalogue_engine.hpp"
#include "vibration/hessian.h"
#include "vibration/hessian_abi_support.hpp"
#include "vibration/hessian_driver.hpp"
#include "vibration/hf_density_routes.hpp"
#include "vibration/ks_hessian.h"
#include "vibration/raman_preparation.hpp"

namespace {

vibration::HessianOutputs bind_outputs(const int32_t* natom, double* hess, double* dmu, double* dalpha) {
  const int64_t n3 = 3 * int64_t{std::max(*natom, 0)};
  return {foundation::Mat(hess, n3, n3), foundation::Mat(dmu, n3, 3), foundation::Mat(dalpha, n3, 9)};
}

std::string_view theory_field(const char* theory) { return foundation::CField(theory, 10).view(); }

// The catalogue type of moltype, guarded; null for no name (the generic
// drivers) or a name outside the catalogue.
const vibration::CatalogueType* dispatch(const char* moltype, const int32_t* natom, const int32_t* Zatom,
                                         const double* xyz) {
  if (!moltype) return nullptr;
  const int64_t N = std::max(*natom, 0);
  return vibration::catalogue_dispatch(moltype, *natom, foundation::CIVec(Zatom, N), foundation::CMat(xyz, 3, N));
}

}  // namespace

// The argument lists of the generic drivers, spelled once.
#define VOD_HF_STORED_PARAMS                                                                                     \
  const int32_t *propmask, const int32_t *maxiter, const double *ratio, const double *thresh,                    \
      const double *ovlpcut, const double *dependcut, const int32_t *maxbfatom, const int32_t *natom,            \
      const int32_t *nbfatm, const int32_t *Zatom, const double *xyz, const int32_t *nkind, const int32_t *kind, \
      const int32_t *bfoff, const double *rhoatom, const double *qmtatom, const int32_t *nalpha,                 \
      const int32_t *nbeta, const int32_t *nbas, const int32_t *north, const int32_t *NofPair,                   \
      const int32_t *bapairmap, const int32_t *nshell, const int32_t *shltyp, const int32_t *sh2a,               \
      const int32_t *NofShPair, const int32_t *shpairlist, const int32_t *tu, const int32_t *tp2pp,              \
      const int32_t *pq2i, const int32_t *lmsh, const int32_t *kcntr, const int32_t *ncart,                      \
      const int32_t *lmncart, const double *cfcart, const double *expnt, const double *ccoef, const double *X,   \
      const double *S, const double *T, const double *Vne, const double *dipint, const double *Vint,             \
      const double *gamma, const double *rho, const double *qmt, const double *eorb, const double *corb,         \
      double *hess, double *dmu, double *dalpha
#define VOD_HF_STORED_NAMES                                                                                      \
  propmask, maxiter, ratio, thresh, ovlpcut, dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind, kind,       \
      bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, north, NofPair, bapairmap, nshell, shltyp, sh2a, NofShPair,  \
      shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, X, S, T, Vne, dipint,      \
      Vint, gamma, rho, qmt, eorb, corb, hess, dmu, dalpha
#define VOD_HF_DIRECT_PARAMS                                                                                     \
  const int32_t *propmask, const int32_t *maxiter, const double *ratio, const double *thresh,                    \
      const double *ovlpcut, const double *drctcut, const double *dependcut, const int32_t *maxbfatom,           \
      const int32_t *natom, const int32_t *nbfatm, const int32_t *Zatom, const double *xyz, const int32_t *nkind, \
      const int32_t *kind, const int32_t *bfoff, const double *rhoatom, const double *qmtatom,                   \
      const int32_t *nalpha, const int32_t *nbeta, const int32_t *nbas, const int32_t *nshell,                   \
      const int32_t *shltyp, const int32_t *sh2a, const int32_t *NofShPair, const int32_t *shpairlist,           \
      const int32_t *tu, const int32_t *tp2pp, const int32_t *pq2i, const int32_t *lmsh, const int32_t *kcntr,   \
      const int32_t *ncart, const int32_t *lmncart, const double *cfcart, const double *expnt,                   \
      const double *ccoef, const double *rho, const double *qmt, double *hess, double *dmu, double *dalpha
#define VOD_HF_DIRECT_NAMES                                                                                      \
  propmask, maxiter, ratio, thresh, ovlpcut, drctcut, dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind,    \
      kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu,       \
      tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, hess, dmu, dalpha

extern "C" {

// Hartree-Fock Hessian with the two-electron integrals in core (52
// arguments): moltype (20 characters; null: none) of the catalogue, checked
// before any work, then the arguments of hf_hessian_mole.  north, X, T, Vne
// and gamma serve only the Raman terms.
void hf_hessian(const char* moltype, VOD_HF_STORED_PARAMS) {
  const vibration::CatalogueType* type = dispatch(moltype, natom, Zatom, xyz);
  const vibration::HessianMolecule m =
      vibration::bind_molecule(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
                               lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt);
  const vibration::StoredRouteArgs a{{propmask, maxiter, ratio, thresh, ovlpcut, nullptr, dependcut, maxbfatom, natom,
                                      nbfatm, Zatom, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell,
                                      shltyp, sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef},
                                     xyz, NofPair, NofShPair, shpairlist, bapairmap, Vint, dipint, S, rho, eorb, corb};
  const secondderiv::CphfSystem sys = vibration::bind_cphf(a);
  // With the Raman bit, the molecule's response to a uniform field, once for
  // every atom's polarizability derivative.
  vibration::RamanField field;
  if (secondderiv::raman_requested(*propmask)) {
    const int64_t n = std::max(*nbas, 0);
    scf::TwoElectronSource src;
    src.stored = &sys.ints;
    const response::FieldScf f{"hf_weext", scf::Method::hf, *maxiter, *ratio, *thresh, src, nullptr,
                               foundation::CMat(S, n, n), foundation::CMat(T, n, n), foundation::CMat(Vne, n, n),
                               *north, foundation::CMat(X, n, n), foundation::CArr3(dipint, n, n, 3),
                               foundation::CArr3(gamma, n, n, 2), foundation::CArr3(rho, n, n, 2),
                               foundation::CArr3(qmt, n, n, 2), foundation::CArr3()};
    field = vibration::raman_preparation(f, *nalpha, *nbeta, sys.ints, sys.eorb, sys.corb);
  }
  vibration::hf_hessian(m,
                        vibration::stored_route(sys, secondderiv::binding::bind_setup(a.setup),
                                                secondderiv::raman_requested(*propmask)
                                                    ? field.inputs()
                                                    : secondderiv::RamanFieldInputs{}),
                        bind_outputs(natom, hess, dmu, dalpha), type);
}

// Hartree-Fock Hessian with integral-direct builds (41 arguments): moltype,
// then the arguments of hf_hessian_direct_mole.
void hf_hessian_direct(const char* moltype, VOD_HF_DIRECT_PARAMS) {
  const vibration::CatalogueType* type = dispatch(moltype, natom, Zatom, xyz);
  const vibration::HessianMolecule m =
      vibration::bind_molecule(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
                               lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt);
  const secondderiv::binding::SetupArgs a{propmask, maxiter, ratio, thresh, ovlpcut, drctcut, dependcut, maxbfatom,
                                          natom, nbfatm, Zatom, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta,
                                          nbas, nshell, shltyp, sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart,
                                          cfcart, expnt, ccoef};
  vibration::hf_hessian(m, vibration::direct_route(secondderiv::binding::bind_setup(a), m.direct.xyz),
                        bind_outputs(natom, hess, dmu, dalpha), type);
}

// The generic Hartree-Fock drivers: the dispatchers without a molecule type.
void hf_hessian_mole(VOD_HF_STORED_PARAMS) { hf_hessian(nullptr, VOD_HF_STORED_NAMES); }
void hf_hessian_direct_mole(VOD_HF_DIRECT_PARAMS) { hf_hessian_direct(nullptr, VOD_HF_DIRECT_NAMES); }

// The Hessian with the integrals in core (64 arguments): theory (10
// characters), moltype (20 characters; null: none), then the arguments 2..63
// of hessian_mole.  The Hartree-Fock family ("HF", "MP2", "RPA", "TDA") goes to
// the Hartree-Fock dispatcher, any other name, as the functional, to the
// Kohn-Sham one.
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
  if (!vibration::hartree_fock_family(theory_field(theory))) {
    ks_hessian(moltype, propmask, maxiter, ratio, thresh, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, dependcut,
               maxbfatom, natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, a2sh,
               nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pp2tp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart,
               expnt, ccoef, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, theory, rho, qmt, hess, dmu, dalpha);
    return;
  }
  hf_hessian(moltype, propmask, maxiter, ratio, thresh, ovlpcut, dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind,
             kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, north, NofPair, bapairmap, nshell, shltyp, sh2a,
             NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, X, S, T, Vne,
             dipint, Vint, gamma, rho, qmt, eorb, corb, hess, dmu, dalpha);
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
  if (!vibration::hartree_fock_family(theory_field(theory))) {
    ks_hessian_direct(moltype, propmask, maxiter, ratio, thresh, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut,
                      dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha,
                      nbeta, nbas, a2sh, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pp2tp, pq2i, lmsh,
                      kcntr, ncart, lmncart, cfcart, expnt, ccoef, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
                      theory, rho, qmt, hess, dmu, dalpha);
    return;
  }
  hf_hessian_direct(moltype, propmask, maxiter, ratio, thresh, ovlpcut, drctcut, dependcut, maxbfatom, natom, nbfatm,
                    Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp, sh2a,
                    NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt,
                    hess, dmu, dalpha);
}

// The generic entries (63 and 52 arguments): no molecule type.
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
  hessian(theory, nullptr, propmask, maxiter, ratio, thresh, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, dependcut,
          maxbfatom, natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, north,
          NofPair, a2sh, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pp2tp, pq2i, bapairmap, lmsh, kcntr,
          ncart, lmncart, cfcart, expnt, ccoef, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, X, S, T, Vne, dipint,
          Vint, gamma, rho, qmt, eorb, corb, hess, dmu, dalpha);
}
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
  hessian_direct(theory, nullptr, propmask, maxiter, ratio, thresh, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut,
                 dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta,
                 nbas, a2sh, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pp2tp, pq2i, lmsh, kcntr, ncart,
                 lmncart, cfcart, expnt, ccoef, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, rho, qmt, hess, dmu,
                 dalpha);
}

}  // extern "C"

#undef VOD_HF_STORED_PARAMS
#undef VOD_HF_STORED_NAMES
#undef VOD_HF_DIRECT_PARAMS
#undef VOD_HF_DIRECT_NAMES
