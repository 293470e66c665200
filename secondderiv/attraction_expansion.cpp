// Attraction integral and its nucleus derivatives from the coefficient tables
// of integrals/attraction_tables.hpp, widened to the Boys orders 0..8 and the
// powers 0..5 of twice-raised primitives.
#include "secondderiv/attraction_expansion.hpp"

#include <cmath>
#include <numbers>

#include "integrals/attraction_tables.hpp"
#include "integrals/boys.hpp"
#include "integrals/gaussian_product.hpp"

namespace secondderiv {
namespace {

constexpr double kMaxExponent = 500.0;  // products below exp(-500) are zero
static_assert(kMaxRaisedPower <= integrals::kMaxTabulatedPower);

// The product table G(nu) and, as Deriv asks, its C-gradient dG(c,nu) and
// C-Hessian G2(k,nu), k = i + 3j (layouts of integrals::add_product_table).
struct Products {
  int32_t D;  // total power (at most kOrders - 1): the highest order in use
  double G[kOrders];
  double dG[3 * kOrders];
  double G2[9 * kOrders];
};

template <int Deriv>
void products(const AttractionPair& x, const int32_t* lmnA, const int32_t* lmnB, Products& out) {
  const double eps = 0.25 / x.p;
  double tables[3][Deriv + 1][kOrders] = {};  // direction, C-derivative order, nu
  integrals::DirectionTableSet set;
  const double** by_order[3] = {set.G, set.dG, set.d2G};
  int32_t L[3];
  for (int c = 0; c < 3; ++c) {
    double* rows[Deriv + 1];
    for (int d = 0; d <= Deriv; ++d) by_order[d][c] = rows[d] = tables[c][d];
    integrals::add_direction_tables<0, Deriv>(lmnA[c], lmnB[c], x.PA[c], x.PB[c], eps, x.PC[c], kOrders, rows);
    L[c] = lmnA[c] + lmnB[c];
  }
  out.D = L[0] + L[1] + L[2] < kOrders ? L[0] + L[1] + L[2] : kOrders - 1;
  for (double& g : out.G) g = 0.0;
  integrals::add_product_table<0>(set, L, kOrders, out.G);
  if constexpr (Deriv >= 1) {
    for (double& g : out.dG) g = 0.0;
    integrals::add_product_table<1>(set, L, kOrders, out.dG);
  }
  if constexpr (Deriv >= 2) {
    for (double& g : out.G2) g = 0.0;
    integrals::add_product_table<2>(set, L, kOrders, out.G2);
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
  x.prefactor = 2 * std::numbers::pi / g.p * std::exp(-g.X);
  integrals::makefnutb(g.p * (x.PC[0] * x.PC[0] + x.PC[1] * x.PC[1] + x.PC[2] * x.PC[2]), max_order, x.F);
  return x;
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
    for (int32_t v = 0; v <= t.D; ++v) s += t.dG[c + 3 * v] * x.F[v] + 2.0 * x.p * x.PC[c] * t.G[v] * x.F[v + 1];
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
             2.0 * p * x.F[v + 1] * (x.PC[j] * t.dG[i + 3 * v] + x.PC[i] * t.dG[j + 3 * v]) +
             4.0 * p * p * x.PC[i] * x.PC[j] * t.G[v] * x.F[v + 2];
        if (i == j) s -= 2.0 * p * t.G[v] * x.F[v + 1];
      }
      out[i + 3 * j] = x.prefactor * s;
    }
  return out;
}

}  // namespace secondderiv
