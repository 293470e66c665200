// Primitive one-electron integrals: published H2 values, quadrature oracles for
// every operator, hermiticity, translation, and the cutoff and power rules.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "integrals/gaussian_product.hpp"
#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"
#include "tests/integrals/h2_sto3g.hpp"
#include "tests/integrals/quadrature_oracle.hpp"

namespace in = integrals;
using oracle::I3;
using oracle::V3;

namespace {

constexpr double kPi = 3.141592653589793;

// Two primitives, each with centre, exponent and Cartesian powers, plus the point C that only the
// attraction integrals use.
struct PairCase {
  V3 A;
  double a;
  I3 lA;
  V3 B;
  double b;
  I3 lB;
  V3 C;  // attracting point
};

// Centres apart in all directions, shared coordinates, one centre, and powers up
// to a total of 7 (the limit of the attraction tables).
const std::vector<PairCase> kCases = {
    {{0.1, -0.2, 0.3}, 1.3, {0, 0, 0}, {0.7, 0.4, -0.5}, 0.8, {0, 0, 0}, {0.2, 0.9, -0.1}},
    {{0.1, -0.2, 0.3}, 1.3, {1, 0, 0}, {0.7, 0.4, -0.5}, 0.8, {0, 1, 0}, {-0.4, 0.3, 0.6}},
    {{0.0, 0.0, 0.0}, 0.5, {2, 0, 1}, {0.0, 0.9, 0.0}, 2.1, {0, 1, 1}, {0.3, 0.3, 0.3}},
    {{0.2, 0.2, 0.2}, 0.9, {1, 1, 1}, {0.2, 0.2, 0.2}, 0.6, {1, 0, 2}, {0.5, -0.2, 0.0}},
    {{-0.3, 0.5, 0.1}, 0.45, {3, 0, 0}, {0.6, -0.1, 0.4}, 1.7, {0, 2, 2}, {0.0, 0.0, 0.0}},
    {{0.5, -0.4, 0.0}, 2.5, {0, 0, 4}, {0.1, 0.3, 0.2}, 0.35, {1, 2, 0}, {0.6, -0.5, 0.2}},
};

// The floor takes over for small references, where a relative bound would ask for more than
// rounding allows: rel_tol(1e-5, 1e-12, 1e-15) returns 1e-15, not 1e-17.
double rel_tol(double value, double rel, double abs_floor) { return std::max(rel * std::fabs(value), abs_floor); }

}  // namespace

TEST(OneElectronPrimitives, TextbookHydrogenMolecule) {
  const auto g = h2::one_s();
  const int32_t s[3] = {0, 0, 0};
  double S12 = 0, T11 = 0, V11A = 0;
  for (const auto& p : g)
    for (const auto& q : g) {
      // The integral routines work on unnormalised primitives. The normalisation is already inside
      // the coefficients, so this product is the whole weight of the pair.
      const double w = p.coefficient * q.coefficient;
      S12 += w * in::overlapint(h2::kA, p.exponent, s, h2::kB, q.exponent, s);
      T11 += w * in::kineeneint(h2::kA, p.exponent, s, h2::kA, q.exponent, s);
      // nuclattint returns the positive integral of 1/r for a unit charge, so the attraction
      // energy is subtracted.
      V11A -= w * in::nuclattint(h2::kA, p.exponent, s, h2::kA, q.exponent, s, h2::kA);
    }
  EXPECT_NEAR(S12, h2::kS12, 2e-7);
  EXPECT_NEAR(T11, h2::kT11, 2e-7);
  EXPECT_NEAR(V11A, h2::kV11A, 2e-7);
}

