// C interface of the primitive derivative integrals.  The one-electron
// routines take the first primitive (A(3), a, lmnA(3)), the second (B(3), b,
// lmnB(3)), the nucleus C(3) where there is one, and write out(3).
#include "gradient/derivative_primitives.hpp"
#include "gradient/gradient.h"
#include "gradient/repulsion_derivatives.hpp"

namespace {

namespace gr = gradient;

using PairDerivative = gr::Triple (*)(const double*, double, const int32_t*, const double*, double, const int32_t*);
using AttractionDerivative = gr::Triple (*)(const double*, double, const int32_t*, const double*, double,
                                            const int32_t*, const double*);

// Copies x, y, z in that order, so out needs room for three doubles. The triple is complete before
// the first write, so out may even overlap an input array.
void store(const gr::Triple& t, double* out) {
  for (int c = 0; c < 3; ++c) out[c] = t[c];
}

// Shared path of the two-centre routines: the exponents are read here, once, and go on by value,
// while centres and powers go on as the caller's own pointers. Every pointer must be valid.
void pair(PairDerivative f, const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
          const int32_t* lmnB, double* out) {
  store(f(A, *a, lmnA, B, *b, lmnB), out);
}

// Like pair, with the nucleus passed on as a pointer to its three coordinates. The derivatives
// with respect to A, B and C share one signature, so the function passed in alone decides which
// position is differentiated.
void attraction(AttractionDerivative f, const double* A, const double* a, const int32_t* lmnA, const double* B,
                const double* b, const int32_t* lmnB, const double* C, double* out) {
  store(f(A, *a, lmnA, B, *b, lmnB, C), out);
}

// Regroups the flat argument list of the repulsion routines, where powers and exponents alternate,
// into lists indexed 0 to 3 for a, b, c, d. All five repulsion entry points pack through here, so
// they agree on that order.
gr::RepulsionPrimitive repulsion(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b,
                                 const double* PA, const double* PB, const double* p, const int32_t* lmnC,
                                 const double* c, const int32_t* lmnD, const double* d, const double* QC,
                                 const double* QD, const double* q, const double* PQ, const double* X, const double* Cx,
                                 const double* Cy, const double* Cz, const double* F) {
  // The initialisers are matched by position. Many neighbours have the same type, so exchanging PA
  // with PB, or QC with QD, would still compile and give wrong derivatives.
  return gr::RepulsionPrimitive{{lmnA, lmnB, lmnC, lmnD}, {*a, *b, *c, *d}, PA, PB, *p, QC, QD, *q, PQ, *X,
                                {Cx, Cy, Cz}, F};
}

}  // namespace

extern "C" {

void dxaoverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                   const int32_t* lmnB, double* out) {
  pair(gr::dxaoverlapint, A, a, lmnA, B, b, lmnB, out);
}
// An overlap depends only on A - B, so in exact arithmetic this is minus dxaoverlapint, which
// makes a handy check after a change.
void dxboverlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                   const int32_t* lmnB, double* out) {
  pair(gr::dxboverlapint, A, a, lmnA, B, b, lmnB, out);
}
void dxakineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                   const int32_t* lmnB, double* out) {
  pair(gr::dxakineeneint, A, a, lmnA, B, b, lmnB, out);
}
// The kinetic operator does not change under translation either, so this too is minus its dxa
// partner in exact arithmetic.
void dxbkineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                   const int32_t* lmnB, double* out) {
  pair(gr::dxbkineeneint, A, a, lmnA, B, b, lmnB, out);
}
// The moment is measured from a fixed origin, so the dxa and dxb results do not cancel: shifting
// both centres along x by t adds t times the overlap. Their x components therefore sum to the
// overlap, and their y and z components to zero.
void dxa_xint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  pair(gr::dxa_xint, A, a, lmnA, B, b, lmnB, out);
}
void dxb_xint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  pair(gr::dxb_xint, A, a, lmnA, B, b, lmnB, out);
}
void dxa_yint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  pair(gr::dxa_yint, A, a, lmnA, B, b, lmnB, out);
}
void dxb_yint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  pair(gr::dxb_yint, A, a, lmnA, B, b, lmnB, out);
}
void dxa_zint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  pair(gr::dxa_zint, A, a, lmnA, B, b, lmnB, out);
}
void dxb_zint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  pair(gr::dxb_zint, A, a, lmnA, B, b, lmnB, out);
}
void dxanuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                   const int32_t* lmnB, const double* C, double* out) {
  attraction(gr::dxanuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
void dxbnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                   const int32_t* lmnB, const double* C, double* out) {
  attraction(gr::dxbnuclattint, A, a, lmnA, B, b, lmnB, C, out);
}
// Here the operator moves and both primitives stay put, so no power is raised or lowered by the
// rule used for A and B; the expansion in PC is differentiated instead.
void dxcnuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                   const int32_t* lmnB, const double* C, double* out) {
  attraction(gr::dxcnuclattint, A, a, lmnA, B, b, lmnB, C, out);
}

