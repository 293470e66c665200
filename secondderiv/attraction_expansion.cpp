// Attraction integral and its nucleus derivatives from wide coefficient tables.
// One term of the one-direction table is
//   A(i,r,u) = (-1)^(i+u) f_i i! PC^M eps^(r+u) / (r! u! M!),  M = i-2r-2u,
// of order nu = i-2r-u, f_i the coefficient of t^i in (t+PA)^l1 (t+PB)^l2.
// With PC = P - C, d/dC PC^M = -M PC^(M-1), so the first and second
// C-derivatives multiply the term by -M/PC and M(M-1)/PC^2.
#include "secondderiv/attraction_expansion.hpp"

#include <cmath>

#include "integrals/boys.hpp"
#include "integrals/gaussian_product.hpp"

namespace secondderiv {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxExponent = 500.0;  // products below exp(-500) are zero
constexpr int kMaxI = 2 * kMaxRaisedPower;

// The integer factors (-1)^(i+u) i! / (r! u! M!) and the binomial
// coefficients of the powers 0..kMaxRaisedPower, exact in double precision.
struct Factors {
  double term[kMaxI + 1][kMaxRaisedPower + 1][kMaxRaisedPower + 1] = {};
  double binomial[kMaxRaisedPower + 1][kMaxRaisedPower + 1] = {};
};

constexpr Factors make_factors() {
  Factors t;
  double fact[kMaxI + 1] = {};
  fact[0] = 1.0;
  for (int n = 1; n <= kMaxI; ++n) fact[n] = fact[n - 1] * n;
  for (int i = 0; i <= kMaxI; ++i)
    for (int r = 0; r <= i / 2; ++r)
      for (int u = 0; u <= (i - 2 * r) / 2; ++u)
        t.term[i][r][u] = ((i + u) % 2 == 0 ? 1.0 : -1.0) * fact[i] / (fact[r] * fact[u] * fact[i - 2 * r - 2 * u]);
  for (int n = 0; n <= kMaxRaisedPower; ++n)
    for (int k = 0; k <= n; ++k) t.binomial[n][k] = fact[n] / (fact[k] * fact[n - k]);
  return t;
}

constexpr Factors kFactors = make_factors();

// The tables up to the Deriv-th C-derivative (0, 1 or 2); the others are left
// untouched.
template <int Deriv>
void tables(int32_t l1, int32_t l2, double PA, double PB, double eps, double PC, DirectionTables& t) {
  for (int v = 0; v < kOrders; ++v) {
    t.G[v] = 0.0;
    if (Deriv >= 1) t.dG[v] = 0.0;
    if (Deriv >= 2) t.d2G[v] = 0.0;
  }
  double pa[kMaxRaisedPower + 1], pb[kMaxRaisedPower + 1], pe[kMaxRaisedPower + 1], pc[kMaxI + 1];
  pa[0] = pb[0] = pe[0] = pc[0] = 1.0;
  for (int n = 1; n <= kMaxRaisedPower; ++n) {
    pa[n] = pa[n - 1] * PA;
    pb[n] = pb[n - 1] * PB;
    pe[n] = pe[n - 1] * eps;
  }
  for (int n = 1; n <= kMaxI; ++n) pc[n] = pc[n - 1] * PC;
  for (int32_t i = 0; i <= l1 + l2; ++i) {
    double fi = 0.0;
    for (int32_t k = (i - l2 > 0 ? i - l2 : 0); k <= (i < l1 ? i : l1); ++k)
      fi += kFactors.binomial[l1][k] * kFactors.binomial[l2][i - k] * pa[l1 - k] * pb[l2 - i + k];
    for (int32_t r = 0; r <= i / 2; ++r)
      for (int32_t u = 0; u <= (i - 2 * r) / 2; ++u) {
        const int32_t nu = i - 2 * r - u, M = i - 2 * r - 2 * u;
        if (nu >= kOrders) continue;
        const double c = kFactors.term[i][r][u] * fi * pe[r + u];
        t.G[nu] += c * pc[M];
        if (Deriv >= 1 && M >= 1) t.dG[nu] -= M * c * pc[M - 1];
        if (Deriv >= 2 && M >= 2) t.d2G[nu] += M * (M - 1) * c * pc[M - 2];
      }
  }
}

// The product table G(nu) and, as Deriv asks, its C-gradient dG(c,nu) and
// C-Hessian G2(k,nu), k = i + 3j fastest.
struct Products {
  int32_t D;  // total power (at most kOrders - 1): the highest order in use
  double G[kOrders];
  double dG[3][kOrders];
  double G2[9 * kOrders];
};

template <int Deriv>
void products(const AttractionPair& x, const int32_t* lmnA, const int32_t* lmnB, Products& out) {
  const double eps = 0.25 / x.p;
  DirectionTables t[3];
  int32_t L[3];
  for (int d = 0; d < 3; ++d) {
    tables<Deriv>(lmnA[d], lmnB[d], x.PA[d], x.PB[d], eps, x.PC[d], t[d]);
    L[d] = lmnA[d] + lmnB[d];
  }
  out.D = L[0] + L[1] + L[2] < kOrders ? L[0] + L[1] + L[2] : kOrders - 1;
  for (int v = 0; v < kOrders; ++v) {
    out.G[v] = 0.0;
    for (int c = 0; c < 3; ++c) out.dG[c][v] = 0.0;
  }
  for (int32_t i = 0; i <= L[0] && i < kOrders; ++i)
    for (int32_t j = 0; j <= L[1] && i + j < kOrders; ++j)
      for (int32_t k = 0; k <= L[2] && i + j + k < kOrders; ++k) {
        const int32_t v = i + j + k;
        out.G[v] += t[0].G[i] * t[1].G[j] * t[2].G[k];
        if (Deriv >= 1) {
          out.dG[0][v] += t[0].dG[i] * t[1].G[j] * t[2].G[k];
          out.dG[1][v] += t[0].G[i] * t[1].dG[j] * t[2].G[k];
          out.dG[2][v] += t[0].G[i] * t[1].G[j] * t[2].dG[k];
        }
      }
  if (Deriv >= 2) {
    for (double& g : out.G2) g = 0.0;
    const double* G[3] = {t[0].G, t[1].G, t[2].G};
    const double* dG[3] = {t[0].dG, t[1].dG, t[2].dG};
    const double* d2G[3] = {t[0].d2G, t[1].d2G, t[2].d2G};
    add_second_product(G, dG, d2G, L, kOrders, out.G2);
  }
}

bool negative(const int32_t* lmnA, const int32_t* lmnB) {
  return lmnA[0] < 0 || lmnA[1] < 0 || lmnA[2] < 0 || lmnB[0] < 0 || lmnB[1] < 0 || lmnB[2] < 0;
}

}  // namespace

