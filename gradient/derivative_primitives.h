/* First derivatives of integrals over single unnormalised Cartesian Gaussian
   primitives with respect to nuclear positions.  A primitive is passed as
   centre A(3) [angstrom], exponent a [1/angstrom^2] and powers lmn(3); out(3)
   receives the x, y, z derivative with respect to the named centre, in the
   unit of the underived integral (integrals/primitive_integrals.h) per
   angstrom. */
#ifndef VOD_GRADIENT_DERIVATIVE_PRIMITIVES_H
#define VOD_GRADIENT_DERIVATIVE_PRIMITIVES_H

#include "foundation/export.h"

VOD_BEGIN_C

/* With respect to the first (dxa) or second (dxb) primitive's centre; moments
   about the coordinate origin; the attraction with the nucleus C(3) fixed. */
RUZEVOD_API void dxaoverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxboverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxakineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxbkineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxa_xint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxb_xint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxa_yint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxb_yint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxa_zint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxb_zint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void dxanuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void dxbnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);

/* With respect to the nucleus C(3); the six powers sum to at most 6 (more
   stops the run). */
RUZEVOD_API void dxcnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
/* dG(3,0:7), direction fastest: d/dC of the product table of makegggnutb;
   PA, PB, PC (3) = P-A, P-B, P-C; p = a+b. */
RUZEVOD_API void makeddcgggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, const double* p, const double* PC, double* dG);
/* dG(0:7): d/dC of the one-direction table of makegitb; orders above 7 are
   not stored; powers of 4 or more print a notice line and sum term by term. */
RUZEVOD_API void makeddcgitb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p, const double* PC, double* dG);
/* The term (i, r, u) of the makeddcgitb sum. */
RUZEVOD_API double ddcgiru(const int32_t* i, const int32_t* r, const int32_t* u, const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p, const double* PC);

/* Derivatives of one primitive repulsion integral (ab|cd) (integrals'
   elecrepint) with respect to the centre of a, b, c or d.  Inputs: powers and
   exponents of a and b, PA(3), PB(3), p, powers and exponents of c and d,
   QC(3), QD(3), q, PQ(3) as makepqnew gives them, the prefactor exponent X,
   the tables Cx, Cy, Cz (0:15) of makecitb and F(0:15) from makefnutb (one
   order above the underived integral's total power). */
RUZEVOD_API void dxaelecrepint(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA, const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD, const double* d, const double* QC, const double* QD, const double* q, const double* PQ, const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F, double* out);
RUZEVOD_API void dxbelecrepint(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA, const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD, const double* d, const double* QC, const double* QD, const double* q, const double* PQ, const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F, double* out);
RUZEVOD_API void dxcelecrepint(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA, const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD, const double* d, const double* QC, const double* QD, const double* q, const double* PQ, const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F, double* out);
RUZEVOD_API void dxdelecrepint(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA, const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD, const double* d, const double* QC, const double* QD, const double* q, const double* PQ, const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F, double* out);
/* With respect to atom I, given the atoms iA, iB, iC, iD of a, b, c, d:
   the sum over the centres on I (three on I: minus the fourth centre's
   derivative); (0,0,0) when no centre or all four lie on I. */
RUZEVOD_API void dxelecrepint(const int32_t* I, const int32_t* iA, const int32_t* iB, const int32_t* iC, const int32_t* iD, const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA, const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD, const double* d, const double* QC, const double* QD, const double* q, const double* PQ, const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F, double* out);

VOD_END_C

#endif
