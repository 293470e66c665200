// Coefficient tables of the attraction and repulsion integrals: closed forms of
// low powers, the general sums, and the informational line of high powers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "integrals/attraction_tables.hpp"
#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"

namespace in = integrals;

namespace {

// Checks coefficient tables built from the product (t + PA)^l1 (t + PB)^l2 under a Gaussian of
// exponent p, first for attraction and then for repulsion. Low powers are compared with closed
// forms, higher ones with term-by-term sums, and the derivative tables also with finite
// differences. Powers outside the tabulated range of makegitb and makehltb take a slower path that
// prints a line, so calls are wrapped in captured() either to check that line or to keep it out of
// the test output.
constexpr double PA = 0.31, PB = -0.57, p = 1.9, PC = 0.83;
// eps is 1/(4p), about 0.1316 here. The 2 * eps in the closed forms below is 1/(2p), the mean of
// t^2 under the Gaussian.
const double eps = 0.25 / p;

// Only one capture can be active at a time in googletest, so the body must not call captured()
// itself.
std::string captured(const std::function<void()>& body) {
  testing::internal::CaptureStdout();
  body();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(CoefficientTables, BinomialCoefficientsOfTheProduct) {
  // fj(k, l1, l2, a, b) is the coefficient of t^k in (t + a)^l1 (t + b)^l2. Here the product is
  // t^2 + (PA + PB) t + PA PB, so k = 3 lies beyond its degree and gives zero.
  EXPECT_EQ(in::fj(2, 1, 1, PA, PB), 1.0);
  EXPECT_EQ(in::fj(0, 1, 1, PA, PB), PA * PB);
  EXPECT_EQ(in::fj(1, 1, 1, PA, PB), PA + PB);
  EXPECT_EQ(in::fj(3, 1, 1, PA, PB), 0.0);
  // (t+PA)^2 (t+PB)^3, coefficient of t^2: PB^3 + 6 PA PB^2 + 3 PA^2 PB
  EXPECT_NEAR(in::fj(2, 2, 3, PA, PB), PB * PB * PB + 6 * PA * PB * PB + 3 * PA * PA * PB, 1e-15);
}

TEST(CoefficientTables, AttractionTableOfLowPowers) {
  double G[8];
  const std::string out = captured([&] { in::makegitb(0, 1, PA, PB, p, PC, G); });
  EXPECT_EQ(out, "");
  EXPECT_NEAR(G[0], PB, 1e-15);
  EXPECT_NEAR(G[1], -PC, 1e-15);
  for (int v = 2; v < 8; ++v) EXPECT_EQ(G[v], 0.0);
  in::makegitb(0, 2, PA, PB, p, PC, G);
  // With these constants the entries are about 0.588, 0.683 and 0.689. They replace the (0, 1)
  // results, as makegitb sets the table rather than adding to it.
  EXPECT_NEAR(G[0], PB * PB + 2 * eps, 1e-15);
  EXPECT_NEAR(G[1], -2 * PB * PC - 2 * eps, 1e-15);
  EXPECT_NEAR(G[2], PC * PC, 1e-15);
  // Powers 4 and 3 add up to 7, the highest order that eight entries can hold, and still take the
  // silent path.
  EXPECT_EQ(captured([&] { in::makegitb(4, 3, PA, PB, p, PC, G); }), "");
}

// The tabulated path of powers 0..4 against the term-by-term sum.
TEST(CoefficientTables, AttractionTableEqualsTheGeneralSum) {
  // The total is limited to 7 because G has orders 0 to 7; (4, 4) would need an order 8.
  for (int l1 = 0; l1 <= 4; ++l1)
    for (int l2 = 0; l2 <= 4 && l1 + l2 <= 7; ++l2) {
      double G[8], sum[8] = {};
      in::makegitb(l1, l2, PA, PB, p, PC, G);
      // A term (l, r, i) belongs to Boys order l - 2r - i. For l = 2 the terms are (0, 0), (0, 1)
      // and (1, 0) in r and i, going to orders 2, 1 and 0.
      for (int l = 0; l <= l1 + l2; ++l)
        for (int r = 0; r <= l / 2; ++r)
          for (int i = 0; i <= (l - 2 * r) / 2; ++i) sum[l - 2 * r - i] += in::giru(l, r, i, l1, l2, PA, PB, p, PC);
      for (int v = 0; v < 8; ++v) EXPECT_NEAR(G[v], sum[v], 1e-14 * (1.0 + std::fabs(sum[v]))) << l1 << l2 << v;
    }
}

TEST(CoefficientTables, AttractionTableOfHighAndNegativePowers) {
  double G[8];
  EXPECT_EQ(captured([&] { in::makegitb(5, 0, PA, PB, p, PC, G); }),
            "Slow in makeGiTb. Please implement for l>=5.\n");
  double sum[8] = {};
  for (int l = 0; l <= 5; ++l)
    for (int r = 0; r <= l / 2; ++r)
      for (int i = 0; i <= (l - 2 * r) / 2; ++i) sum[l - 2 * r - i] += in::giru(l, r, i, 5, 0, PA, PB, p, PC);
  // Exact equality, unlike the tabulated case: outside the table makegitb must give the very sum
  // formed here. The check of G[5] rules out agreement through zeros alone.
  for (int v = 0; v < 8; ++v) EXPECT_EQ(G[v], sum[v]) << v;
  EXPECT_NE(G[5], 0.0);
  EXPECT_EQ(captured([&] { in::makegitb(-1, 1, PA, PB, p, PC, G); }),
            "Slow in makeGiTb. Please implement for l>=5.\n");
  // A negative power means the function is absent: the table is cleared, including what the (5, 0)
  // call left in it.
  for (int v = 0; v < 8; ++v) EXPECT_EQ(G[v], 0.0);
}

TEST(CoefficientTables, ThreeDirectionTableIsTheConvolution) {
  const int32_t lA[3] = {1, 0, 2}, lB[3] = {0, 1, 1};
  const double PAv[3] = {0.1, -0.2, 0.3}, PBv[3] = {-0.4, 0.5, 0.6}, PCv[3] = {0.7, -0.8, 0.9};
  double c[8], G[3][8];
  in::makegggnutb(lA, lB, PAv, PBv, p, PCv, c);
  for (int k = 0; k < 3; ++k) in::makegitb(lA[k], lB[k], PAv[k], PBv[k], p, PCv[k], G[k]);
  double ref[8] = {};
  // Orders add when the three directions are multiplied. The powers used here total 5, so the
  // limit of eight entries cuts nothing off.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; i + j < 8; ++j)
      for (int k = 0; i + j + k < 8; ++k) ref[i + j + k] += G[0][i] * G[1][j] * G[2][k];
  for (int v = 0; v < 8; ++v) EXPECT_NEAR(c[v], ref[v], 1e-15) << v;
  // One negative power, here in y, makes the whole product vanish even though x and z are valid.
  const int32_t neg[3] = {0, -1, 0}, s[3] = {0, 0, 0};
  captured([&] { in::makegggnutb(neg, s, PAv, PBv, p, PCv, c); });
  for (int v = 0; v < 8; ++v) EXPECT_EQ(c[v], 0.0);
}

// The shared engine over its whole tabulated range (powers 0..5, Boys orders
// 0..8, as the second derivatives use it), every C-derivative order at once.
namespace {

constexpr int kWideOrders = 9;

// t[d][v] is the coefficient of Boys order v after d derivatives. The rows must start at zero
// because the engine adds into them.
struct WideTables {
  double t[in::kMaxTableDerivative + 1][kWideOrders] = {};
};

WideTables wide_tables(int32_t l1, int32_t l2, double pc) {
  WideTables out;
  double* rows[3] = {out.t[0], out.t[1], out.t[2]};
  // The template arguments are the first and last derivative order, and the row pointers start at
  // the first one. That is why the single-order calls further down pass rows + 1 and rows + 2.
  in::add_direction_tables<0, 2>(l1, l2, PA, PB, eps, pc, kWideOrders, rows);
  return out;
}

double largest(const double* t) {
  double s = 0.0;
  for (int v = 0; v < kWideOrders; ++v) s = std::max(s, std::fabs(t[v]));
  return s;
}

}  // namespace

// Each order against the term-by-term sum, and the pass over all orders
// against one pass per order.
TEST(CoefficientTables, WideTablesAreTheTermSums) {
  using Term = double (*)(int32_t, int32_t, int32_t, int32_t, int32_t, double, double, double, double);
  // Indexed by derivative order. These terms take the exponent p itself, whereas the table engine
  // takes eps = 1/(4p).
  const Term terms[3] = {in::direction_term<0>, in::direction_term<1>, in::direction_term<2>};
  for (int32_t l1 = 0; l1 <= in::kMaxTabulatedPower; ++l1)
    for (int32_t l2 = 0; l2 <= in::kMaxTabulatedPower; ++l2) {
      const WideTables all = wide_tables(l1, l2, PC);
      double single[3][kWideOrders] = {};
      double* rows[3] = {single[0], single[1], single[2]};
      in::add_direction_tables<0, 0>(l1, l2, PA, PB, eps, PC, kWideOrders, rows);
      in::add_direction_tables<1, 1>(l1, l2, PA, PB, eps, PC, kWideOrders, rows + 1);
      in::add_direction_tables<2, 2>(l1, l2, PA, PB, eps, PC, kWideOrders, rows + 2);
      for (int d = 0; d <= 2; ++d) {
        double sum[kWideOrders] = {};
        // Powers (5, 5) reach order 10, but only orders 0 to 8 are kept, so higher terms are
        // skipped here.
        for (int32_t i = 0; i <= l1 + l2; ++i)
          for (int32_t r = 0; r <= i / 2; ++r)
            for (int32_t u = 0; u <= (i - 2 * r) / 2; ++u)
              if (i - 2 * r - u < kWideOrders) sum[i - 2 * r - u] += terms[d](i, r, u, l1, l2, PA, PB, p, PC);
        // The tolerance is relative to the largest entry, since small ones arise by cancellation.
        // For powers (0, 0) the derivative tables vanish, the scale is zero and the engine must
        // return exact zeros.
        const double scale = largest(sum);
        for (int v = 0; v < kWideOrders; ++v) {
          EXPECT_NEAR(all.t[d][v], sum[v], 1e-14 * scale) << l1 << "," << l2 << " derivative " << d << " order " << v;
          // Sharing one pass between derivative orders must not change a single bit compared with
          // separate passes.
          EXPECT_EQ(all.t[d][v], single[d][v]) << l1 << "," << l2 << " derivative " << d << " order " << v;
        }
      }
    }
}

// With PC = P - C, each order is minus the PC-difference of the order below.
TEST(CoefficientTables, WideTablesAreCDerivativesOfEachOther) {
  constexpr double h = 1e-4;
  for (int32_t l1 = 0; l1 <= in::kMaxTabulatedPower; ++l1)
    for (int32_t l2 = 0; l2 <= in::kMaxTabulatedPower; ++l2) {
      const WideTables at = wide_tables(l1, l2, PC), plus = wide_tables(l1, l2, PC + h),
                       minus = wide_tables(l1, l2, PC - h);
      for (int d = 1; d <= 2; ++d) {
        const double scale = 1.0 + largest(at.t[d]);
        for (int v = 0; v < kWideOrders; ++v) {
          const double difference = -(plus.t[d - 1][v] - minus.t[d - 1][v]) / (2 * h);
          EXPECT_NEAR(at.t[d][v], difference, 1e-7 * scale) << l1 << "," << l2 << " derivative " << d << " order " << v;
        }
        // An entry of order v contains PC to at most the power v, so d derivatives remove
        // everything below order d. In the (0, 1) table, for example, G[0] = PB has no PC at all.
        for (int v = 0; v < d; ++v) EXPECT_EQ(at.t[d][v], 0.0) << l1 << "," << l2 << " derivative " << d;
      }
    }
}

TEST(CoefficientTables, RepulsionPairTable) {
  double H[8];
  EXPECT_EQ(captured([&] { in::makehltb(0, 1, PA, PB, p, H); }), "");
  EXPECT_NEAR(H[0], PB, 1e-15);
  EXPECT_NEAR(H[1], eps, 1e-15);
  in::makehltb(0, 2, PA, PB, p, H);
  EXPECT_NEAR(H[0], PB * PB + 2 * eps, 1e-15);
  // Numerically 2 * (-0.57) * 0.25 / 1.9 = -0.15.
  EXPECT_NEAR(H[1], 2 * PB * eps, 1e-15);
  EXPECT_NEAR(H[2], eps * eps, 1e-15);
  for (int v = 3; v < 8; ++v) EXPECT_EQ(H[v], 0.0);
  // (5, 0): (t + PA)^5 gives H_L = sum_r C(5, L+2r) PA^(5-L-2r) (L+2r)!/(r! L!) eps^(L+r).
  EXPECT_EQ(captured([&] { in::makehltb(5, 0, PA, PB, p, H); }),
            "Slow in makeHLTb. Please implement for l>=5.\n");
  const double P2 = PA * PA, P3 = P2 * PA, P4 = P3 * PA, P5 = P4 * PA;
  // For L = 0 the factors are C(5,2) * 2!/1! = 10 * 2 and C(5,4) * 4!/2! = 5 * 12, with eps and
  // eps^2.
  EXPECT_NEAR(H[0], P5 + 10 * P3 * 2 * eps + 5 * PA * 12 * eps * eps, 1e-14);
  EXPECT_NEAR(H[1], 5 * P4 * eps + 10 * P2 * 6 * eps * eps + 60 * eps * eps * eps, 1e-14);
  // eps^5 is only about 3.9e-5, hence the much smaller absolute tolerance.
  EXPECT_NEAR(H[5], 1.0 * std::pow(eps, 5), 1e-17);
}

TEST(CoefficientTables, RepulsionDirectionTableOfOnePFunction) {
  const double QC = 0.2, QD = -0.1, q = 0.7, PQ = 0.45;
  const double delta = 0.25 / p + 0.25 / q;
  double C[16];
  in::makecitb(1, 0, PA, PB, p, 0, 0, QC, QD, q, PQ, C);
  EXPECT_NEAR(C[0], PA, 1e-15);
  // The p function has the pair table {PA, eps}. Its second entry is multiplied by ql(1, 0, 0) =
  // PQ/delta, checked below, giving about 0.121. QC and QD drop out because both powers on that
  // side are zero.
  EXPECT_NEAR(C[1], eps * PQ / delta, 1e-15);
  for (int v = 2; v < 16; ++v) EXPECT_EQ(C[v], 0.0);
  EXPECT_NEAR(in::ql(1, 0, 0, delta, PQ), PQ / delta, 1e-15);
  EXPECT_NEAR(in::ql(1, 1, 1, delta, PQ), 2.0 / delta, 1e-15);  // (-1)^2 2! PQ^0 / (0! 1! delta)
  captured([&] { in::makecitb(-1, 0, PA, PB, p, 0, 0, QC, QD, q, PQ, C); });
  for (int v = 0; v < 16; ++v) EXPECT_EQ(C[v], 0.0);
}
