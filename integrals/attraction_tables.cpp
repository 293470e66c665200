// Coefficient tables of the nuclear-attraction integral (Taketa-Huzinaga-O-ohata):
// for one direction
//   G_nu = sum_{l,r,i; nu = l-2r-i} (-1)^(l+i) f_l l! PC^(l-2r-2i) eps^(r+i)
//          / (r! i! (l-2r-2i)!),            eps = 1/(4p),
// and c_nu for three directions as the convolution of the G tables.
#include <cstdio>

#include "foundation/factorials.hpp"
#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"

namespace integrals {
namespace {

constexpr int kTable = 8;  // orders 0..7

void slow_gitb_notice() { std::fputs("Slow in makeGiTb. Please implement for l>=5.\n", stdout); }

}  // namespace

double fj(int32_t j, int32_t l1, int32_t l2, double PA, double PB) {
  double f = 0.0;
  const int32_t lo = j - l2 > 0 ? j - l2 : 0;
  const int32_t hi = j < l1 ? j : l1;
  for (int32_t i = lo; i <= hi; ++i)
    f += foundation::combini(l1, i) * foundation::combini(l2, j - i) * powerfunc(PA, l1 - i) *
         powerfunc(PB, l2 - j + i);
  return f;
}

double giru(int32_t l, int32_t r, int32_t i, int32_t l1, int32_t l2, double PA, double PB, double p,
            double PC) {
  const double eps = 0.25 / p;
  const int32_t k = l - 2 * r - 2 * i;
  const double sign = (l + i) % 2 == 0 ? 1.0 : -1.0;
  return sign * fj(l, l1, l2, PA, PB) * foundation::factrial(l) * powerfunc(PC, k) *
         powerfunc(eps, r + i) /
         (foundation::factrial(r) * foundation::factrial(i) * foundation::factrial(k));
}

// Pairs with both powers in 0..4 are the common case; any other pair (a power
// of 5 or more, or a negative one) is announced as slow.  Both take the same sum.
void makegitb(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* G) {
  for (int v = 0; v < kTable; ++v) G[v] = 0.0;
  if (l1 < 0 || l2 < 0 || l1 > 4 || l2 > 4) slow_gitb_notice();
  for (int32_t l = 0; l <= l1 + l2; ++l)
    for (int32_t r = 0; r <= l / 2; ++r)
      for (int32_t i = 0; i <= (l - 2 * r) / 2; ++i) {
        const int32_t nu = l - 2 * r - i;
        if (nu < kTable) G[nu] += giru(l, r, i, l1, l2, PA, PB, p, PC);
      }
}

void makegggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB,
                 double p, const double* PC, double* c) {
  double G[3][kTable];
  int32_t L[3];
  for (int k = 0; k < 3; ++k) {
    makegitb(lmnA[k], lmnB[k], PA[k], PB[k], p, PC[k], G[k]);
    L[k] = lmnA[k] + lmnB[k];
  }
  for (int v = 0; v < kTable; ++v) c[v] = 0.0;
  if (L[0] < 0 || L[1] < 0 || L[2] < 0) return;
  for (int32_t i = 0; i <= L[0] && i < kTable; ++i)
    for (int32_t j = 0; j <= L[1] && i + j < kTable; ++j)
      for (int32_t k = 0; k <= L[2] && i + j + k < kTable; ++k) c[i + j + k] += G[0][i] * G[1][j] * G[2][k];
}

}  // namespace integrals

extern "C" {

double fj(const int32_t* j, const int32_t* l1, const int32_t* l2, const double* PA, const double* PB) {
  return integrals::fj(*j, *l1, *l2, *PA, *PB);
}

void makegitb(const int32_t* l1,  // in: power of the first primitive
              const int32_t* l2,  // in: power of the second primitive
              const double* PA,   // in
              const double* PB,   // in
              const double* p,    // in: exponent sum
              const double* PC,   // in
              double* G) {        // out (0:7)
  integrals::makegitb(*l1, *l2, *PA, *PB, *p, *PC, G);
}

double giru(const int32_t* l, const int32_t* r, const int32_t* i, const int32_t* l1, const int32_t* l2,
            const double* PA, const double* PB, const double* p, const double* PC) {
  return integrals::giru(*l, *r, *i, *l1, *l2, *PA, *PB, *p, *PC);
}

void makegggnutb(const int32_t* lmnA,  // in (3)
                 const int32_t* lmnB,  // in (3)
                 const double* PA,     // in (3)
                 const double* PB,     // in (3)
                 const double* p,      // in
                 const double* PC,     // in (3)
                 double* c) {          // out (0:7)
  integrals::makegggnutb(lmnA, lmnB, PA, PB, *p, PC, c);
}

}  // extern "C"
