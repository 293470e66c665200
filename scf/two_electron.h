/* Coulomb and scaled exact exchange of an unrestricted density, in eV:
   V_s = J(rho_a + rho_b) - xfrac K_s(rho_s) over the kept shell pairs.
   shltyp (nshell); shpairlist (nshell(nshell+1)/2); tu (2, nshell(nshell+1)/2);
   tp2pp (7,nshell); pq2i (n,n); bapairmap (n(n+1)/2); Vint (NofPair,
   NofPair/2+1); Vjdg (n,n); rho, rhoold, V (n,n,2); xyz (3,natom). */
#ifndef VOD_SCF_TWO_ELECTRON_H
#define VOD_SCF_TWO_ELECTRON_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Rebuilds V from the stored integrals. */
RUZEVOD_API void calcvdrctxch(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* rho, const double* xfrac, double* V);
RUZEVOD_API void calcvhartree(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* rho, double* V);

/* Adds to V the potential of rho - rhoold with shell quartets computed on the
   fly; quartets whose screening bound does not exceed drctcut are skipped
   (drctcut <= 0 computes every quartet).  lmsh (2,7,nshell), kcntr (nshell),
   ncart (7,nshell), lmncart (3,3,7,nshell), cfcart (3,7,nshell), expnt
   (6,nshell), ccoef (6,7,nshell); ovlpcut is not read. */
RUZEVOD_API void updatedrctxch(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* drctcut, const double* Vjdg, const double* rhoold, const double* rho, const double* xfrac, double* V);
RUZEVOD_API void updatehartree(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* drctcut, const double* Vjdg, const double* rhoold, const double* rho, double* V);
/* flag = 1 when the quartet (WX|YZ) must be computed, else 0. */
RUZEVOD_API void screening(const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp, const int32_t* W, const int32_t* X, const int32_t* Y, const int32_t* Z, const double* Vjdg, const double* rhoold, const double* rho, const double* threshold, int32_t* flag);

VOD_END_C

#endif
