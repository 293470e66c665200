/* Two-electron integrals over the molecule's basis functions, in eV:
   one shell-quartet block vquartet(7,7,7,7) = (P_a Q_b | R_c S_d), its
   gathering helpers, and the stored array Vint(NofPair, NofPair/2+1) or the
   screening diagonal Vjdg(nbas,nbas).  Shell tables as in
   one_electron_matrices.h; xyz(3,natom) in angstrom.  Gathered shells:
   lmsh(2,10), ncart(10), lmncart(3,3,10), cfcart(3,10), expnt(6),
   ccoef(6,10); Cartesian blocks (10,10,10,10). */
#ifndef VOD_INTEGRALS_TWO_ELECTRON_H
#define VOD_INTEGRALS_TWO_ELECTRON_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void calcvint_sub(const int32_t* natom, const double* xyz, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const int32_t* P, const int32_t* Q, const int32_t* R, const int32_t* S, double* vquartet);
RUZEVOD_API void oneshell(const int32_t* nshell, const int32_t* shltyp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* ishell, int32_t* type_out, int32_t* lmsh_out, int32_t* kcntr_out, int32_t* ncart_out, int32_t* lmncart_out, double* cfcart_out, double* expnt_out, double* ccoef_out);
RUZEVOD_API void cartesian10f(int32_t* type, int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart, double* ccoef);
RUZEVOD_API void cartesian6d(int32_t* type, int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart, double* ccoef);
/* counts(2), lmsh parts (2,10,2), ccoef parts (6,10,2), flag: all out. */
RUZEVOD_API void splitshell(const int32_t* type, const int32_t* lmsh, const double* ccoef, int32_t* counts, int32_t* lmsh_parts, double* ccoef_parts, int32_t* flag);
RUZEVOD_API void detectponly(const int32_t* lmsh, const int32_t* count, int32_t* flag);
RUZEVOD_API void shiftvpart(const int32_t* part4, const int32_t* part3, const int32_t* part2, const int32_t* part1, double* block);
RUZEVOD_API void reordervtemp(const int32_t* flag4, const int32_t* flag3, const int32_t* flag2, const int32_t* flag1, double* vtemp);
/* Vint(NofPair, NofPair/2+1) out; bapairmap(nbas(nbas+1)/2), pq2i(nbas,nbas), tu(2, nshell(nshell+1)/2). */
RUZEVOD_API void calcvint(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, double* Vint);
/* Vjdg(nbas,nbas) out. */
RUZEVOD_API void calcvjdg(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, double* Vjdg);
/* The gathered lists of the block vquartet of calcvint_sub(R, S, P, Q): nRS,
   nPQ, index pairs (2,49,49) = (K', K) and values (49,49), rows the function
   pairs of (P,Q), columns those of (R,S).  x is not read; nbas is the leading
   dimension of pq2i. */
RUZEVOD_API void deformv(const double* x, const int32_t* shltyp, const int32_t* tp2pp, const int32_t* nbas, const int32_t* bapairmap, const int32_t* pq2i, const int32_t* R, const int32_t* S, const int32_t* P, const int32_t* Q, const double* vquartet, int32_t* nRS, int32_t* nPQ, int32_t* pairs, double* values);

VOD_END_C

#endif