TEST(OneElectronPrimitives, OverlapAndMomentsMatchQuadrature) {
  // Pairs an operator with the powers of x, y and z that the quadrature multiplies into its
  // integrand. For xy these are {1, 1, 0}.
  struct Op {
    in::Moment op;
    I3 k;
  };
  const Op ops[] = {{in::Moment::x, {1, 0, 0}},  {in::Moment::y, {0, 1, 0}},  {in::Moment::z, {0, 0, 1}},
                    {in::Moment::xx, {2, 0, 0}}, {in::Moment::yy, {0, 2, 0}}, {in::Moment::zz, {0, 0, 2}},
                    {in::Moment::xy, {1, 1, 0}}, {in::Moment::xz, {1, 0, 1}}, {in::Moment::yz, {0, 1, 1}}};
  for (size_t c = 0; c < kCases.size(); ++c) {
    const PairCase& k = kCases[c];
    const double S = in::overlapint(k.A.data(), k.a, k.lA.data(), k.B.data(), k.b, k.lB.data());
    const double S_ref = oracle::moment(k.A, k.a, k.lA, k.B, k.b, k.lB);
    EXPECT_NEAR(S, S_ref, rel_tol(S_ref, 1e-12, 1e-15)) << "case " << c;
    // Collects the quadrature values of xx, yy and zz, because r2 has no single set of powers and
    // is checked against their sum.
    double r2_ref = 0.0;
    for (const Op& o : ops) {
      const double v = in::moment_integral(o.op, k.A.data(), k.a, k.lA.data(), k.B.data(), k.b, k.lB.data());
      const double ref = oracle::moment(k.A, k.a, k.lA, k.B, k.b, k.lB, o.k);
      if (o.op == in::Moment::xx || o.op == in::Moment::yy || o.op == in::Moment::zz) r2_ref += ref;
      EXPECT_NEAR(v, ref, rel_tol(ref, 1e-12, 1e-14)) << "case " << c << " op " << static_cast<int>(o.op);
    }
    const double r2 = in::moment_integral(in::Moment::r2, k.A.data(), k.a, k.lA.data(), k.B.data(), k.b, k.lB.data());
    EXPECT_NEAR(r2, r2_ref, rel_tol(r2_ref, 1e-12, 1e-14)) << "case " << c;
  }
}

TEST(OneElectronPrimitives, AttractionMatchesQuadrature) {
  for (size_t c = 0; c < kCases.size(); ++c) {
    const PairCase& k = kCases[c];
    const double v = in::nuclattint(k.A.data(), k.a, k.lA.data(), k.B.data(), k.b, k.lB.data(), k.C.data());
    const double ref = oracle::attraction(k.A, k.a, k.lA, k.B, k.b, k.lB, k.C);
    EXPECT_NEAR(v, ref, rel_tol(ref, 1e-9, 1e-12)) << "case " << c;
    // The caller-supplied Boys table gives the same value.
    double F[8];
    // The table needs orders 0 to 7, one for each power up to the largest total in kCases, such as
    // 3 + 2 + 2 = 7. That makes eight entries, so a case with a higher total would need a larger
    // array here.
    in::makefnutb8(in::makeargu(k.A.data(), k.a, k.B.data(), k.b, k.C.data()), 7, F);
    // The comparison is exact, so both routes must use the same table values and the same
    // arithmetic.
    EXPECT_EQ(in::nuclattint_fast(k.A.data(), k.a, k.lA.data(), k.B.data(), k.b, k.lB.data(), k.C.data(), F), v);
  }
}

// -1/2 nabla^2 is Hermitian: swapping the primitives must not change the
// integral, although the formula differentiates only the second one.
TEST(OneElectronPrimitives, KineticIsHermitian) {
  for (size_t c = 0; c < kCases.size(); ++c) {
    const PairCase& k = kCases[c];
    const double ab = in::kineeneint(k.A.data(), k.a, k.lA.data(), k.B.data(), k.b, k.lB.data());
    // Swapping moves the powers as well as the centres. In the fifth case the differentiated
    // function changes from {0, 2, 2} to {3, 0, 0}, so different terms of the formula have to add
    // up to the same number.
    const double ba = in::kineeneint(k.B.data(), k.b, k.lB.data(), k.A.data(), k.a, k.lA.data());
    EXPECT_NEAR(ab, ba, rel_tol(ab, 1e-12, 1e-15)) << "case " << c;
  }
}

