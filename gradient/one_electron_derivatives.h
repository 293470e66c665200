/* Derivative one-electron matrices of one displaced atom, and the dispatchers
   that choose the centre derivatives of one primitive pair.  Positions in
   angstrom, exponents in 1/angstrom^2; shell tables as for calcmtrx. */
#ifndef VOD_GRADIENT_ONE_ELECTRON_DERIVATIVES_H
#define VOD_GRADIENT_ONE_ELECTRON_DERIVATIVES_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Derivative with respect to atom I of the integral of the primitives on
   atoms P (A, a, lmnA) and Q (B, b, lmnB); out(3). */
RUZEVOD_API void dxoverlapint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxkineeneint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dx_xint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dx_yint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dx_zint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
/* The same for the attraction of nucleus K at C(3). */
RUZEVOD_API void dxnuclattint(const int32_t* I, const int32_t* P, const int32_t* Q, const int32_t* K, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);

/* dsmat, dtmat, dvmat (3,nbas,nbas) out [1/angstrom, eV/angstrom, eV/angstrom]
   and dmmat (3,nbas,nbas,3) out: derivatives with respect to the position of
   atom iatom (displacement direction fastest) of S, T, Vne and dipint. */
RUZEVOD_API void gradmtrx(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* dsmat, double* dtmat, double* dvmat, double* dmmat);

VOD_END_C

#endif
