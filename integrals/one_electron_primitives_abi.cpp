// C interface of the primitive one-electron integrals.  Every routine takes the
// first primitive (A(3), a, lmnA(3)), the second (B(3), b, lmnB(3)), any extra
// input, and writes its result through the last argument.
#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"

namespace {

using integrals::Moment;

// Gives each primitive integral a C entry point that takes scalars by address and stores its
// result through the last pointer, except powerfunc, which returns it. Moments about the origin go
// through moment, which selects the operator by a Moment value. Moments about the second centre go
// through raised, which adds powers to the second primitive. The two families are linked by x =
// (x-B_x) + B_x, so xmxbint plus xbint gives xint. Nothing is kept between calls.
double moment(Moment op, const double* A, const double* a, const int32_t* lmnA, const double* B,
              const double* b, const int32_t* lmnB) {
  return integrals::moment_integral(op, A, *a, lmnA, B, *b, lmnB);
}

// dl, dm and dn count the factors (x-B_x), (y-B_y) and (z-B_z) in the operator, since each factor
// just raises one power of the second primitive.
double raised(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, int dl, int dm, int dn) {
  return integrals::raised_overlap(A, *a, lmnA, B, *b, lmnB, dl, dm, dn);
}

}  // namespace

extern "C" {

// The result is exactly zero for a negative power or for a pair whose product exponent is above
// 500.
void overlapint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                const int32_t* lmnB, double* out) {
  *out = integrals::overlapint(A, *a, lmnA, B, *b, lmnB);
}

// The operator is applied to the second primitive, so swapping the primitives changes the terms
// summed but, apart from rounding, not the value.
void kineeneint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                const int32_t* lmnB, double* out) {
  *out = integrals::kineeneint(A, *a, lmnA, B, *b, lmnB);
}

// The result carries neither the nuclear charge nor the minus sign of the attraction; for two s
// primitives it is positive.
void nuclattint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                const int32_t* lmnB, const double* C, double* out) {
  *out = integrals::nuclattint(A, *a, lmnA, B, *b, lmnB, C);
}

// T does not depend on the powers, so one table F serves all power combinations of the same two
// exponents and three centres. Its entries are read from 0 up to the sum of the six powers.
void nuclattint_fast(const double* A, const double* a, const int32_t* lmnA, const double* B,
                     const double* b, const int32_t* lmnB, const double* C,
                     const double* F,  // in (0:7): Boys values at makeargu's T
                     double* out) {
  *out = integrals::nuclattint_fast(A, *a, lmnA, B, *b, lmnB, C, F);
}

// T is p|P-C|^2 with P the centre of the product Gaussian. For a = b = 1, A and C at the origin
// and B at (2,0,0), P is (1,0,0) and p is 2, so T = 2.
void makeargu(const double* A, const double* a, const double* B, const double* b, const double* C,
              double* T) {
  *T = integrals::makeargu(A, *a, B, *b, C);
}

// Depends on the choice of origin: moving all centres by d along x adds d times the overlap.
void xint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
          const int32_t* lmnB, double* out) {
  *out = moment(Moment::x, A, a, lmnA, B, b, lmnB);
}
void yint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
          const int32_t* lmnB, double* out) {
  *out = moment(Moment::y, A, a, lmnA, B, b, lmnB);
}
void zint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
          const int32_t* lmnB, double* out) {
  *out = moment(Moment::z, A, a, lmnA, B, b, lmnB);
}
// Equals xmxb2int + 2 B_x xmxbint + B_x^2 times the overlap, so it reduces to xmxb2int when B_x is
// 0.
void xxint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = moment(Moment::xx, A, a, lmnA, B, b, lmnB);
}
void yyint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = moment(Moment::yy, A, a, lmnA, B, b, lmnB);
}
void zzint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = moment(Moment::zz, A, a, lmnA, B, b, lmnB);
}
// Needs both coordinates of B: with B_x = B_y = 0 only the overlap raised in x and y is left,
// which is xmxbymybint.
void xyint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = moment(Moment::xy, A, a, lmnA, B, b, lmnB);
}
void xzint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = moment(Moment::xz, A, a, lmnA, B, b, lmnB);
}
void yzint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = moment(Moment::yz, A, a, lmnA, B, b, lmnB);
}
// Sum of the xx, yy and zz moments, taken about the origin and not about either centre.
void r2int(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = moment(Moment::r2, A, a, lmnA, B, b, lmnB);
}

// Measured from B, so the value stays the same when both centres move together, unlike xint.
void xmxbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
             const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 1, 0, 0);
}
// Raises the x power by 2, so an s function in second place is integrated as one with powers
// (2,0,0).
void xmxb2int(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 2, 0, 0);
}
// The constant B_x times the plain overlap: the part that xmxbint leaves out of xint. It vanishes
// when B_x is 0.
void xbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = B[0] * raised(A, a, lmnA, B, b, lmnB, 0, 0, 0);
}
void ymybint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
             const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 0, 1, 0);
}
void ymyb2int(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 0, 2, 0);
}
void ybint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = B[1] * raised(A, a, lmnA, B, b, lmnB, 0, 0, 0);
}
void zmzbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
             const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 0, 0, 1);
}
void zmzb2int(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 0, 0, 2);
}
void zbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
           const int32_t* lmnB, double* out) {
  *out = B[2] * raised(A, a, lmnA, B, b, lmnB, 0, 0, 0);
}
// Raises two different powers by one each, so (0,0,0) becomes (1,1,0); this is the leading term of
// xyint.
void xmxbymybint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                 const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 1, 1, 0);
}
void xmxbzmzbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                 const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 1, 0, 1);
}
void ymybzmzbint(const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                 const int32_t* lmnB, double* out) {
  *out = raised(A, a, lmnA, B, b, lmnB, 0, 1, 1);
}

// Takes no powers, because the test uses only the exponents and the distance between the centres.
// The cutoff comes first in the argument list.
void overlap01(const double* ovlpcut, const double* A, const double* a, const double* B, const double* b,
               int32_t* flag) {
  *flag = integrals::overlap01(*ovlpcut, A, *a, B, *b);
}

double powerfunc(const double* x, const int32_t* n) { return integrals::powerfunc(*x, *n); }

}  // extern "C"
