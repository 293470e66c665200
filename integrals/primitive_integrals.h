/* Primitive integrals over unnormalised Cartesian Gaussians: one-electron
   integrals, Boys tables, attraction coefficient tables and the four-centre
   repulsion integral.  A primitive is passed as centre A(3), exponent a and
   powers lmn(3); the result comes back through the last argument.  Units are
   those of the caller (the program passes angstrom and 1/angstrom^2).
   Outputs: each integral, makeargu and calcargu T, overlap01 flag,
   makeabcdsq AB2 and CD2 one value; the Boys tables F(0:7) (makefnutb8) and
   F(0:15); makegitb G(0:7), makegggnutb c(0:7), makehltb H(0:7), makecitb
   C(0:15); makepqnew PA, PB, QC, QD, PQ (3) and p, q one value.  The tables
   of 8 entries take a pair whose powers sum to at most 7 (makegggnutb: each
   direction's pair and all six powers), makecitb each of its two pairs. */
#ifndef VOD_INTEGRALS_PRIMITIVE_INTEGRALS_H
#define VOD_INTEGRALS_PRIMITIVE_INTEGRALS_H

#include "foundation/export.h"

VOD_BEGIN_C

/* one-electron integrals of the primitives (A, a, lmnA) and (B, b, lmnB) */
RUZEVOD_API void overlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void kineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void nuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, double* out);
RUZEVOD_API void nuclattint_fast(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, const double* C, const double* F, double* out);
RUZEVOD_API void makeargu(const double* A, const double* a, const double* B, const double* b, const double* C, double* T);
RUZEVOD_API void xint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void yint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void zint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void xxint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void yyint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void zzint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void xyint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void xzint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void yzint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void r2int(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void xmxbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void xmxb2int(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void xbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void ymybint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void ymyb2int(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void ybint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void zmzbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void zmzb2int(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void zbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void xmxbymybint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void xmxbzmzbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void ymybzmzbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out);
RUZEVOD_API void overlap01(const double* ovlpcut, const double* A, const double* a, const double* B, const double* b, int32_t* flag);
RUZEVOD_API double powerfunc(const double* x, const int32_t* n);

/* Boys tables F(0:7) and F(0:15) */
RUZEVOD_API void makefnutb8(const double* T, const int32_t* n, double* F);
RUZEVOD_API void makefnutb(const double* T, const int32_t* n, double* F);

/* attraction coefficient tables */
RUZEVOD_API double fj(const int32_t* j, const int32_t* l1, const int32_t* l2, const double* PA, const double* PB);
RUZEVOD_API void makegitb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p, const double* PC, double* G);
RUZEVOD_API double giru(const int32_t* l, const int32_t* r, const int32_t* i, const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p, const double* PC);
RUZEVOD_API void makegggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, const double* p, const double* PC, double* c);

/* primitive four-centre repulsion integral */
RUZEVOD_API void makehltb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p, double* H);
RUZEVOD_API void makecitb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p, const int32_t* l3, const int32_t* l4, const double* QC, const double* QD, const double* q, const double* PQ, double* C);
RUZEVOD_API double ql(const int32_t* i1, const int32_t* i2, const int32_t* u, const double* delta, const double* PQ);
RUZEVOD_API void elecrepint(const int32_t* lmnA, const int32_t* lmnB, const int32_t* lmnC, const int32_t* lmnD, const double* p, const double* q, const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F, double* out);
RUZEVOD_API void makepqnew(const double* A, const double* a, const double* B, const double* b, const double* C, const double* c, const double* D, const double* d, double* PA, double* PB, double* p, double* QC, double* QD, double* q, double* PQ);
RUZEVOD_API void calcargu(const double* A, const double* a, const double* B, const double* b, const double* C, const double* c, const double* D, const double* d, double* T);
RUZEVOD_API void makeabcdsq(const double* A, const double* B, const double* C, const double* D, double* AB2, double* CD2);

VOD_END_C

#endif
