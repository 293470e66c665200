/* Second derivatives of integrals over single unnormalised Cartesian Gaussian
   primitives with respect to two nuclear positions.  A primitive is passed as
   centre A(3) [angstrom], exponent a [1/angstrom^2] and powers lmn(3); the
   attraction takes the nucleus C(3).  dx<X>dx<Y> ADDS into out(9) the block
   out(i,j) = d2 I / dX_i dY_j, i fastest (element i + 3(j-1)), X and Y the
   centres A, B of the first and second primitive or the nucleus C; unit: that
   of the underived integral (integrals/primitive_integrals.h) per
   angstrom^2.  The attraction routines take primitives of power sum 0..3
   (more stops the run) and add nothing when ab|A-B|^2/(a+b) > 500. */
#ifndef VOD_SECONDDERIV_SECOND_DERIVATIVE_PRIMITIVES_H
#define VOD_SECONDDERIV_SECOND_DERIVATIVE_PRIMITIVES_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void dxadxaoverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxadxboverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxbdxboverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxbdxaoverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxadxakineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxadxbkineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxbdxbkineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxbdxakineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxadxanuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxadxbnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxbdxbnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxadxcnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxbdxcnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxcdxcnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxbdxanuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxcdxanuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxcdxbnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);

/* d2G(0:7): second derivative with respect to C of the one-direction table of
   makegitb (PA, PB, PC = P-A, P-B, P-C of one direction; p = a+b); powers of
   4 or more print a notice line and sum term by term. */
RUZEVOD_API void makedddcdcgitb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p, const double* PC, double* d2G);
/* G2(9,0:7), element i + 3(j-1) fastest: d2/dC_i dC_j of the product table of
   makegggnutb; PA, PB, PC (3). */
RUZEVOD_API void makedddcdcgggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, const double* p, const double* PC, double* G2);
/* The term (i, r, u) of the makedddcdcgitb sum. */
RUZEVOD_API double dddcdcgiru(const int32_t* i, const int32_t* r, const int32_t* u, const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p, const double* PC);

VOD_END_C

#endif
