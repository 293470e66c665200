// The primitive four-centre repulsion integral: published H2 values, the
// closed form of four s functions, permutational symmetry, and the derivative
// identity d/dA_x (a|.) = 2a (a+1_x|.) - l_x (a-1_x|.) by finite differences,
// which ties every angular momentum to the s integrals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"
#include "tests/integrals/h2_sto3g.hpp"
#include "tests/integrals/primitive_eri.hpp"

namespace in = integrals;

namespace {

constexpr double kPi = 3.141592653589793;

// An unnormalised Cartesian Gaussian: the powers multiply (x-A), (y-A) and (z-A) factors, and any
// norm or contraction coefficient is left to the caller.
struct Prim {
  std::array<double, 3> centre;
  double exponent;
  std::array<int32_t, 3> powers;
};

double eri(const Prim& a, const Prim& b, const Prim& c, const Prim& d) {
  return test_eri::primitive(a.centre.data(), a.exponent, a.powers.data(), b.centre.data(), b.exponent,
                             b.powers.data(), c.centre.data(), c.exponent, c.powers.data(), d.centre.data(),
                             d.exponent, d.powers.data());
}

// The total angular momenta are 5, 8 and 9. The second quartet puts its first two functions on one
// centre and gives the last two the same x, so vanishing pair distances are covered too. The
// derivative test raises one power, reaching 10, which must still fit the 16-element tables in
// test_eri::primitive.
const std::vector<std::array<Prim, 4>> kQuartets = {
    {{{{0.0, 0.0, 0.0}, 1.1, {1, 0, 0}},
      {{0.3, -0.4, 0.5}, 0.7, {0, 1, 0}},
      {{-0.6, 0.2, 0.1}, 0.9, {0, 0, 1}},
      {{0.2, 0.8, -0.3}, 1.4, {1, 1, 0}}}},
    {{{{0.1, 0.2, 0.3}, 0.6, {2, 0, 1}},
      {{0.1, 0.2, 0.3}, 1.2, {0, 1, 1}},
      {{0.5, -0.7, 0.0}, 0.8, {1, 0, 0}},
      {{0.5, 0.4, 0.9}, 0.5, {0, 0, 2}}}},
    {{{{-0.2, 0.0, 0.4}, 0.9, {3, 0, 0}},
      {{0.6, 0.1, -0.3}, 1.3, {0, 0, 0}},
      {{0.0, 0.0, 0.0}, 0.4, {0, 2, 1}},
      {{0.7, -0.5, 0.2}, 2.0, {1, 0, 2}}}},
};

}  // namespace

TEST(RepulsionPrimitive, TextbookHydrogenMolecule) {
  const auto g = h2::one_s();
  const int32_t s[3] = {0, 0, 0};
  const double* centre[2] = {h2::kA, h2::kB};
  // (ij|kl) over the contracted 1s functions on the atoms i, j, k, l (0 = A, 1 = B).
  const auto contracted = [&](int i, int j, int k, int l) {
    double sum = 0.0;
    // The contraction is expanded in full, so n primitives per function cost n^4 primitive
    // integrals. The coefficients multiply bare s Gaussians and must therefore already contain the
    // primitive norms.
    for (const auto& p : g)
      for (const auto& q : g)
        for (const auto& r : g)
          for (const auto& t : g)
            sum += p.coefficient * q.coefficient * r.coefficient * t.coefficient *
                   test_eri::primitive(centre[i], p.exponent, s, centre[j], q.exponent, s, centre[k], r.exponent, s,
                                       centre[l], t.exponent, s);
    return sum;
  };
  EXPECT_NEAR(contracted(0, 0, 0, 0), h2::k1111, 2e-7);
  EXPECT_NEAR(contracted(0, 0, 1, 1), h2::k1122, 2e-7);
  EXPECT_NEAR(contracted(1, 0, 0, 0), h2::k2111, 2e-7);
  EXPECT_NEAR(contracted(1, 0, 1, 0), h2::k2121, 2e-7);
}

TEST(RepulsionPrimitive, FourSFunctions) {
  const double A[3] = {0, 0, 0}, B[3] = {0.5, 0, 0}, C[3] = {0, 0.7, 0}, D[3] = {0.2, 0.3, -0.4};
  const int32_t s[3] = {0, 0, 0};
  const double a = 0.8, b = 1.3, c = 0.6, d = 2.2;
  const double p = a + b, q = c + d;
  double P[3], Q[3], PQ2 = 0.0;
  for (int k = 0; k < 3; ++k) {
    P[k] = (a * A[k] + b * B[k]) / p;
    Q[k] = (c * C[k] + d * D[k]) / q;
    PQ2 += (P[k] - Q[k]) * (P[k] - Q[k]);
  }
  // The squared distances are written out: |A-B|^2 = 0.5^2 = 0.25 and |C-D|^2 = 0.2^2 + 0.4^2 +
  // 0.4^2 = 0.36. Changing a centre means changing these numbers as well.
  const double X = a * b * 0.25 / p + c * d * (0.04 + 0.16 + 0.16) / q;
  const double T = p * q / (p + q) * PQ2;
  // This form of the zeroth Boys function divides by T, so the centres must keep P and Q apart;
  // here T is about 0.325.
  const double F0 = std::sqrt(kPi / T) / 2.0 * std::erf(std::sqrt(T));
  const double ref = 2.0 * kPi * kPi / (p * q) * std::sqrt(kPi / (p + q)) * std::exp(-X) * F0;
  EXPECT_NEAR(test_eri::primitive(A, a, s, B, b, s, C, c, s, D, d, s), ref, 1e-14 * ref);
}

