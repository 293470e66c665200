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

VOD_END_C

#endif
