// Nucleus derivatives of the attraction coefficient tables.  The one-direction
// table of makegitb is a sum of terms
//   A(i,r,u) = (-1)^(i+u) f_i i! PC^M eps^(r+u) / (r! u! M!),  M = i-2r-2u,
// of order nu = i-2r-u, with eps = 1/(4p) and f_i the coefficient of t^i in
// (t+PA)^l1 (t+PB)^l2.  With PC = P - C, d/dC PC^M = -M PC^(M-1), so
//   dA(i,r,u) = -(-1)^(i+u) f_i i! M PC^(M-1) eps^(r+u) / (r! u! M!),
// zero for M = 0; in particular dG(0) = 0.
#include <cstdio>

#include "foundation/factorials.hpp"
#include "gradient/derivative_primitives.hpp"
#include "integrals/primitive_integrals.hpp"

namespace gradient {
namespace {

constexpr int kTable = 8;      // orders 0..7
constexpr int kFastPower = 3;  // powers 0..3 (s to f) take the tabulated path

void slow_notice() { std::fputs(" Slow in makeddcGiTb. Please implement for l>=4.\n", stdout); }

// The integer factors -(-1)^(i+u) i! M / (r! u! M!) = -(-1)^(i+u) i! / (r! u! (M-1)!)
// (0 for M = 0) and the binomial coefficients of the powers 0..3, exact in
// double precision.
struct FastTables {
  double term[2 * kFastPower + 1][kFastPower + 1][kFastPower + 1] = {};
  double binomial[kFastPower + 1][kFastPower + 1] = {};
};

constexpr FastTables make_fast_tables() {
  FastTables t;
  double fact[2 * kFastPower + 1] = {};
  fact[0] = 1.0;
  for (int n = 1; n <= 2 * kFastPower; ++n) fact[n] = fact[n - 1] * n;
  for (int i = 0; i <= 2 * kFastPower; ++i)
    for (int r = 0; r <= i / 2; ++r)
      for (int u = 0; u <= (i - 2 * r) / 2; ++u) {
        const int M = i - 2 * r - 2 * u;
        if (M > 0) t.term[i][r][u] = ((i + u) % 2 == 0 ? -1.0 : 1.0) * fact[i] / (fact[r] * fact[u] * fact[M - 1]);
      }
  for (int n = 0; n <= kFastPower; ++n)
    for (int k = 0; k <= n; ++k) t.binomial[n][k] = fact[n] / (fact[k] * fact[n - k]);
  return t;
}

constexpr FastTables kFast = make_fast_tables();

void ddcgitb_fast(int32_t l1, int32_t l2, double PA, double PB, double eps, double PC, double* dG) {
  double pa[kFastPower + 1], pb[kFastPower + 1], pe[kFastPower + 1], pc[2 * kFastPower + 1];
  pa[0] = pb[0] = pe[0] = pc[0] = 1.0;
  for (int n = 1; n <= kFastPower; ++n) {
    pa[n] = pa[n - 1] * PA;
    pb[n] = pb[n - 1] * PB;
    pe[n] = pe[n - 1] * eps;
  }
  for (int n = 1; n <= 2 * kFastPower; ++n) pc[n] = pc[n - 1] * PC;
  for (int32_t i = 0; i <= l1 + l2; ++i) {
    double fi = 0.0;
    for (int32_t k = (i - l2 > 0 ? i - l2 : 0); k <= (i < l1 ? i : l1); ++k)
      fi += kFast.binomial[l1][k] * kFast.binomial[l2][i - k] * pa[l1 - k] * pb[l2 - i + k];
    for (int32_t r = 0; r <= i / 2; ++r)
      for (int32_t u = 0; u <= (i - 2 * r) / 2; ++u) {
        const int32_t M = i - 2 * r - 2 * u;
        if (M > 0) dG[i - 2 * r - u] += kFast.term[i][r][u] * fi * pc[M - 1] * pe[r + u];
      }
  }
}

double ddcgiru_term(int32_t i, int32_t r, int32_t u, double fi, double eps, double PC) {
  const int32_t M = i - 2 * r - 2 * u;
  if (M == 0) return 0.0;
  const double sign = (i + u) % 2 == 0 ? -1.0 : 1.0;
  return sign * fi * foundation::factrial(i) * M * integrals::powerfunc(PC, M - 1) *
         integrals::powerfunc(eps, r + u) / (foundation::factrial(r) * foundation::factrial(u) * foundation::factrial(M));
}

}  // namespace

double ddcgiru(int32_t i, int32_t r, int32_t u, int32_t l1, int32_t l2, double PA, double PB, double p, double PC) {
  return ddcgiru_term(i, r, u, integrals::fj(i, l1, l2, PA, PB), 0.25 / p, PC);
}

void makeddcgitb(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* dG) {
  for (int v = 0; v < kTable; ++v) dG[v] = 0.0;
  const double eps = 0.25 / p;
  if (l1 >= 0 && l2 >= 0 && l1 <= kFastPower && l2 <= kFastPower) {
    ddcgitb_fast(l1, l2, PA, PB, eps, PC, dG);
    return;
  }
  slow_notice();
  for (int32_t i = 0; i <= l1 + l2; ++i) {
    const double fi = integrals::fj(i, l1, l2, PA, PB);
    for (int32_t r = 0; r <= i / 2; ++r)
      for (int32_t u = 0; u <= (i - 2 * r) / 2; ++u) {
        const int32_t nu = i - 2 * r - u;
        if (nu < kTable) dG[nu] += ddcgiru_term(i, r, u, fi, eps, PC);
      }
  }
}

// dG(c,nu) = sum_{i+j+k=nu} of the product Gx(i) Gy(j) Gz(k) with the table of
// direction c replaced by its derivative.
void makeddcgggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, double p,
                    const double* PC, double* dG) {
  double G[3][kTable], dGd[3][kTable];
  int32_t L[3];
  for (int k = 0; k < 3; ++k) {
    integrals::makegitb(lmnA[k], lmnB[k], PA[k], PB[k], p, PC[k], G[k]);
    makeddcgitb(lmnA[k], lmnB[k], PA[k], PB[k], p, PC[k], dGd[k]);
    L[k] = lmnA[k] + lmnB[k];
  }
  for (int v = 0; v < 3 * kTable; ++v) dG[v] = 0.0;
  for (int32_t i = 0; i <= L[0] && i < kTable; ++i)
    for (int32_t j = 0; j <= L[1] && i + j < kTable; ++j)
      for (int32_t k = 0; k <= L[2] && i + j + k < kTable; ++k) {
        const int32_t v = i + j + k;
        dG[0 + 3 * v] += dGd[0][i] * G[1][j] * G[2][k];
        dG[1 + 3 * v] += G[0][i] * dGd[1][j] * G[2][k];
        dG[2 + 3 * v] += G[0][i] * G[1][j] * dGd[2][k];
      }
}

}  // namespace gradient
