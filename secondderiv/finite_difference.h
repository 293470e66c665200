/* Density derivatives of one atom by central differences of Hartree-Fock
   single points with stored integrals (the fallback of the coupled-perturbed
   route).  Positions in angstrom; rhoatom, qmtatom (maxbfatom,maxbfatom,2,
   nkind); shell tables as for calcmtrx.  gdmtr, gwmtr (3,nbas,nbas,2) out in
   1/angstrom and eV/angstrom; gmurow (3,3) out in e with Zatom(iatom) on the
   diagonal; galrow (3,9) out in angstrom^2, the polarizability derivatives
   for propmask 4..7, else zero. */
#ifndef VOD_SECONDDERIV_FINITE_DIFFERENCE_H
#define VOD_SECONDDERIV_FINITE_DIFFERENCE_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void graddmtr_hf_fint(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* gdmtr, double* gwmtr, double* gmurow, double* galrow);
/* The Hartree-Fock state at the positions xyz from a fresh start: gamma, rho,
   qmt (nbas,nbas,2), etot (3) eV, dipole (3) e*angstrom, polar (3,3)
   angstrom^3 for propmask 4..7, else zero. */
RUZEVOD_API void hf_1point(const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* gamma, double* rho, double* qmt, double* etot, double* dipole, double* polar);
VOD_END_C

#endif
