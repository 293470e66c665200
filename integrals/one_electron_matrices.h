/* One-electron matrices, canonical orthogonalisation and the screened pair
   lists.  Lengths in angstrom, energies in eV; matrices (nbas,nbas)
   column-major.  Shell tables as built by makebasis: shltyp(nshell),
   sh2a(nshell), tp2pp(7,nshell), lmsh(2,7,nshell), kcntr(nshell),
   ncart(7,nshell), lmncart(3,3,7,nshell), cfcart(3,7,nshell),
   expnt(6,nshell) in 1/angstrom^2, ccoef(6,7,nshell). */
#ifndef VOD_INTEGRALS_ONE_ELECTRON_MATRICES_H
#define VOD_INTEGRALS_ONE_ELECTRON_MATRICES_H

#include "foundation/export.h"

VOD_BEGIN_C

/* shpairflag(nshell,nshell) out, S, T, Vne (nbas,nbas) out, dipint(nbas,nbas,3) out. */
RUZEVOD_API void calcmtrx(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, int32_t* shpairflag, double* S, double* T, double* Vne, double* dipint);
/* Attraction matrix V(nbas,nbas) of the integer charges charge(natom). */
RUZEVOD_API void calcvout(const int32_t* natom, const int32_t* charge, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* V);
/* X(nbas,nbas) out and its retained dimension north out, from S(nbas,nbas). */
RUZEVOD_API void orthog_basis(const int32_t* nbas, const double* S, const double* dependcut, int32_t* north, double* X);
/* Kept shell pairs: shpairlist, shpairmap (nshell(nshell+1)/2) out; tu(2, nshell(nshell+1)/2). */
RUZEVOD_API void remove_sh_pair(const int32_t* nshell, const int32_t* tu, const int32_t* shpairflag, int32_t* NofShPair, int32_t* shpairlist, int32_t* shpairmap);
/* Kept basis pairs: bapairlist, bapairmap (nbas(nbas+1)/2) out; nbas is not read. */
RUZEVOD_API void remove_ba_pair(const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* shpairflag, int32_t* NofPair, int32_t* bapairlist, int32_t* bapairmap);
/* All n pairs kept: count = n, list(i) = map(i) = i. */
RUZEVOD_API void fullpair(const int32_t* n, int32_t* count, int32_t* list, int32_t* map);

VOD_END_C

#endif