// dG must hold 24 doubles. Direction c (0 to 2) of order nu lies at dG[c + 3 * nu]; the y entry of
// order 2, for example, is dG[1 + 3 * 2] = dG[7].
void makeddcgggnutb(const int32_t* lmnA,  // in (3)
                    const int32_t* lmnB,  // in (3)
                    const double* PA,     // in (3)
                    const double* PB,     // in (3)
                    const double* p,      // in: exponent sum
                    const double* PC,     // in (3)
                    double* dG) {         // out (3,0:7)
  gr::makeddcgggnutb(lmnA, lmnB, PA, PB, *p, PC, dG);
}

// Works on one direction, so PA, PB and PC each point to a single component, unlike the
// three-vectors of makeddcgggnutb. For the y direction a caller passes the address of the second
// component and the y powers. dG must hold eight doubles.
void makeddcgitb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p,
                 const double* PC,
                 double* dG) {  // out (0:7)
  gr::makeddcgitb(*l1, *l2, *PA, *PB, *p, *PC, dG);
}

// Returns its term as the function value instead of through an out array; the nine inputs still
// arrive by pointer and are only read.
double ddcgiru(const int32_t* i, const int32_t* r, const int32_t* u, const int32_t* l1, const int32_t* l2,
               const double* PA, const double* PB, const double* p, const double* PC) {
  return gr::ddcgiru(*i, *r, *u, *l1, *l2, *PA, *PB, *p, *PC);
}

// The single exponents are needed beside the sums p and q because the raised term is scaled by
// twice the exponent of the differentiated primitive. The four centre routines pack identical
// arguments; only the function called selects the centre.
void dxaelecrepint(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA,
                   const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD,
                   const double* d, const double* QC, const double* QD, const double* q, const double* PQ,
                   const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F,
                   double* out) {
  store(gr::dxaelecrepint(repulsion(lmnA, a, lmnB, b, PA, PB, p, lmnC, c, lmnD, d, QC, QD, q, PQ, X, Cx, Cy, Cz, F)),
        out);
}
void dxbelecrepint(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA,
                   const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD,
                   const double* d, const double* QC, const double* QD, const double* q, const double* PQ,
                   const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F,
                   double* out) {
  store(gr::dxbelecrepint(repulsion(lmnA, a, lmnB, b, PA, PB, p, lmnC, c, lmnD, d, QC, QD, q, PQ, X, Cx, Cy, Cz, F)),
        out);
}
void dxcelecrepint(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA,
                   const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD,
                   const double* d, const double* QC, const double* QD, const double* q, const double* PQ,
                   const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F,
                   double* out) {
  store(gr::dxcelecrepint(repulsion(lmnA, a, lmnB, b, PA, PB, p, lmnC, c, lmnD, d, QC, QD, q, PQ, X, Cx, Cy, Cz, F)),
        out);
}
// Moving all four centres together leaves a repulsion integral unchanged, so in exact arithmetic
// this equals minus the sum of the a, b and c derivatives.
void dxdelecrepint(const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA,
                   const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD,
                   const double* d, const double* QC, const double* QD, const double* q, const double* PQ,
                   const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F,
                   double* out) {
  store(gr::dxdelecrepint(repulsion(lmnA, a, lmnB, b, PA, PB, p, lmnC, c, lmnD, d, QC, QD, q, PQ, X, Cx, Cy, Cz, F)),
        out);
}
// Example: with I = 2 and atoms 2, 2, 5, 2, three centres lie on I, so the result is minus the
// derivative with respect to c, one centre derivative in place of three.
void dxelecrepint(const int32_t* I, const int32_t* iA, const int32_t* iB, const int32_t* iC, const int32_t* iD,
                  const int32_t* lmnA, const double* a, const int32_t* lmnB, const double* b, const double* PA,
                  const double* PB, const double* p, const int32_t* lmnC, const double* c, const int32_t* lmnD,
                  const double* d, const double* QC, const double* QD, const double* q, const double* PQ,
                  const double* X, const double* Cx, const double* Cy, const double* Cz, const double* F,
                  double* out) {
  // The order must match the a, b, c, d order built by repulsion, since entry x names the atom
  // that carries centre x.
  const int32_t atoms[4] = {*iA, *iB, *iC, *iD};
  store(gr::dxelecrepint(*I, atoms,
                         repulsion(lmnA, a, lmnB, b, PA, PB, p, lmnC, c, lmnD, d, QC, QD, q, PQ, X, Cx, Cy, Cz, F)),
        out);
}

}  // extern "C"
