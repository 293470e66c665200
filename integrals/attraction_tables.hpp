// Coefficient tables of the nuclear-attraction integral (Taketa, Huzinaga and
// O-ohata, J. Phys. Soc. Jpn. 21, 2313 (1966)) and their derivatives with
// respect to the nucleus C, for every user of the expansion
//   <a|1/|r-C||b> = 2 pi/p exp(-mu) sum_nu G_nu F_nu(p |P-C|^2).
// One direction: G_nu is the sum over the terms (i, r, u) of order
// nu = i-2r-u of
//   A(i,r,u) = (-1)^(i+u) f_i i! PC^M eps^(r+u) / (r! u! M!),  M = i-2r-2u,
// with eps = 1/(4p) and f_i the coefficient of t^i in (t+PA)^l1 (t+PB)^l2.
// With PC = P - C, d/dC PC^M = -M PC^(M-1), so the D-th C-derivative of a
// term is
//   (-1)^(i+u+D) f_i i! PC^(M-D) eps^(r+u) / (r! u! (M-D)!),
// zero for M < D.  Three directions: the product table sums
// Gx_i Gy_j Gz_k over i+j+k = nu, with D of the factors differentiated.
// The templates over D are defined in attraction_tables.cpp for D = 0, 1, 2;
// makegitb, makeddcgitb and makedddcdcgitb name their tables, and the
// product tables and terms likewise.  All functions are pure and re-entrant.
#pragma once

#include <cstdint>

namespace integrals {

inline constexpr int kTableOrders = 8;        // the named tables hold orders 0..7
inline constexpr int kMaxTabulatedPower = 5;  // f raised twice by the second derivatives
inline constexpr int kMaxTableDerivative = 2;

// The integer factors (-1)^(i+u+D) i! / (r! u! (M-D)!) (0 for M < D) and the
// binomial coefficients of the powers 0..kMaxTabulatedPower, exact in double
// precision.
struct TermFactors {
  double term[kMaxTableDerivative + 1][2 * kMaxTabulatedPower + 1][kMaxTabulatedPower + 1]
             [kMaxTabulatedPower + 1] = {};
  double binomial[kMaxTabulatedPower + 1][kMaxTabulatedPower + 1] = {};
};

constexpr TermFactors make_term_factors() {
  TermFactors t;
  double fact[2 * kMaxTabulatedPower + 1] = {};
  fact[0] = 1.0;
  for (int n = 1; n <= 2 * kMaxTabulatedPower; ++n) fact[n] = fact[n - 1] * n;
  for (int d = 0; d <= kMaxTableDerivative; ++d)
    for (int i = 0; i <= 2 * kMaxTabulatedPower; ++i)
      for (int r = 0; r <= i / 2; ++r)
        for (int u = 0; u <= (i - 2 * r) / 2; ++u) {
          const int M = i - 2 * r - 2 * u;
          if (M >= d)
            t.term[d][i][r][u] = ((i + u + d) % 2 == 0 ? 1.0 : -1.0) * fact[i] / (fact[r] * fact[u] * fact[M - d]);
        }
  for (int n = 0; n <= kMaxTabulatedPower; ++n)
    for (int k = 0; k <= n; ++k) t.binomial[n][k] = fact[n] / (fact[k] * fact[n - k]);
  return t;
}

inline constexpr TermFactors kTermFactors = make_term_factors();

// out[D - First][nu] += the D-th C-derivative of the one-direction table,
// D = First..Last, from the tabulated factors and precomputed powers; orders
// nu >= `orders` are dropped.  l1, l2 in 0..kMaxTabulatedPower.
template <int First, int Last>
void add_direction_tables(int32_t l1, int32_t l2, double PA, double PB, double eps, double PC, int orders,
                          double* const* out) {
  static_assert(0 <= First && First <= Last && Last <= kMaxTableDerivative);
  const TermFactors& k = kTermFactors;
  const int32_t top = l1 > l2 ? l1 : l2;
  double pa[kMaxTabulatedPower + 1], pb[kMaxTabulatedPower + 1], pe[kMaxTabulatedPower + 1],
      pc[2 * kMaxTabulatedPower + 1];
  pa[0] = pb[0] = pe[0] = pc[0] = 1.0;
  for (int n = 1; n <= top; ++n) {
    pa[n] = pa[n - 1] * PA;
    pb[n] = pb[n - 1] * PB;
    pe[n] = pe[n - 1] * eps;
  }
  for (int n = 1; n <= l1 + l2; ++n) pc[n] = pc[n - 1] * PC;
  for (int32_t i = 0; i <= l1 + l2; ++i) {
    double fi = 0.0;
    for (int32_t j = (i - l2 > 0 ? i - l2 : 0); j <= (i < l1 ? i : l1); ++j)
      fi += k.binomial[l1][j] * k.binomial[l2][i - j] * pa[l1 - j] * pb[l2 - i + j];
    for (int32_t r = 0; r <= i / 2; ++r)
      for (int32_t u = 0; u <= (i - 2 * r) / 2; ++u) {
        const int32_t nu = i - 2 * r - u, M = i - 2 * r - 2 * u;
        if (nu >= orders) continue;
        for (int d = First; d <= Last; ++d)
          if (M >= d) out[d - First][nu] += k.term[d][i][r][u] * fi * pc[M - d] * pe[r + u];
      }
  }
}

// The D-th C-derivative of the one-direction table, orders 0..7 (higher
// orders are not stored).  Powers 0..4 (D = 0) or 0..3 (D = 1, 2) take the
// tabulated path; any other pair writes the notice line of its named table
// and sums term by term.  Both give the same values to rounding.
template <int D>
void direction_table(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* out);

// One term (i, r, u) of the direction_table<D> sum (0 for M < D when D > 0).
template <int D>
double direction_term(int32_t i, int32_t r, int32_t u, int32_t l1, int32_t l2, double PA, double PB, double p,
                      double PC);

// The one-direction tables of x, y and z and their first and second
// C-derivatives; only the orders a product uses need to be set.
struct DirectionTableSet {
  const double* G[3] = {};
  const double* dG[3] = {};
  const double* d2G[3] = {};
};

// out += the product table with D directions differentiated, orders 0..orders-1:
// D = 0: G(nu); D = 1: dG(c, nu) at c + 3 nu; D = 2: G2(k, nu) at k + 9 nu,
// k = i + 3j for d2/dC_i dC_j.  L[c] = l1 + l2 of direction c.
template <int D>
void add_product_table(const DirectionTableSet& t, const int32_t* L, int orders, double* out);

// The product table with D directions differentiated (layout of
// add_product_table), orders 0..7, from the one-direction tables of
// direction_table; PA, PB, PC (3); p = a + b.
template <int D>
void product_table(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, double p,
                   const double* PC, double* out);

}  // namespace integrals