TEST(OneElectronPrimitives, TranslationLeavesIntegralsAndShiftsMoments) {
  const V3 t = {0.37, -1.21, 2.05};
  for (size_t c = 0; c < kCases.size(); ++c) {
    // This is a copy, because the centres are moved below while kCases is shared with the other
    // tests.
    PairCase k = kCases[c];
    const auto all = [](const PairCase& q) {
      const double S = in::overlapint(q.A.data(), q.a, q.lA.data(), q.B.data(), q.b, q.lB.data());
      // The order matters to the checks below: entries 0 to 2 are overlap, kinetic and attraction,
      // which must not change, and entries 3 to 5 are the x, y and z moments.
      return std::array<double, 6>{
          S, in::kineeneint(q.A.data(), q.a, q.lA.data(), q.B.data(), q.b, q.lB.data()),
          in::nuclattint(q.A.data(), q.a, q.lA.data(), q.B.data(), q.b, q.lB.data(), q.C.data()),
          in::moment_integral(in::Moment::x, q.A.data(), q.a, q.lA.data(), q.B.data(), q.b, q.lB.data()),
          in::moment_integral(in::Moment::y, q.A.data(), q.a, q.lA.data(), q.B.data(), q.b, q.lB.data()),
          in::moment_integral(in::Moment::z, q.A.data(), q.a, q.lA.data(), q.B.data(), q.b, q.lB.data())};
    };
    const auto before = all(k);
    for (int d = 0; d < 3; ++d) {
      k.A[d] += t[d];
      k.B[d] += t[d];
      // The attracting point has to move with the two centres. Otherwise its distance to the
      // charge distribution changes and so does the attraction integral.
      k.C[d] += t[d];
    }
    const auto after = all(k);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i], before[i], rel_tol(before[i], 1e-11, 1e-14)) << c << " " << i;
    // Moments are taken about the origin, so a shift by t adds t times the overlap: moving by 0.37
    // along x raises the x moment by 0.37 S. The tolerance follows the overlap because a moment
    // itself may be near zero.
    for (int d = 0; d < 3; ++d)
      EXPECT_NEAR(after[3 + d], before[3 + d] + t[d] * before[0], rel_tol(before[0], 1e-11, 1e-13)) << c << " " << d;
  }
}

TEST(OneElectronPrimitives, SharedCoordinateGivesExactProductCentre) {
  // A and B agree in x and z only. The weighted mean (aA + bB)/(a + b) need not round back to 0.3,
  // yet the exact value is required, so that PA and PB are true zeros for a shared coordinate.
  const double A[3] = {0.3, 1.1, -0.7}, B[3] = {0.3, -2.0, -0.7};
  const in::GaussianProduct g = in::gaussian_product(A, 0.37, B, 1.91);
  EXPECT_EQ(g.P[0], 0.3);
  EXPECT_EQ(g.PA[0], 0.0);
  EXPECT_EQ(g.PB[0], 0.0);
  EXPECT_EQ(g.P[2], -0.7);
  EXPECT_EQ(g.PA[2], 0.0);
  // In y the product centre is (0.37 * 1.1 - 1.91 * 2.0) / 2.28, about -1.50, which is 2.6 away
  // from A.
  EXPECT_NE(g.PA[1], 0.0);
}

