// Second-derivative primitive blocks: central differences of the
// first-derivative routines of the gradient subsystem in the outer centre for
// every pair of powers s to f, the transposed variants, the translational sum
// rules, the coefficient tables and the C interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gradient/derivative_primitives.hpp"
#include "integrals/gaussian_product.hpp"
#include "integrals/primitive_integrals.hpp"
#include "secondderiv/second_derivative_primitives.hpp"
#include "secondderiv/secondderiv.h"
#include "support/expect_stop.h"

namespace sd = secondderiv;
namespace gr = gradient;

namespace {

using Lmn = std::array<int32_t, 3>;

// Every power triple of an s, p, d or f Cartesian primitive.
std::vector<Lmn> powers_up_to_f() {
  // Runs through L = 0 to 3 and shares each L out over x, y and z: 1 + 3 + 6 + 10 = 20 triples, so
  // a loop over pairs visits 400. L = 1 gives 100, 010, 001.
  std::vector<Lmn> out;
  for (int32_t L = 0; L <= 3; ++L)
    for (int32_t l = L; l >= 0; --l)
      for (int32_t m = L - l; m >= 0; --m) out.push_back({l, m, L - l - m});
  return out;
}

const double kA[3] = {0.12, -0.31, 0.27}, kB[3] = {-0.45, 0.22, -0.18}, kC[3] = {0.58, 0.41, -0.66};
constexpr double ka = 0.83, kb = 1.37;

// One primitive pair at centres (A, B) and nucleus C.
using BlockFn = std::function<sd::Block(const double*, const double*, const double*, const Lmn&, const Lmn&)>;
using TripleFn = std::function<gr::Triple(const double*, const double*, const double*, const Lmn&, const Lmn&)>;

enum Centre { A = 0, B = 1, C = 2 };

// One block and the means to check it: differencing inner while outer moves must reproduce block.
// Both functions take all three centres, so pair and attraction integrals share one test body.
struct Case {
  const char* name;
  BlockFn block;
  Centre outer;     // the centre the block's first index differentiates
  TripleFn inner;   // the first-derivative routine in the other index
};

// F is a template argument, so the lambda needs no capture. The unnamed third centre is accepted
// and ignored, which gives integrals without a nucleus the common signature.
template <auto F>
BlockFn pair_block() {
  return [](const double* A, const double* B, const double*, const Lmn& la, const Lmn& lb) {
    return F(A, ka, la.data(), B, kb, lb.data());
  };
}
template <auto F>
BlockFn attraction_block() {
  return [](const double* A, const double* B, const double* C, const Lmn& la, const Lmn& lb) {
    return F(A, ka, la.data(), B, kb, lb.data(), C);
  };
}
template <auto F>
TripleFn pair_first() {
  return [](const double* A, const double* B, const double*, const Lmn& la, const Lmn& lb) {
    return F(A, ka, la.data(), B, kb, lb.data());
  };
}
template <auto F>
TripleFn attraction_first() {
  return [](const double* A, const double* B, const double* C, const Lmn& la, const Lmn& lb) {
    return F(A, ka, la.data(), B, kb, lb.data(), C);
  };
}

const std::vector<Case>& cases() {
  // The first centre in a routine name is the one moved and the second picks the inner routine:
  // dxcdxanuclattint moves C in the derivative in A. Two centres give 4 rows each for overlap and
  // kinetic energy, three give 9 for attraction, 17 in all. The static is built on the first call
  // and lives on, so the returned reference stays valid.
  static const std::vector<Case> all = {
      {"dxadxaoverlapint", pair_block<sd::dxadxaoverlapint>(), A, pair_first<gr::dxaoverlapint>()},
      {"dxadxboverlapint", pair_block<sd::dxadxboverlapint>(), A, pair_first<gr::dxboverlapint>()},
      {"dxbdxboverlapint", pair_block<sd::dxbdxboverlapint>(), B, pair_first<gr::dxboverlapint>()},
      {"dxbdxaoverlapint", pair_block<sd::dxbdxaoverlapint>(), B, pair_first<gr::dxaoverlapint>()},
      {"dxadxakineeneint", pair_block<sd::dxadxakineeneint>(), A, pair_first<gr::dxakineeneint>()},
      {"dxadxbkineeneint", pair_block<sd::dxadxbkineeneint>(), A, pair_first<gr::dxbkineeneint>()},
      {"dxbdxbkineeneint", pair_block<sd::dxbdxbkineeneint>(), B, pair_first<gr::dxbkineeneint>()},
      {"dxbdxakineeneint", pair_block<sd::dxbdxakineeneint>(), B, pair_first<gr::dxakineeneint>()},
      {"dxadxanuclattint", attraction_block<sd::dxadxanuclattint>(), A, attraction_first<gr::dxanuclattint>()},
      {"dxadxbnuclattint", attraction_block<sd::dxadxbnuclattint>(), A, attraction_first<gr::dxbnuclattint>()},
      {"dxbdxbnuclattint", attraction_block<sd::dxbdxbnuclattint>(), B, attraction_first<gr::dxbnuclattint>()},
      {"dxadxcnuclattint", attraction_block<sd::dxadxcnuclattint>(), A, attraction_first<gr::dxcnuclattint>()},
      {"dxbdxcnuclattint", attraction_block<sd::dxbdxcnuclattint>(), B, attraction_first<gr::dxcnuclattint>()},
      {"dxcdxcnuclattint", attraction_block<sd::dxcdxcnuclattint>(), C, attraction_first<gr::dxcnuclattint>()},
      {"dxbdxanuclattint", attraction_block<sd::dxbdxanuclattint>(), B, attraction_first<gr::dxanuclattint>()},
      {"dxcdxanuclattint", attraction_block<sd::dxcdxanuclattint>(), C, attraction_first<gr::dxanuclattint>()},
      {"dxcdxbnuclattint", attraction_block<sd::dxcdxbnuclattint>(), C, attraction_first<gr::dxbnuclattint>()},
  };
  return all;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing parameter would print as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

double largest(const sd::Block& b) {
  double s = 0.0;
  for (double x : b) s = std::max(s, std::fabs(x));
  return s;
}

}  // namespace

class PrimitiveBlocks : public ::testing::TestWithParam<Case> {};

// out(i,.) = d/dX_i of the first-derivative routine, X the outer centre:
// central differences with a step of 1e-5 angstrom, over all s..f powers on
// both primitives (f-f reaches Boys order 8 in the raised attraction terms).
TEST_P(PrimitiveBlocks, MatchDifferencesOfTheFirstDerivative) {
  const Case& c = GetParam();
  constexpr double h = 1e-5;
  const std::vector<Lmn> powers = powers_up_to_f();
  for (const Lmn& la : powers)
    for (const Lmn& lb : powers) {
      const sd::Block block = c.block(kA, kB, kC, la, lb);
      sd::Block fd;
      for (int i = 0; i < 3; ++i) {
        // Indexed by the sign of the step, the centre and the coordinate. Both copies are reset
        // for each i, so only one coordinate of one centre is displaced at a time.
        double centres[2][3][3];
        for (int s = 0; s < 2; ++s) {
          for (int k = 0; k < 3; ++k) {
            centres[s][A][k] = kA[k];
            centres[s][B][k] = kB[k];
            centres[s][C][k] = kC[k];
          }
          centres[s][c.outer][i] += s == 0 ? h : -h;
        }
        const gr::Triple plus = c.inner(centres[0][A], centres[0][B], centres[0][C], la, lb);
        const gr::Triple minus = c.inner(centres[1][A], centres[1][B], centres[1][C], la, lb);
        // i is the coordinate moved and j the component of the inner derivative, so one pass over
        // i fills every third element: i = 1 sets 1, 4 and 7.
        for (int j = 0; j < 3; ++j) fd[i + 3 * j] = (plus[j] - minus[j]) / (2.0 * h);
      }
      const double scale = std::max(largest(block), largest(fd));
      // If both sides were 0 the comparison below would pass without testing anything, so a
      // nonzero block is demanded for each pair of powers.
      ASSERT_GT(scale, 0.0);
      for (int k = 0; k < 9; ++k)
        ASSERT_NEAR(block[k], fd[k], 1e-7 * scale)
            << c.name << " lmnA " << la[0] << la[1] << la[2] << " lmnB " << lb[0] << lb[1] << lb[2] << " k " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(AllBlocks, PrimitiveBlocks, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PrimitiveSecondDerivatives, TransposedVariantsAreExactTransposes) {
  const Lmn la = {2, 0, 1}, lb = {0, 1, 1};
  // For i = 0, j = 2, element 6 of x must equal element 2 of y. Equality is exact, so a variant
  // computed on a path of its own with other rounding could fail.
  const auto transposed = [](const sd::Block& x, const sd::Block& y) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(x[i + 3 * j], y[j + 3 * i]);
  };
  transposed(sd::dxbdxaoverlapint(kA, ka, la.data(), kB, kb, lb.data()),
             sd::dxadxboverlapint(kA, ka, la.data(), kB, kb, lb.data()));
  transposed(sd::dxbdxakineeneint(kA, ka, la.data(), kB, kb, lb.data()),
             sd::dxadxbkineeneint(kA, ka, la.data(), kB, kb, lb.data()));
  transposed(sd::dxbdxanuclattint(kA, ka, la.data(), kB, kb, lb.data(), kC),
             sd::dxadxbnuclattint(kA, ka, la.data(), kB, kb, lb.data(), kC));
  transposed(sd::dxcdxanuclattint(kA, ka, la.data(), kB, kb, lb.data(), kC),
             sd::dxadxcnuclattint(kA, ka, la.data(), kB, kb, lb.data(), kC));
  transposed(sd::dxcdxbnuclattint(kA, ka, la.data(), kB, kb, lb.data(), kC),
             sd::dxbdxcnuclattint(kA, ka, la.data(), kB, kb, lb.data(), kC));
}

// Moving every centre together changes nothing: the blocks of all centre
// pairs add up to 0, for every pair of powers.
TEST(PrimitiveSecondDerivatives, TranslationalSumRules) {
  const std::vector<Lmn> powers = powers_up_to_f();
  for (const Lmn& la : powers)
    for (const Lmn& lb : powers) {
      // The blocks cancel, so the largest of them, not the sum, sets the scale. ASSERT_NEAR
      // returns from this lambda only: after a failure the other groups and powers are still
      // checked.
      const auto check = [&](const std::vector<sd::Block>& blocks, const char* what) {
        double scale = 0.0;
        for (const sd::Block& b : blocks) scale = std::max(scale, largest(b));
        for (int k = 0; k < 9; ++k) {
          double sum = 0.0;
          for (const sd::Block& b : blocks) sum += b[k];
          ASSERT_NEAR(sum, 0.0, 1e-10 * scale) << what << " lmnA " << la[0] << la[1] << la[2] << " lmnB " << lb[0]
                                               << lb[1] << lb[2] << " k " << k;
        }
      };
      const int32_t *a = la.data(), *b = lb.data();
      check({sd::dxadxaoverlapint(kA, ka, a, kB, kb, b), sd::dxadxboverlapint(kA, ka, a, kB, kb, b),
             sd::dxbdxaoverlapint(kA, ka, a, kB, kb, b), sd::dxbdxboverlapint(kA, ka, a, kB, kb, b)},
            "overlap");
      check({sd::dxadxakineeneint(kA, ka, a, kB, kb, b), sd::dxadxbkineeneint(kA, ka, a, kB, kb, b),
             sd::dxbdxakineeneint(kA, ka, a, kB, kb, b), sd::dxbdxbkineeneint(kA, ka, a, kB, kb, b)},
            "kinetic");
      // Three centres make nine ordered pairs. The sum needs those with C as well, since moving A
      // and B alone changes their distance from the nucleus.
      check({sd::dxadxanuclattint(kA, ka, a, kB, kb, b, kC), sd::dxadxbnuclattint(kA, ka, a, kB, kb, b, kC),
             sd::dxadxcnuclattint(kA, ka, a, kB, kb, b, kC), sd::dxbdxanuclattint(kA, ka, a, kB, kb, b, kC),
             sd::dxbdxbnuclattint(kA, ka, a, kB, kb, b, kC), sd::dxbdxcnuclattint(kA, ka, a, kB, kb, b, kC),
             sd::dxcdxanuclattint(kA, ka, a, kB, kb, b, kC), sd::dxcdxbnuclattint(kA, ka, a, kB, kb, b, kC),
             sd::dxcdxcnuclattint(kA, ka, a, kB, kb, b, kC)},
            "attraction");
    }
}

TEST(PrimitiveSecondDerivatives, OneDirectionTableExample) {
  double d2G[8];
  sd::makedddcdcgitb(1, 2, 0.5, -0.5, 1.7, 0.25, d2G);
  // Expanding (x + 0.5)(x - 0.5)^2 gives coefficient -0.5 for x^2 and 1 for x^3. They multiply
  // PC^2 at order 2 and -PC^3 at order 3, whose second derivatives are 2 and -6 PC. With PC = 0.25
  // that makes 2(-0.5) = -1 and -6(0.25) = -1.5. Lower powers of PC vanish, and with them every
  // term in which p would appear.
  const double expected[8] = {0, 0, -1, -1.5, 0, 0, 0, 0};
  for (int v = 0; v < 8; ++v) EXPECT_NEAR(d2G[v], expected[v], 1e-15) << v;
}

// The tabulated path for powers 0..3 against the term-by-term sum of
// dddcdcgiru, and powers of 4 announcing the slow path and summing.
TEST(PrimitiveSecondDerivatives, TablesEqualTheTermSum) {
  const double PA = 0.37, PB = -0.61, p = 1.9, PC = -0.44;
  // A term belongs to order i - 2r - u, which runs from 0 to l1 + l2. The largest in this test is
  // 4 + 3 = 7, the last of the eight entries.
  const auto term_sum = [&](int32_t l1, int32_t l2, double* out) {
    for (int v = 0; v < 8; ++v) out[v] = 0.0;
    for (int32_t i = 0; i <= l1 + l2; ++i)
      for (int32_t r = 0; r <= i / 2; ++r)
        for (int32_t u = 0; u <= (i - 2 * r) / 2; ++u)
          if (i - 2 * r - u < 8) out[i - 2 * r - u] += sd::dddcdcgiru(i, r, u, l1, l2, PA, PB, p, PC);
  };
  for (int32_t l1 = 0; l1 <= 4; ++l1)
    for (int32_t l2 = 0; l2 <= 3; ++l2) {
      double table[8], sum[8];
      ::testing::internal::CaptureStdout();
      sd::makedddcdcgitb(l1, l2, PA, PB, p, PC, table);
      const std::string printed = ::testing::internal::GetCapturedStdout();
      EXPECT_EQ(printed, l1 == 4 ? " Slow in makedddcdcGiTb. Please implement for l>=4.\n" : "");
      term_sum(l1, l2, sum);
      double scale = 0.0;
      for (double x : sum) scale = std::max(scale, std::fabs(x));
      for (int v = 0; v < 8; ++v) EXPECT_NEAR(table[v], sum[v], 1e-14 * scale) << l1 << "," << l2 << " order " << v;
      // Two derivatives in C use up two powers of PC, so a term survives only if i - 2r - 2u is at
      // least 2, and its order i - 2r - u is then at least 2 as well.
      EXPECT_EQ(table[0], 0.0);
      EXPECT_EQ(table[1], 0.0);
    }
}

// G2(ij, nu) is d/dC_j of the first-derivative product table dG(i, nu).
TEST(PrimitiveSecondDerivatives, ProductTableMatchesDifferences) {
  const int32_t la[3] = {2, 1, 0}, lb[3] = {1, 0, 2};
  const double PA[3] = {0.21, -0.35, 0.12}, PB[3] = {-0.4, 0.3, 0.25}, PC0[3] = {0.33, -0.27, 0.51};
  const double p = 2.2, h = 1e-5;
  // Nine direction pairs times eight orders, with the pair index running fastest. The
  // first-derivative tables below hold three directions times eight orders.
  double G2[72];
  sd::makedddcdcgggnutb(la, lb, PA, PB, p, PC0, G2);
  double scale = 0.0;
  for (double x : G2) scale = std::max(scale, std::fabs(x));
  for (int j = 0; j < 3; ++j) {
    double PCp[3] = {PC0[0], PC0[1], PC0[2]}, PCm[3] = {PC0[0], PC0[1], PC0[2]};
    // PC is P minus C, so a step of +h in C lowers it. PA, PB and p do not depend on C and stay
    // fixed.
    PCp[j] -= h;  // C moves by +h
    PCm[j] += h;
    double dGp[24], dGm[24];
    gr::makeddcgggnutb(la, lb, PA, PB, p, PCp, dGp);
    gr::makeddcgggnutb(la, lb, PA, PB, p, PCm, dGm);
    for (int v = 0; v < 8; ++v)
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(G2[i + 3 * j + 9 * v], (dGp[i + 3 * v] - dGm[i + 3 * v]) / (2 * h), 1e-8 * scale)
            << i << "," << j << " order " << v;
  }
}

// Two s primitives: (2 pi/p) e^-mu (4p^2 PC_i PC_j F_2(T) - delta_ij 2p F_1(T)).
TEST(PrimitiveSecondDerivatives, NucleusBlockOfTwoSPrimitives) {
  const int32_t s[3] = {0, 0, 0};
  const sd::Block cc = sd::dxcdxcnuclattint(kA, ka, s, kB, kb, s, kC);
  const double p = ka + kb, mu = ka * kb * integrals::squared_distance(kA, kB) / p;
  double PC[3], F[16];
  // P, the exponent-weighted mean of the two centres, is where the product of the two Gaussians is
  // centred; e^-mu is the constant factor left over from that product.
  for (int k = 0; k < 3; ++k) PC[k] = (ka * kA[k] + kb * kB[k]) / p - kC[k];
  // Order 2 is the highest needed: the attraction of two s primitives starts from F_0, and each
  // derivative in C raises the order by at most 1.
  integrals::makefnutb(p * (PC[0] * PC[0] + PC[1] * PC[1] + PC[2] * PC[2]), 2, F);
  const double pre = 6.283185307179586 / p * std::exp(-mu);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(cc[i + 3 * j], pre * (4 * p * p * PC[i] * PC[j] * F[2] - (i == j ? 2 * p * F[1] : 0.0)), 1e-14)
          << i << "," << j;
}

// The exported blocks add into out; the nucleus block of a pair beyond the
// exp(-500) cut adds nothing.
TEST(PrimitiveSecondDerivatives, CInterfaceAddsIntoOut) {
  const int32_t la[3] = {1, 0, 1}, lb[3] = {0, 2, 0};
  const double a = ka, b = kb;
  // Starting from 0, one call gives ref and two give exactly twice ref, because doubling a
  // floating-point number brings no rounding.
  double once[9] = {}, twice[9] = {};
  dxadxcnuclattint(kA, &a, la, kB, &b, lb, kC, once);
  dxadxcnuclattint(kA, &a, la, kB, &b, lb, kC, twice);
  dxadxcnuclattint(kA, &a, la, kB, &b, lb, kC, twice);
  const sd::Block ref = sd::dxadxcnuclattint(kA, a, la, kB, b, lb, kC);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(once[k], ref[k]);
    EXPECT_EQ(twice[k], 2.0 * ref[k]);
  }
  const double far[3] = {30.0, 0.0, 0.0};
  // Start values other than 0 reveal an overwrite with zeros, which a zeroed buffer would hide.
  double kept[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  dxcdxcnuclattint(kA, &a, la, far, &b, lb, kC, kept);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(kept[k], k + 1.0);
}

TEST(PrimitiveSecondDerivatives, PowersBeyondFStop) {
  // g has L = 2 + 1 + 1 = 4, one above f. It sits on B in the first call and on A in the second,
  // so the limit is tested on each primitive; the message lists L of A, then of B.
  const int32_t g[3] = {2, 1, 1}, s[3] = {0, 0, 0};
  EXPECT_STOPS(sd::dxadxanuclattint(kA, ka, s, kB, kb, g, kC), " Too high angular momentum in dXAdXANuclAttInt. L= 0 4");
  EXPECT_STOPS(sd::dxcdxcnuclattint(kA, ka, g, kB, kb, s, kC), " Too high angular momentum in dXCdXCNuclAttInt. L= 4 0");
}
