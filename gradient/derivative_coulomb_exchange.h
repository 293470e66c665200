/* Derivative Coulomb and exchange matrices of one atom, integral-direct.

   dgmat(3,n,n,2) out, eV/angstrom: for atom A = iatom,
     dgmat(c,mu,nu,s) = sum P_tot(l,s') d(mu nu|l s')/dR_A,c
                        - xfrac sum P_s(l,s') d(mu l|nu s')/dR_A,c,
   rho(n,n,2) the density (spin last), n = nbas; xyz(3,natom) in angstrom;
   shell tables as in integrals/one_electron_matrices.h; the kept shell pairs
   tu(:, shpairlist(1..NofShPair)), tu(2, nshell(nshell+1)/2); pq2i(n,n).
   ovlpcut is not read.  gradvhartree: the Coulomb part in both spin blocks. */
#ifndef VOD_GRADIENT_DERIVATIVE_COULOMB_EXCHANGE_H
#define VOD_GRADIENT_DERIVATIVE_COULOMB_EXCHANGE_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void gradvdrctxch(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* xfrac, double* dgmat);
RUZEVOD_API void gradvhartree(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, double* dgmat);

VOD_END_C

#endif