TEST(OneElectronPrimitives, SameCentreSFunctions) {
  const double A[3] = {0.4, -0.3, 0.9};
  const int32_t s[3] = {0, 0, 0}, px[3] = {1, 0, 0};
  const double S = in::overlapint(A, 1.0, s, A, 1.0, s);
  // The closed form is (pi/(a+b))^(3/2), here with a + b = 2.
  EXPECT_NEAR(S, std::pow(kPi / 2.0, 1.5), 1e-15);
  // For two s functions on one centre the kinetic integral is 3ab/(a+b) times the overlap, which
  // gives 1.5 S for unit exponents.
  EXPECT_NEAR(in::kineeneint(A, 1.0, s, A, 1.0, s), 1.5 * S, 1e-15);
  // l' = 1 reaches S(l'-2), a negative power, which counts as 0.
  const double T = in::kineeneint(A, 1.0, px, A, 1.0, px);
  EXPECT_NEAR(T, 2.5 * in::overlapint(A, 1.0, px, A, 1.0, px), 1e-14);
  // At the product centre the Boys argument is 0 and F_nu = 1/(2nu+1).
  EXPECT_NEAR(in::nuclattint(A, 1.0, s, A, 1.0, s, A), 2.0 * kPi / 2.0, 1e-15);
  // The argument must be exactly 0 with unequal exponents too, which needs a product centre that
  // falls on A without rounding.
  EXPECT_EQ(in::makeargu(A, 1.0, A, 2.0, A), 0.0);
}

TEST(OneElectronPrimitives, NegativePowersGiveZero) {
  const double A[3] = {0, 0, 0}, B[3] = {0.5, 0, 0};
  const int32_t s[3] = {0, 0, 0}, neg[3] = {0, -1, 0};
  // The negative power is tried on the first and then on the second function, since either one
  // alone must make the integral zero.
  EXPECT_EQ(in::overlapint(A, 1.0, neg, B, 1.0, s), 0.0);
  EXPECT_EQ(in::overlapint(A, 1.0, s, B, 1.0, neg), 0.0);
  EXPECT_EQ(in::kineeneint(A, 1.0, s, B, 1.0, neg), 0.0);
}

// X = ab|A-B|^2/(a+b): exactly 500 is still integrated, just above it is zero.
TEST(OneElectronPrimitives, ProductExponentCutoff) {
  // The p_z function lies 30 away from A in z, and the product centre is (3, 4, 15). None of the
  // integrals below therefore vanishes by symmetry, and a zero can only come from the cutoff.
  const int32_t s[3] = {0, 0, 0}, pz[3] = {0, 0, 1};
  const double A[3] = {0, 0, 0};
  const double at[3] = {6.0, 8.0, 30.0};  // a = b = 1: X = |A-B|^2 / 2 = 500
  // One step above 30 raises the squared distance by about 2.1e-13. Doubles near 1000 are 1.1e-13
  // apart, so X really ends up above 500.
  const double above[3] = {6.0, 8.0, std::nextafter(30.0, 31.0)};
  const auto every = [&](const double* B) {
    std::vector<double> v;
    v.push_back(in::overlapint(A, 1.0, s, B, 1.0, pz));
    v.push_back(in::kineeneint(A, 1.0, s, B, 1.0, pz));
    v.push_back(in::nuclattint(A, 1.0, s, B, 1.0, pz, A));
    for (in::Moment m : {in::Moment::x, in::Moment::z, in::Moment::zz, in::Moment::xz, in::Moment::r2})
      v.push_back(in::moment_integral(m, A, 1.0, s, B, 1.0, pz));
    return v;
  };
  // exp(-500) is about 7e-218, still far above the smallest normal double, so a nonzero result can
  // be expected at the limit.
  for (double x : every(at)) EXPECT_NE(x, 0.0);
  for (double x : every(above)) EXPECT_EQ(x, 0.0);
}

TEST(OneElectronPrimitives, ScreeningFlag) {
  const double A[3] = {0, 0, 0}, B[3] = {0, 3.0, 4.0};  // |A-B|^2 = 25
  // ab|A-B|^2/(a+b) = 2*3*25/5 = 30
  EXPECT_EQ(in::overlap01(30.0, A, 2.0, B, 3.0), 1);
  EXPECT_EQ(in::overlap01(29.999, A, 2.0, B, 3.0), 0);
  // Coincident centres give 0, and 0 <= 0 keeps the pair: the bound is inclusive.
  EXPECT_EQ(in::overlap01(0.0, A, 2.0, A, 3.0), 1);
  // The exponent is never negative, so a negative cutoff drops even a pair on one centre.
  EXPECT_EQ(in::overlap01(-1.0, A, 2.0, A, 3.0), 0);
  // Comparisons with NaN are false. The result 1 means a pair is dropped only when its exponent is
  // found to exceed the cutoff, not whenever the test for being within it fails.
  EXPECT_EQ(in::overlap01(std::nan(""), A, 2.0, B, 3.0), 1);
}

