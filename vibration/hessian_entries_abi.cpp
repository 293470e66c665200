// C interface of the Hessian entries and the generic Hartree-Fock drivers.
#include <algorithm>

#include "foundation/fixed_text.hpp"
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

}  // namespace

extern "C" {

// Hartree-Fock Hessian with the two-electron integrals in core (51
// arguments); north, X, T, Vne and gamma serve only the Raman terms.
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
                     const double* qmt, const double* eorb, const double* corb,
                     double* hess,      // out (3N,3N), eV/angstrom^2
                     double* dmu,       // out (3N,3), e
                     double* dalpha) {  // out (3N,9), angstrom^2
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
                        bind_outputs(natom, hess, dmu, dalpha));
}

// Hartree-Fock Hessian with integral-direct builds (40 arguments).
void hf_hessian_direct_mole(const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                            const double* thresh, const double* ovlpcut, const double* drctcut,
                            const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                            const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                            const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                            const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                            const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                            const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                            const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                            const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                            const double* expnt, const double* ccoef, const double* rho, const double* qmt,
                            double* hess, double* dmu, double* dalpha) {
  const vibration::HessianMolecule m =
      vibration::bind_molecule(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
                               lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt);
  const secondderiv::binding::SetupArgs a{propmask, maxiter, ratio, thresh, ovlpcut, drctcut, dependcut, maxbfatom,
                                          natom, nbfatm, Zatom, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta,
                                          nbas, nshell, shltyp, sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart,
                                          cfcart, expnt, ccoef};
  vibration::hf_hessian(m, vibration::direct_route(secondderiv::binding::bind_setup(a), m.direct.xyz),
                        bind_outputs(natom, hess, dmu, dalpha));
}

// The Hessian with the integrals in core (63 arguments): the Hartree-Fock
// family ("HF", "MP2", "RPA", "TDA") by the Hartree-Fock driver, any other
// name as the functional of the Kohn-Sham driver.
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
                  const double* dipint, const double* Vint, const double* gamma, const double* rho,
                  const double* qmt, const double* eorb, const double* corb, double* hess, double* dmu,
                  double* dalpha) {
  if (!vibration::hartree_fock_family(theory_field(theory))) {
    ks_hessian_mole(propmask, maxiter, ratio, thresh, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, dependcut, maxbfatom,
                    natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, a2sh,
                    nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pp2tp, pq2i, lmsh, kcntr, ncart, lmncart,
                    cfcart, expnt, ccoef, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, theory, rho, qmt, hess, dmu,
                    dalpha);
    return;
  }
  hf_hessian_mole(propmask, maxiter, ratio, thresh, ovlpcut, dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind,
                  kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, north, NofPair, bapairmap, nshell, shltyp,
                  sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, X,
                  S, T, Vne, dipint, Vint, gamma, rho, qmt, eorb, corb, hess, dmu, dalpha);
}

// The Hessian with integral-direct builds (52 arguments), dispatched as
// hessian_mole.
void hessian_direct_mole(const char* theory, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                         const double* thresh, const int32_t* maxiter_ks, const double* ratio_ks,
                         const double* thresh_ks, const double* ovlpcut, const double* drctcut,
                         const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                         const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                         const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                         const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh,
                         const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                         const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                         const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                         const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                         const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
                         const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
                         const int32_t* ngrid, const double* rho, const double* qmt, double* hess, double* dmu,
                         double* dalpha) {
  if (!vibration::hartree_fock_family(theory_field(theory))) {
    ks_hessian_direct_mole(propmask, maxiter, ratio, thresh, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut,
                           dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom,
                           nalpha, nbeta, nbas, a2sh, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pp2tp,
                           pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, npmax, sxyzpt, wghtpt, nsmplpt,
                           naccmpt, ngrid, theory, rho, qmt, hess, dmu, dalpha);
    return;
  }
  hf_hessian_direct_mole(propmask, maxiter, ratio, thresh, ovlpcut, drctcut, dependcut, maxbfatom, natom, nbfatm,
                         Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp, sh2a,
                         NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef,
                         rho, qmt, hess, dmu, dalpha);
}

}  // extern "C"
