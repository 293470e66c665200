// C interface of the density derivatives of one atom for the stored-integral
// Hartree-Fock Hessian.
#include "vibration/hessian.h"
#include "vibration/hessian_abi_support.hpp"
#include "vibration/hessian_driver.hpp"
#include "vibration/hessian_job_binding.hpp"
#include "vibration/hf_density_routes.hpp"

extern "C" {

// Coupled-perturbed equations with the stored integrals; when they fail,
// finite differences of in-core single points.  The field-response arrays
// (mokppa .. gpee) are read for propmask 4..7 only (the Raman terms).
void graddmtr_hf(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                 const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
                 const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                 const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                 const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                 const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                 const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                 const int32_t* pq2i, const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr,
                 const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                 const double* ccoef,
                 const double* Vint,    // in (NofPair, NofPair/2+1), eV
                 const double* dipint,  // in (n,n,3), angstrom
                 const double* S,       // in (n,n)
                 const double* rho,     // in (n,n,2)
                 const double* eorb,    // in (n,2), eV
                 const double* corb,    // in (n,n,2)
                 const double* dgmat,   // in (3,n,n,2), eV/angstrom: atom iatom's
                 const double* mokppa, const double* mokppb, const double* pe, const double* epq, const double* pee,
                 const double* wee, const double* gpe, const double* gpee,  // Raman field response
                 double* gdmtr,     // out (3,n,n,2), 1/angstrom
                 double* gwmtr,     // out (3,n,n,2), eV/angstrom
                 double* gmurow,    // out (3,3), e
                 double* galrow) {  // out (3,9), angstrom^2
  const vibration::StoredRouteArgs a{{propmask, maxiter, ratio, thresh, ovlpcut, nullptr, dependcut, maxbfatom, natom,
                                      nbfatm, Zatom, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell,
                                      shltyp, sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef},
                                     xyz, NofPair, NofShPair, shpairlist, bapairmap, Vint, dipint, S, rho, eorb, corb};
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  vibration::graddmtr_hf(vibration::atom_arg(iatom, natom), vibration::bind_cphf(a),
                         secondderiv::binding::bind_setup(a.setup), vibration::CArr4(dgmat, 3, n, n, 2),
                         {mokppa, mokppb, pe, epq, pee, wee, gpe, gpee},
                         secondderiv::binding::bind_outputs(*nbas, gdmtr, gwmtr, gmurow, galrow));
}

}  // extern "C"
