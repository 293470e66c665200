/* MP2 energy, the four-index transformation and the general Coulomb/exchange
   build over the stored integrals (eV).  shltyp (nshell); shpairlist, tu
   (2, nshell(nshell+1)/2); tp2pp (7,nshell); pq2i (n,n); bapairmap
   (n(n+1)/2); Vint (NofPair, NofPair/2+1); eorb (n,2); corb (n,n,2). */
#ifndef VOD_RESPONSE_CORRELATION_H
#define VOD_RESPONSE_CORRELATION_H

#include "foundation/export.h"

VOD_BEGIN_C

/* J(mu,nu) = sum (mu nu|la si) D(la,si), K(mu,nu) = sum (mu la|nu si) D(la,si)
   for a general real D (n,n); J, K (n,n) out. */
RUZEVOD_API void constructjk(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* D, double* J, double* K);
/* Unrestricted MP2 correlation energy Emp2 (eV), all electrons correlated. */
RUZEVOD_API void moller_plesset_2nd(const int32_t* nalpha, const int32_t* nbeta, const int32_t* n, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const double* eorb, const double* corb, double* Emp2);
/* movint (c,c,2), c = n(n+1)/2: movint(pq2i(p,q), pq2i(r,s), J) = (pq|rs),
   p, q orbitals of spin J, r, s of spin sigma (1 or 2). */
RUZEVOD_API void rotatevint_sub(const int32_t* n, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const double* corb, const int32_t* sigma, double* movint);

VOD_END_C

#endif
