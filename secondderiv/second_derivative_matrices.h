/* Second-derivative one-electron matrices of an atom pair, and the dispatchers
   that choose the blocks of one primitive pair.  Positions in angstrom,
   exponents in 1/angstrom^2; shell tables as for calcmtrx. */
#ifndef VOD_SECONDDERIV_SECOND_DERIVATIVE_MATRICES_H
#define VOD_SECONDDERIV_SECOND_DERIVATIVE_MATRICES_H

#include "foundation/export.h"

VOD_BEGIN_C

/* out(9), overwritten: d2/dR_I,i dR_J,j (i fastest) of the integral of the
   primitives on atoms P (A, a, lmnA) and Q (B, b, lmnB). */
RUZEVOD_API void dxdxoverlapint(const int32_t* I, const int32_t* J, const int32_t* P, const int32_t* Q, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxdxkineeneint(const int32_t* I, const int32_t* J, const int32_t* P, const int32_t* Q, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
/* The same for the attraction of nucleus K at C(3); power sums 0..3. */
RUZEVOD_API void dxdxnuclattint(const int32_t* I, const int32_t* J, const int32_t* P, const int32_t* Q, const int32_t* K, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);

/* S2, T2, V2 (9,nbas,nbas) out [1/angstrom^2, eV/angstrom^2, eV/angstrom^2]:
   second derivatives of S, T and Vne with respect to direction i of atom
   iatom and direction j of atom jatom, element i + 3(j-1). */
RUZEVOD_API void scndmtrx(const int32_t* iatom, const int32_t* jatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* S2, double* T2, double* V2);

VOD_END_C

#endif
