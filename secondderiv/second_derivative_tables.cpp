// Second nucleus derivatives of the attraction coefficient tables.  The term
// (i, r, u) of the one-direction table of makegitb,
//   A(i,r,u) = (-1)^(i+u) f_i i! PC^M eps^(r+u) / (r! u! M!),  M = i-2r-2u,
// has, with PC = P - C, the second C-derivative
//   d2A(i,r,u) = (-1)^(i+u) f_i i! M(M-1) PC^(M-2) eps^(r+u) / (r! u! M!),
// zero for M < 2; it adds to order nu = i-2r-u, so orders 0 and 1 stay 0.
#include <cstdio>

#include "foundation/factorials.hpp"
#include "gradient/derivative_primitives.hpp"
#include "integrals/primitive_integrals.hpp"
#include "secondderiv/second_derivative_primitives.hpp"

namespace secondderiv {
namespace {

constexpr int kTable = 8;      // orders 0..7
constexpr int kFastPower = 3;  // powers 0..3 (s to f) take the tabulated path

void slow_notice() { std::fputs(" Slow in makedddcdcGiTb. Please implement for l>=4.\n", stdout); }

double dddcdcgiru_term(int32_t i, int32_t r, int32_t u, double fi, double eps, double PC) {
  const int32_t M = i - 2 * r - 2 * u;
  if (M < 2) return 0.0;
  const double sign = (i + u) % 2 == 0 ? 1.0 : -1.0;
  return sign * fi * foundation::factrial(i) * M * (M - 1) * integrals::powerfunc(PC, M - 2) *
         integrals::powerfunc(eps, r + u) / (foundation::factrial(r) * foundation::factrial(u) * foundation::factrial(M));
}

}  // namespace

double dddcdcgiru(int32_t i, int32_t r, int32_t u, int32_t l1, int32_t l2, double PA, double PB, double p, double PC) {
  return dddcdcgiru_term(i, r, u, integrals::fj(i, l1, l2, PA, PB), 0.25 / p, PC);
}

void makedddcdcgitb(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* d2G) {
  for (int v = 0; v < kTable; ++v) d2G[v] = 0.0;
  const double eps = 0.25 / p;
  if (l1 >= 0 && l2 >= 0 && l1 <= kFastPower && l2 <= kFastPower) {
    DirectionTables t;
    direction_tables(l1, l2, PA, PB, eps, PC, t);
    for (int v = 0; v < kTable; ++v) d2G[v] = t.d2G[v];
    return;
  }
  slow_notice();
  for (int32_t i = 0; i <= l1 + l2; ++i) {
    const double fi = integrals::fj(i, l1, l2, PA, PB);
    for (int32_t r = 0; r <= i / 2; ++r)
      for (int32_t u = 0; u <= (i - 2 * r) / 2; ++u) {
        const int32_t nu = i - 2 * r - u;
        if (nu < kTable) d2G[nu] += dddcdcgiru_term(i, r, u, fi, eps, PC);
      }
  }
}

// G2(ij,nu) = sum_{a+b+c=nu} of the products of the three one-direction tables
// with direction i and direction j differentiated once each (twice when i = j).
void makedddcdcgggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, double p,
                       const double* PC, double* G2) {
  double G[3][kTable], dG[3][kTable], d2G[3][kTable];
  int32_t L[3];
  for (int k = 0; k < 3; ++k) {
    integrals::makegitb(lmnA[k], lmnB[k], PA[k], PB[k], p, PC[k], G[k]);
    gradient::makeddcgitb(lmnA[k], lmnB[k], PA[k], PB[k], p, PC[k], dG[k]);
    makedddcdcgitb(lmnA[k], lmnB[k], PA[k], PB[k], p, PC[k], d2G[k]);
    L[k] = lmnA[k] + lmnB[k];
  }
  for (int v = 0; v < 9 * kTable; ++v) G2[v] = 0.0;
  const double* g[3] = {G[0], G[1], G[2]};
  const double* dg[3] = {dG[0], dG[1], dG[2]};
  const double* d2g[3] = {d2G[0], d2G[1], d2G[2]};
  add_second_product(g, dg, d2g, L, kTable, G2);
}

}  // namespace secondderiv
