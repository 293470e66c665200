// C interface of the integral-direct displaced-geometry routines of the
// Hartree-Fock Hessian: each copies its arguments into the binding record and
// calls the typed engine of secondderiv/.
#include "foundation/host_arguments.hpp"
#include "secondderiv/displaced_binding.hpp"
#include "vibration/vibration.h"

namespace sd = secondderiv;
using sd::binding::SetupArgs;

extern "C" {

void graddmtr_hf_direct(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                        const double* thresh, const double* ovlpcut,
                        const double* drctcut,  // in: screening of the direct two-electron builds
                        const double* dependcut,
                        const int32_t* maxbfatom,  // in: 39, the first two dimensions of rhoatom, qmtatom
                        const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                        const double* xyz,  // in (3,natom) angstrom, not changed
                        const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                        const double* rhoatom, const double* qmtatom,  // in (39,39,2,nkind) or null
                        const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* nshell,
                        const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                        const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                        double* gdmtr,     // out (3,nbas,nbas,2) 1/angstrom
                        double* gwmtr,     // out (3,nbas,nbas,2) eV/angstrom
                        double* gmurow,    // out (3,3) e
                        double* galrow) {  // out (3,9) angstrom^2
  const SetupArgs a{propmask, maxiter, ratio,  thresh, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff,  rhoatom, qmtatom, nalpha, nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,   lmsh,   kcntr,   ncart,  lmncart,   cfcart,    expnt,  ccoef};
  const sd::DisplacedSetup setup = sd::binding::bind_setup(a);
  sd::graddmtr_hf_direct(foundation::index_arg<"iatom">(iatom, setup.natom), setup,
                         foundation::CMat(xyz, 3, setup.natom),
                         sd::binding::bind_outputs(setup.nbas, gdmtr, gwmtr, gmurow, galrow));
}

void hf_1point_direct(const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh,
                      const double* ovlpcut, const double* drctcut, const double* dependcut,
                      const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                      const double* xyz,  // in (3,natom) angstrom: the positions of the run
                      const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                      const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                      const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu,
                      const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                      const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                      const double* ccoef,
                      double* gamma,     // out (nbas,nbas,2) eV
                      double* rho,       // out (nbas,nbas,2)
                      double* qmt,       // out (nbas,nbas,2) eV
                      double* etot,      // out (3) eV
                      double* dipole,    // out (3) e*angstrom, electronic
                      double* polar) {   // out (3,3) angstrom^3, zero unless propmask is 4..7
  const SetupArgs a{propmask, maxiter, ratio,  thresh, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
                    nkind,    kind,    bfoff,  rhoatom, qmtatom, nalpha, nbeta,     nbas,      nshell, shltyp, sh2a,
                    tu,       tp2pp,   pq2i,   lmsh,   kcntr,   ncart,  lmncart,   cfcart,    expnt,  ccoef};
  const sd::DisplacedSetup setup = sd::binding::bind_setup(a);
  sd::single_point(scf::Method::hf, sd::IntegralMode::direct, "hf_1point_direct", setup,
                   foundation::CMat(xyz, 3, setup.natom),
                   sd::binding::bind_state(setup.nbas, gamma, rho, qmt, etot, dipole, polar));
}

}  // extern "C"
