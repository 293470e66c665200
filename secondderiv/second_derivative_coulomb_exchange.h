/* Second-derivative Coulomb and exchange matrices of an atom pair, and the
   derivative Coulomb and exchange matrices of twelve general matrices,
   integral-direct.

   d2gmat(9,n,n,2) out, eV/angstrom^2: for atoms I = iatom, J = jatom,
     d2gmat(k,mu,nu,s) = sum P_tot(l,s') d2(mu nu|l s')/dR_I,i dR_J,j
                         - xfrac sum P_s(l,s') d2(mu l|nu s')/dR_I,i dR_J,j,
   k = i + 3(j-1); rho(n,n,2) the density (spin last), n = nbas; xyz(3,natom)
   in angstrom; shell tables as in integrals/one_electron_matrices.h; the kept
   shell pairs tu(:, shpairlist(1..NofShPair)), tu(2, nshell(nshell+1)/2);
   pq2i(n,n).  ovlpcut is not read.  scndvhartree: the Coulomb part in both
   spin blocks.

   constructjk_wgrd34: for atom A = iatom and the twelve matrices
   D_ab = denmat(:,:,a,b), denmat(n,n,3,4), no symmetry assumed,
     jmat(c,p,q,a,b) = sum D_ab(r,s) d(pq|rs)/dR_A,c,
     kmat(c,p,q,a,b) = sum D_ab(r,s) d(pr|qs)/dR_A,c,
   jmat, kmat(3,n,n,3,4) out, eV/angstrom times the unit of denmat. */
#ifndef VOD_SECONDDERIV_SECOND_DERIVATIVE_COULOMB_EXCHANGE_H
#define VOD_SECONDDERIV_SECOND_DERIVATIVE_COULOMB_EXCHANGE_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void scndvdrctxch(const int32_t* iatom, const int32_t* jatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* xfrac, double* d2gmat);
RUZEVOD_API void scndvhartree(const int32_t* iatom, const int32_t* jatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, double* d2gmat);
RUZEVOD_API void constructjk_wgrd34(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* denmat, double* jmat, double* kmat);

VOD_END_C

#endif