TEST(RepulsionPrimitive, EightfoldSymmetry) {
  for (size_t n = 0; n < kQuartets.size(); ++n) {
    const auto& [a, b, c, d] = kQuartets[n];
    const double v = eri(a, b, c, d);
    // These seven orders and the base value make up the eight equivalent ones. The small absolute
    // term in the tolerance keeps the check meaningful if an integral is close to zero.
    for (double w : {eri(b, a, c, d), eri(a, b, d, c), eri(b, a, d, c), eri(c, d, a, b), eri(d, c, a, b),
                     eri(c, d, b, a), eri(d, c, b, a)})
      EXPECT_NEAR(w, v, 1e-12 * std::fabs(v) + 1e-15) << "quartet " << n;
  }
}

TEST(RepulsionPrimitive, CentreDerivativesMatchFiniteDifferences) {
  // The truncation error of the central difference scales as h^2 = 1e-8 and its rounding error as
  // about 1e-16/h = 1e-12, which suits the 1e-7 tolerance below.
  const double h = 1e-4;
  for (size_t n = 0; n < kQuartets.size(); ++n)
    for (int which = 0; which < 4; ++which)
      for (int k = 0; k < 3; ++k) {
        std::array<Prim, 4> q = kQuartets[n];
        // Captures q by reference, so it sees whatever was last written through g.
        const auto value = [&] { return eri(q[0], q[1], q[2], q[3]); };
        Prim& g = q[which];
        const Prim base = g;
        g.centre[k] = base.centre[k] + h;
        const double plus = value();
        g.centre[k] = base.centre[k] - h;
        const double minus = value();
        // The centre must be back at its base value before the powers change, since the analytic
        // side is evaluated at the undisplaced geometry.
        g = base;
        g.powers[k] = base.powers[k] + 1;
        const double up = value();
        g.powers[k] = base.powers[k] - 1;
        const double down = value();  // zero when the power drops below 0
        const double analytic = 2.0 * base.exponent * up - base.powers[k] * down;
        EXPECT_NEAR((plus - minus) / (2 * h), analytic, 1e-7 * (1.0 + std::fabs(analytic)))
            << "quartet " << n << " centre " << which << " direction " << k;
      }
}

TEST(RepulsionPrimitive, NegativePowerGivesZero) {
  auto q = kQuartets[0];
  // The total angular momentum is still 4 here, so the zero must come from the single negative
  // power and not from an empty sum.
  q[2].powers[1] = -1;
  EXPECT_EQ(eri(q[0], q[1], q[2], q[3]), 0.0);
}

TEST(RepulsionPrimitive, PairQuantitiesWithSharedCoordinate) {
  const double A[3] = {0.4, 0.1, 0.2}, B[3] = {0.4, -0.3, 0.9}, C[3] = {1.0, 0.5, 0.0}, D[3] = {-1.0, 0.5, 0.3};
  const in::PairQuantities r = in::makepqnew(A, 0.7, B, 1.9, C, 0.3, D, 0.6);
  // A and B share x, and C and D share y. The zeros are compared exactly, so a weighted mean that
  // rounds slightly away from the common coordinate would fail.
  EXPECT_EQ(r.PA[0], 0.0);
  EXPECT_EQ(r.PB[0], 0.0);
  EXPECT_EQ(r.QC[1], 0.0);
  EXPECT_EQ(r.QD[1], 0.0);
  const double Qx = (0.3 * 1.0 + 0.6 * -1.0) / 0.9;
  // PQ points from P to Q: here Qx = -1/3 and Px = 0.4, giving about -0.733. The opposite sign
  // would fail.
  EXPECT_EQ(r.PQ[0], Qx - 0.4);
  EXPECT_EQ(r.PQ[1], 0.5 - (0.7 * 0.1 + 1.9 * -0.3) / 2.6);
  double AB2, CD2;
  makeabcdsq(A, B, C, D, &AB2, &CD2);
  EXPECT_NEAR(AB2, 0.16 + 0.49, 1e-15);
  EXPECT_NEAR(CD2, 4.0 + 0.09, 1e-15);
}