AttractionPair attraction_pair(const double* A, double a, const double* B, double b, const double* C,
                               int32_t max_order) {
  AttractionPair x{};
  const integrals::GaussianProduct g = integrals::gaussian_product(A, a, B, b);
  x.vanishes = g.X > kMaxExponent;
  if (x.vanishes) return x;
  x.p = g.p;
  for (int k = 0; k < 3; ++k) {
    x.PA[k] = g.PA[k];
    x.PB[k] = g.PB[k];
    x.PC[k] = g.P[k] - C[k];
  }
  x.prefactor = kTwoPi / g.p * std::exp(-g.X);
  integrals::makefnutb(g.p * (x.PC[0] * x.PC[0] + x.PC[1] * x.PC[1] + x.PC[2] * x.PC[2]), max_order, x.F);
  return x;
}

void direction_tables(int32_t l1, int32_t l2, double PA, double PB, double eps, double PC, DirectionTables& t) {
  tables<2>(l1, l2, PA, PB, eps, PC, t);
}

void add_second_product(const double* const G[3], const double* const dG[3], const double* const d2G[3],
                        const int32_t* L, int orders, double* G2) {
  for (int32_t i = 0; i <= L[0] && i < orders; ++i)
    for (int32_t j = 0; j <= L[1] && i + j < orders; ++j)
      for (int32_t k = 0; k <= L[2] && i + j + k < orders; ++k) {
        double* g = G2 + 9 * (i + j + k);
        const double xy = dG[0][i] * dG[1][j] * G[2][k];
        const double xz = dG[0][i] * G[1][j] * dG[2][k];
        const double yz = G[0][i] * dG[1][j] * dG[2][k];
        g[0] += d2G[0][i] * G[1][j] * G[2][k];
        g[4] += G[0][i] * d2G[1][j] * G[2][k];
        g[8] += G[0][i] * G[1][j] * d2G[2][k];
        g[1] += xy;
        g[3] += xy;
        g[2] += xz;
        g[6] += xz;
        g[5] += yz;
        g[7] += yz;
      }
}

double attraction(const AttractionPair& x, const int32_t* lmnA, const int32_t* lmnB) {
  if (x.vanishes || negative(lmnA, lmnB)) return 0.0;
  Products t;
  products<0>(x, lmnA, lmnB, t);
  double s = 0.0;
  for (int32_t v = 0; v <= t.D; ++v) s += t.G[v] * x.F[v];
  return x.prefactor * s;
}

// d/dC_c: sum_nu dG(c,nu) F_nu + 2p PC_c G(nu) F_{nu+1}.
Triple attraction_dc(const AttractionPair& x, const int32_t* lmnA, const int32_t* lmnB) {
  Triple out = {0.0, 0.0, 0.0};
  if (x.vanishes || negative(lmnA, lmnB)) return out;
  Products t;
  products<1>(x, lmnA, lmnB, t);
  for (int c = 0; c < 3; ++c) {
    double s = 0.0;
    for (int32_t v = 0; v <= t.D; ++v) s += t.dG[c][v] * x.F[v] + 2.0 * x.p * x.PC[c] * t.G[v] * x.F[v + 1];
    out[c] = x.prefactor * s;
  }
  return out;
}

// d2/dC_i dC_j: with dF_nu/dC_j = 2p PC_j F_{nu+1} and dPC_j/dC_i = -delta_ij,
//   sum_nu G2(ij,nu) F_nu + 2p F_{nu+1} (PC_j dG(i,nu) + PC_i dG(j,nu))
//          + 4p^2 PC_i PC_j G(nu) F_{nu+2} - delta_ij 2p G(nu) F_{nu+1}.
Block attraction_dcdc(const AttractionPair& x, const int32_t* lmnA, const int32_t* lmnB) {
  Block out{};
  if (x.vanishes || negative(lmnA, lmnB)) return out;
  Products t;
  products<2>(x, lmnA, lmnB, t);
  const double p = x.p;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      double s = 0.0;
      for (int32_t v = 0; v <= t.D; ++v) {
        s += t.G2[i + 3 * j + 9 * v] * x.F[v] +
             2.0 * p * x.F[v + 1] * (x.PC[j] * t.dG[i][v] + x.PC[i] * t.dG[j][v]) +
             4.0 * p * p * x.PC[i] * x.PC[j] * t.G[v] * x.F[v + 2];
        if (i == j) s -= 2.0 * p * t.G[v] * x.F[v + 1];
      }
      out[i + 3 * j] = x.prefactor * s;
    }
  return out;
}

}  // namespace secondderiv