TEST(OneElectronPrimitives, Powerfunc) {
  const double x = 1.7;
  const int32_t zero = 0, neg = -3, three = 3;
  EXPECT_EQ(powerfunc(&x, &zero), 1.0);
  // A negative power gives 1, not the reciprocal, which would be about 0.204 for 1.7^-3. Callers
  // cannot use this function to divide.
  EXPECT_EQ(powerfunc(&x, &neg), 1.0);
  EXPECT_EQ(powerfunc(&x, &three), x * x * x);
}

// The exported one-line variants: which power of the second primitive each
// raises, and which coordinate of B each multiplies by.
TEST(OneElectronPrimitives, ExportedVariants) {
  using Fn = void (*)(const double*, const double*, const int32_t*, const double*, const double*,
                      const int32_t*, double*);
  // Describes what each variant should equal: the overlap with dl, dm and dn added to the second
  // primitive's powers, times one coordinate of B if one is named.
  struct Variant {
    const char* name;
    Fn fn;
    int dl, dm, dn;
    int coordinate;  // -1: none; 0..2: times B_x, B_y, B_z
  };
  const Variant variants[] = {
      {"xmxbint", xmxbint, 1, 0, 0, -1},     {"xmxb2int", xmxb2int, 2, 0, 0, -1},
      {"xbint", xbint, 0, 0, 0, 0},          {"ymybint", ymybint, 0, 1, 0, -1},
      {"ymyb2int", ymyb2int, 0, 2, 0, -1},   {"ybint", ybint, 0, 0, 0, 1},
      {"zmzbint", zmzbint, 0, 0, 1, -1},     {"zmzb2int", zmzb2int, 0, 0, 2, -1},
      {"zbint", zbint, 0, 0, 0, 2},          {"xmxbymybint", xmxbymybint, 1, 1, 0, -1},
      {"xmxbzmzbint", xmxbzmzbint, 1, 0, 1, -1}, {"ymybzmzbint", ymybzmzbint, 0, 1, 1, -1},
  };
  // B = (0.7, 0.4, -0.5) has three different nonzero coordinates, so a variant that multiplies by
  // the wrong one fails.
  const PairCase& k = kCases[1];
  for (const Variant& v : variants) {
    double out = 0.0;
    v.fn(k.A.data(), &k.a, k.lA.data(), k.B.data(), &k.b, k.lB.data(), &out);
    // Multiplying by x - B_x is the same as raising the x power of the second primitive by one, so
    // xmxbint turns {0, 1, 0} into {1, 1, 0}.
    const I3 raised = {k.lB[0] + v.dl, k.lB[1] + v.dm, k.lB[2] + v.dn};
    double ref = oracle::moment(k.A, k.a, k.lA, k.B, k.b, raised);
    if (v.coordinate >= 0) ref *= k.B[v.coordinate];
    EXPECT_NEAR(out, ref, rel_tol(ref, 1e-12, 1e-15)) << v.name;
  }
  // The moment entry points of the interface are the same integrals.
  double x = 0, xx = 0;
  xint(k.A.data(), &k.a, k.lA.data(), k.B.data(), &k.b, k.lB.data(), &x);
  xxint(k.A.data(), &k.a, k.lA.data(), k.B.data(), &k.b, k.lB.data(), &xx);
  EXPECT_NEAR(x, oracle::moment(k.A, k.a, k.lA, k.B, k.b, k.lB, {1, 0, 0}), 1e-13);
  EXPECT_NEAR(xx, oracle::moment(k.A, k.a, k.lA, k.B, k.b, k.lB, {2, 0, 0}), 1e-13);
}
