// Coefficient tables of the nuclear-attraction integral (Taketa-Huzinaga-O-ohata):
// for one direction
//   G_nu = sum_{l,r,i; nu = l-2r-i} (-1)^(l+i) f_l l! PC^(l-2r-2i) eps^(r+i)
//          / (r! i! (l-2r-2i)!),            eps = 1/(4p),
// and c_nu for three directions as the convolution of the G tables.
#include <array>
#include <cstdio>

#include "foundation/factorials.hpp"
#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"

namespace integrals {
namespace {

constexpr int kTable = 8;      // orders 0..7
constexpr int kFastPower = 4;  // powers 0..4 take the tabulated path

void slow_gitb_notice() { std::fputs("Slow in makeGiTb. Please implement for l>=5.\n", stdout); }

// One term of the sum, with f_l already formed.
double gitb_term(int32_t l, int32_t r, int32_t i, double fl, double eps, double PC) {
  const int32_t k = l - 2 * r - 2 * i;
  const double sign = (l + i) % 2 == 0 ? 1.0 : -1.0;
  return sign * fl * foundation::factrial(l) * powerfunc(PC, k) * powerfunc(eps, r + i) /
         (foundation::factrial(r) * foundation::factrial(i) * foundation::factrial(k));
}

// The integer factors (-1)^(l+i) l! / (r! i! (l-2r-2i)!) and the binomial
// coefficients of the powers 0..4, exact in double precision.
struct FastTables {
  double term[2 * kFastPower + 1][kFastPower + 1][kFastPower + 1] = {};
  double binomial[kFastPower + 1][kFastPower + 1] = {};
};

constexpr FastTables make_fast_tables() {
  FastTables t;
  double fact[2 * kFastPower + 1] = {};
  fact[0] = 1.0;
  for (int n = 1; n <= 2 * kFastPower; ++n) fact[n] = fact[n - 1] * n;
  for (int l = 0; l <= 2 * kFastPower; ++l)
    for (int r = 0; r <= l / 2; ++r)
      for (int i = 0; i <= (l - 2 * r) / 2; ++i)
        t.term[l][r][i] = ((l + i) % 2 == 0 ? 1.0 : -1.0) * fact[l] / (fact[r] * fact[i] * fact[l - 2 * r - 2 * i]);
  for (int n = 0; n <= kFastPower; ++n)
    for (int k = 0; k <= n; ++k) t.binomial[n][k] = fact[n] / (fact[k] * fact[n - k]);
  return t;
}

constexpr FastTables kFast = make_fast_tables();

// The sum for l1, l2 in 0..4 with tabulated factors and precomputed powers.
void gitb_fast(int32_t l1, int32_t l2, double PA, double PB, double eps, double PC, double* G) {
  double pa[kFastPower + 1], pb[kFastPower + 1], pe[kFastPower + 1], pc[2 * kFastPower + 1];
  pa[0] = pb[0] = pe[0] = pc[0] = 1.0;
  for (int n = 1; n <= kFastPower; ++n) {
    pa[n] = pa[n - 1] * PA;
    pb[n] = pb[n - 1] * PB;
    pe[n] = pe[n - 1] * eps;
  }
  for (int n = 1; n <= 2 * kFastPower; ++n) pc[n] = pc[n - 1] * PC;
  for (int32_t l = 0; l <= l1 + l2; ++l) {
    double fl = 0.0;
    for (int32_t i = (l - l2 > 0 ? l - l2 : 0); i <= (l < l1 ? l : l1); ++i)
      fl += kFast.binomial[l1][i] * kFast.binomial[l2][l - i] * pa[l1 - i] * pb[l2 - l + i];
    for (int32_t r = 0; r <= l / 2; ++r)
      for (int32_t i = 0; i <= (l - 2 * r) / 2; ++i) {
        const int32_t nu = l - 2 * r - i;
        if (nu < kTable) G[nu] += kFast.term[l][r][i] * fl * pc[l - 2 * r - 2 * i] * pe[r + i];
      }
  }
}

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
  return gitb_term(l, r, i, fj(l, l1, l2, PA, PB), 0.25 / p, PC);
}

// Pairs with both powers in 0..4, the common case, use tabulated factors; any
// other pair (a power of 5 or more, or a negative one) is announced as slow and
// summed term by term.  Both give the same values to rounding.
void makegitb(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* G) {
  for (int v = 0; v < kTable; ++v) G[v] = 0.0;
  const double eps = 0.25 / p;
  if (l1 >= 0 && l2 >= 0 && l1 <= kFastPower && l2 <= kFastPower) {
    gitb_fast(l1, l2, PA, PB, eps, PC, G);
    return;
  }
  slow_gitb_notice();
  for (int32_t l = 0; l <= l1 + l2; ++l) {
    const double fl = fj(l, l1, l2, PA, PB);
    for (int32_t r = 0; r <= l / 2; ++r)
      for (int32_t i = 0; i <= (l - 2 * r) / 2; ++i) {
        const int32_t nu = l - 2 * r - i;
        if (nu < kTable) G[nu] += gitb_term(l, r, i, fl, eps, PC);
      }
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
