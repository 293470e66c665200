/* Density derivatives of one atom by central differences of Hartree-Fock
   single points with integral-direct two-electron builds (screened by
   drctcut); arguments as graddmtr_hf_fint (secondderiv/finite_difference.h)
   and hf_1point.  graddmtr_hf_direct writes gdmtr, gwmtr (3,nbas,nbas,2),
   gmurow (3,3) and galrow (3,9); hf_1point_direct writes gamma, rho, qmt
   (nbas,nbas,2), etot (3) in eV, the electronic dipole (3) in e*angstrom and
   polar (3,3) in angstrom^3 for propmask 4..7 (else zero). */
#ifndef VOD_VIBRATION_HF_DENSITY_DERIVATIVES_H
#define VOD_VIBRATION_HF_DENSITY_DERIVATIVES_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void graddmtr_hf_direct(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut, const double* drctcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* gdmtr, double* gwmtr, double* gmurow, double* galrow);
RUZEVOD_API void hf_1point_direct(const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut, const double* drctcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* gamma, double* rho, double* qmt, double* etot, double* dipole, double* polar);
VOD_END_C

#endif
