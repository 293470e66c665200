/* Index maps between atoms, shells, basis functions and index pairs, and the
   folded address of a symmetric pair in the packed two-electron storage.
   All maps are int32 arrays indexed from 1 by the caller's formulas;
   offsets count from 0. */
#ifndef VOD_INDEX_MAPS_H
#define VOD_INDEX_MAPS_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Element symbols smb (2 characters per atom), kinds in order of first
   appearance kind(natom), their charges Zkind(natom, first nkind used). */
RUZEVOD_API void listkind(const int32_t* natom, const int32_t* Zatom, char* smb, int32_t* nkind, int32_t* kind, int32_t* Zkind);
/* shloff(i) = shells of the atoms before atom i; nshell; nshell(nshell+1)/2.
   countshell and countbase take counts of at least 0 whose total is at most
   65535, so that the pair count fits an int32. */
RUZEVOD_API void countshell(const int32_t* natom, const int32_t* nshlatm, int32_t* nshell, int32_t* shloff, int32_t* nshellpair);
/* bfoff(i) = basis functions of the atoms before atom i; nbas; nbas(nbas+1)/2. */
RUZEVOD_API void countbase(const int32_t* natom, const int32_t* nbfatm, int32_t* nbas, int32_t* bfoff, int32_t* nbaspair);
/* a2sh(2,natom): first and last shell of each atom. */
RUZEVOD_API void lista2sh(const int32_t* natom, const int32_t* shloff, const int32_t* nshlatm, int32_t* a2sh);
/* sh2a(nshell): atom of each shell. */
RUZEVOD_API void listsh2a(const int32_t* natom, const int32_t* shloff, const int32_t* nshell, int32_t* sh2a);
/* tu(2, n(n+1)/2): members (t, u), t >= u, of each packed pair. */
RUZEVOD_API void listi2tu(const int32_t* n, int32_t* tu);
/* pq2i(n,n): packed pair number of (p, q), symmetric. */
RUZEVOD_API void listpq2i(const int32_t* n, int32_t* pq2i);
/* tp2pp(7,nshell): basis function of each slot of each shell, 0 if unused. */
RUZEVOD_API void listtp2pp(const int32_t* nshell, const int32_t* shltyp, int32_t* tp2pp);
/* pp2tp(2,nbas): shell and slot of each basis function. */
RUZEVOD_API void listpp2tp(const int32_t* nshell, const int32_t* shltyp, const int32_t* nbas, int32_t* pp2tp);
/* Row m and column k of the symmetric pair (i, j) folded into a rectangle
   of n rows and n/2+1 columns; (0, 0) when i or j is 0. */
RUZEVOD_API void ij2mn(const int32_t* n, const int32_t* i, const int32_t* j, int32_t* m, int32_t* k);

VOD_END_C

#endif
