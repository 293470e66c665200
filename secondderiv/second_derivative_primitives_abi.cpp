// C interface of the second-derivative primitives.  The block routines take
// the first primitive (A(3), a, lmnA(3)), the second (B(3), b, lmnB(3)), the
// nucleus C(3) where there is one, and add their block into out(9).
#include "secondderiv/second_derivative_primitives.hpp"
#include "secondderiv/secondderiv.h"

namespace {

namespace sd = secondderiv;

using PairBlock = sd::Block (*)(const double*, double, const int32_t*, const double*, double, const int32_t*);
using AttractionBlock = sd::Block (*)(const double*, double, const int32_t*, const double*, double, const int32_t*,
                                      const double*);

// Adds to what out already holds, so the caller must set it to zero before the first block.
// Successive calls can then collect several blocks in one array.
void add_into(const sd::Block& t, double* out) {
  for (int k = 0; k < 9; ++k) out[k] += t[k];
}

// The block is complete before out is touched, so out receives finished elements only. Both
// exponents are read through their pointers, while centres and powers stay pointers to three
// elements.
void pair(PairBlock f, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
          const int32_t* lmnB, double* out) {
  add_into(f(A, *a, lmnA, B, *b, lmnB), out);
}

// For a pair beyond the cutoff f returns zeros, so out keeps its contents. The power check runs
// inside f, before anything is added.
void attraction(AttractionBlock f, const double* A, const double* a, const int32_t* lmnA, const double* B,
                const double* b, const int32_t* lmnB, const double* C, double* out) {
  add_into(f(A, *a, lmnA, B, *b, lmnB, C), out);
}

}  // namespace

extern "C" {

// The sd:: prefix picks the C++ routine that returns a block by value; the C function has the same
// name but takes pointers and returns through out.
void dxadxaoverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, double* out) {
  pair(sd::dxadxaoverlapint, A, a, lmnA, B, b, lmnB, out);
}
void dxadxboverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, double* out) {
  pair(sd::dxadxboverlapint, A, a, lmnA, B, b, lmnB, out);
}
void dxbdxboverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, double* out) {
  pair(sd::dxbdxboverlapint, A, a, lmnA, B, b, lmnB, out);
}
// Index i is the direction of B and j that of A. Adding this block and the A-B block into one out
// gives a symmetric result: out[1] and out[3] both receive ab(1,0) + ab(0,1).
void dxbdxaoverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, double* out) {
  pair(sd::dxbdxaoverlapint, A, a, lmnA, B, b, lmnB, out);
}
// Use a different out from the overlap blocks, because the two integrals have different units and
// every call adds.
void dxadxakineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, double* out) {
  pair(sd::dxadxakineeneint, A, a, lmnA, B, b, lmnB, out);
}
void dxadxbkineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, double* out) {
  pair(sd::dxadxbkineeneint, A, a, lmnA, B, b, lmnB, out);
}
void dxbdxbkineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, double* out) {
  pair(sd::dxbdxbkineeneint, A, a, lmnA, B, b, lmnB, out);
}
void dxbdxakineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, double* out) {
  pair(sd::dxbdxakineeneint, A, a, lmnA, B, b, lmnB, out);
}
// Unlike the overlap and kinetic routines above, the attraction routines stop the run when a
// primitive's power sum exceeds 3 or a power is negative.
void dxadxanuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxadxanuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
void dxadxbnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxadxbnuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
void dxbdxbnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxbdxbnuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
// Index i is the direction of A and j that of the nucleus. The C-A routine gives the same numbers
// with the indices exchanged.
void dxadxcnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxadxcnuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
void dxbdxcnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxbdxcnuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
// Moving A, B and C together leaves the integral unchanged, so the A-C, B-C and C-C blocks add up
// to zero within rounding. This makes a useful test after changing any of the three.
void dxcdxcnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxcdxcnuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
void dxbdxanuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxbdxanuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
// Computes the A-C block and transposes it, so calling both costs two full evaluations. A caller
// that needs both can transpose one result instead.
void dxcdxanuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxcdxanuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
void dxcdxbnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                      const int32_t* lmnB, const double* C, double* out) {
  attraction(sd::dxcdxbnuclattint, A, a, lmnA, B, b, lmnB, C, out);
}

// Works on one direction: PA, PB and PC each point to a single coordinate here, not to three. d2G
// needs room for eight doubles, one per order 0..7.
void makedddcdcgitb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p,
                    const double* PC,
                    double* d2G) {  // out (0:7)
  sd::makedddcdcgitb(*l1, *l2, *PA, *PB, *p, *PC, d2G);
}

// Only p is a scalar; the other inputs are passed on as pointers to three elements. G2 needs 72
// doubles, with element (i,j) of order n at i + 3j + 9n, so i = 1, j = 2, n = 3 is at 7 + 27 = 34.
void makedddcdcgggnutb(const int32_t* lmnA,  // in (3)
                       const int32_t* lmnB,  // in (3)
                       const double* PA,     // in (3)
                       const double* PB,     // in (3)
                       const double* p,      // in: exponent sum
                       const double* PC,     // in (3)
                       double* G2) {         // out (9,0:7)
  sd::makedddcdcgggnutb(lmnA, lmnB, PA, PB, *p, PC, G2);
}

// Here i, r and u are summation indices, not directions. All nine arguments are scalars read
// through pointers, and the term is returned rather than added to an array.
double dddcdcgiru(const int32_t* i, const int32_t* r, const int32_t* u, const int32_t* l1, const int32_t* l2,
                  const double* PA, const double* PB, const double* p, const double* PC) {
  return sd::dddcdcgiru(*i, *r, *u, *l1, *l2, *PA, *PB, *p, *PC);
}

}  // extern "C"
