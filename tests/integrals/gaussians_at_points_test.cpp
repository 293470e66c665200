// Gaussians at points: derivatives against central finite differences for every
// angular function, normalisation by quadrature, and the cutoff and error rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "integrals/gaussians_at_points.hpp"
#include "integrals/integrals.h"
#include "support/expect_stop.h"

namespace in = integrals;

namespace {

// An (l, m) pair as the point routines take it. Besides -l..l, m also takes codes from 10 upwards,
// so it must not be checked against |m| <= l.
struct Label {
  int32_t l, m;
};
// These are 20 labels that pgf accepts. The tests below loop over them, so a new entry must also
// be normalised, and one that has a family member changes the count of 17.
const Label kLabels[] = {{0, 0},  {1, 1},  {1, -1}, {1, 0},  {2, -2}, {2, -1}, {2, 0},
                         {2, 1},  {2, 2},  {2, 10}, {3, -3}, {3, -2}, {3, -1}, {3, 0},
                         {3, 1},  {3, 2},  {3, 3},  {3, 10}, {3, 11}, {3, 12}};

const double kA[3] = {0.3, -0.2, 0.5};
// Relative to kA the point sits at (0.41, 0.32, -0.83). No component is zero or repeated, so a
// swapped axis or a lost sign shows up in the derivatives.
const double kPoint[3] = {0.71, 0.12, -0.33};
constexpr double kExponent = 0.85;
// The central difference errs by about kH^2 = 1e-10 from truncation and 1e-16 / 1e-5 = 1e-11 from
// rounding, both below the 1e-8 tolerance. A much smaller step would let rounding dominate.
constexpr double kH = 1e-5;

}  // namespace

TEST(GaussiansAtPoints, GradientAndSecondDerivativesMatchFiniteDifferences) {
  for (const Label& L : kLabels) {
    double value, grad[3], d2[9];
    in::pgfgrad(L.l, L.m, kExponent, kA, kPoint, value, grad);
    in::djdipgf(L.l, L.m, kExponent, kA, kPoint, d2);
    for (int j = 0; j < 3; ++j) {
      double rp[3] = {kPoint[0], kPoint[1], kPoint[2]}, rm[3] = {kPoint[0], kPoint[1], kPoint[2]};
      rp[j] += kH;
      rm[j] -= kH;
      const double fd = (in::pgf(L.l, L.m, kExponent, kA, rp) - in::pgf(L.l, L.m, kExponent, kA, rm)) / (2 * kH);
      EXPECT_NEAR(grad[j], fd, 1e-8) << L.l << "," << L.m << " d/dx" << j;
      double gp[3], gm[3];
      in::gradpgf(L.l, L.m, kExponent, kA, rp, gp);
      in::gradpgf(L.l, L.m, kExponent, kA, rm, gm);
      for (int i = 0; i < 3; ++i) {
        // Differencing the analytic gradient divides by the step only once. A second difference of
        // the value would divide rounding by kH^2 and leave errors near 1e-6. Index i is the
        // gradient component and j the direction of the step.
        EXPECT_NEAR(d2[i + 3 * j], (gp[i] - gm[i]) / (2 * kH), 1e-8) << L.l << "," << L.m << " " << i << j;
        EXPECT_EQ(d2[i + 3 * j], d2[j + 3 * i]);
      }
    }
  }
}

TEST(GaussiansAtPoints, FamilyIsTheUnnormalisedValueAndGradient) {
  int members = 0;
  for (const Label& L : kLabels) {
    const in::PgfgradFn fn = in::pgfgrad_member(L.l, L.m);
    // pgfgrad does evaluate these l = 3 labels, but the family lookup has no function for them and
    // reports that with a null pointer.
    if (L.l == 3 && L.m >= 10) {
      EXPECT_EQ(fn, nullptr);
      continue;
    }
    ASSERT_NE(fn, nullptr);
    ++members;
    // A family member writes four numbers: the value first, then the x, y and z derivatives, none
    // of them multiplied by the normalisation.
    double out[4], value, grad[3];
    fn(kExponent, kA, kPoint, out);
    in::pgfgrad(L.l, L.m, kExponent, kA, kPoint, value, grad);
    const double N = in::pgf_normalisation(L.l, L.m, kExponent);
    EXPECT_NEAR(N * out[0], value, 1e-15);
    EXPECT_EQ(value, in::pgf(L.l, L.m, kExponent, kA, kPoint));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(N * out[1 + i], grad[i], 1e-14);
  }
  // 20 labels less the three with l = 3 and m >= 10.
  EXPECT_EQ(members, 17);
}

// Trapezoidal rule on a cubic grid, exact to rounding for these smooth,
// rapidly decaying integrands.
TEST(GaussiansAtPoints, NormalisedInSquare) {
  const double a = 1.3, A[3] = {0.0, 0.0, 0.0};
  const double h = 0.12;
  // Even at the grid corner a r^2 = 1.3 * 3 * 4.8^2 = 89.9, so the cutoff at 100 removes no point
  // from the sum.
  const int n = 40;  // points -n..n per direction, out to 4.8 where a r^2 > 29
  for (const Label& L : kLabels) {
    double sum = 0.0;
    for (int i = -n; i <= n; ++i)
      for (int j = -n; j <= n; ++j)
        for (int k = -n; k <= n; ++k) {
          const double r[3] = {i * h, j * h, k * h};
          const double v = in::pgf(L.l, L.m, a, A, r);
          sum += v * v;
        }
    EXPECT_NEAR(sum * h * h * h, 1.0, 1e-10) << L.l << "," << L.m;
  }
}

TEST(GaussiansAtPoints, ValuesAtTheCentre) {
  const double a = 0.9;
  EXPECT_NEAR(in::pgf(0, 0, a, kA, kA), std::pow(2.0 * a / 3.141592653589793, 0.75), 1e-15);
  for (const Label& L : kLabels)
    if (L.l > 0 && !(L.l == 2 && L.m == 10)) {
      EXPECT_EQ(in::pgf(L.l, L.m, a, kA, kA), 0.0) << L.l << "," << L.m;
    }
  double out[4];
  // The unnormalised function behaves as x exp(-a r^2): at the centre it is 0 and its gradient is
  // (1, 0, 0).
  in::pgfgrad_1p1(a, kA, kA, out);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 1.0);
  EXPECT_EQ(out[2], 0.0);
  EXPECT_EQ(out[3], 0.0);
  double d2[9];
  in::djdipgf(0, 0, a, kA, kA, d2);
  const double N = in::pgf_normalisation(0, 0, a);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d2[i + 3 * j], i == j ? -2.0 * a * N : 0.0);
}

// a |r-A|^2 = 100 exactly is evaluated; beyond it every routine gives zeros,
// even for labels it would otherwise refuse.
TEST(GaussiansAtPoints, Cutoff) {
  const double A[3] = {0, 0, 0}, at[3] = {6.0, 8.0, 0.0};  // a = 1: a r^2 = 100
  // One step above 8 raises the square by about 2.8e-14. Doubles near 100 are 1.4e-14 apart, so
  // the increase survives the sum and the distance really exceeds the cutoff.
  const double beyond[3] = {6.0, std::nextafter(8.0, 9.0), 0.0};
  EXPECT_NE(in::pgf(0, 0, 1.0, A, at), 0.0);
  // Starting from 1 shows that the routines write the zeros themselves and do not merely return
  // early.
  double out[4] = {1, 1, 1, 1}, value = 1, grad[3] = {1, 1, 1}, d2[9];
  in::pgfgrad_2m2(1.0, A, beyond, out);
  for (double v : out) EXPECT_EQ(v, 0.0);
  in::pgfgrad(3, 3, 1.0, A, beyond, value, grad);
  EXPECT_EQ(value, 0.0);
  for (double v : grad) EXPECT_EQ(v, 0.0);
  in::djdipgf(1, 1, 1.0, A, beyond, d2);
  for (double v : d2) EXPECT_EQ(v, 0.0);
  // Label (4, 0) stops the program at a nearer point, so a plain 0 here means the distance is
  // tested before the label.
  EXPECT_EQ(in::pgf(4, 0, 1.0, A, beyond), 0.0);
  in::djdipgf(7, 7, 1.0, A, beyond, d2);
  EXPECT_EQ(in::pgf(3, 10, 1.0, A, kPoint) != 0.0, true);
}

TEST(GaussiansAtPoints, UnknownLabelsStop) {
  double g[3], d2[9], v;
  // With exponent 1, a r^2 is about 0.96 at kPoint, so the cutoff does not hide the label check.
  EXPECT_STOPS(in::pgf(4, 0, 1.0, kA, kPoint), "l exceed in subr_pgf. l = 4");
  EXPECT_STOPS(in::pgf(-1, 0, 1.0, kA, kPoint), "l exceed in subr_pgf. l = -1");
  EXPECT_STOPS(in::pgf(2, 11, 1.0, kA, kPoint), "m exceed in subr_pgf. (l,m)= 2 11");
  EXPECT_STOPS(in::pgfgrad(3, 13, 1.0, kA, kPoint, v, g), "m exceed in subr_pgf. (l,m)= 3 13");
  EXPECT_STOPS(in::gradpgf(5, 0, 1.0, kA, kPoint, g), "l exceed in subr_pgf. l = 5");
  EXPECT_STOPS(in::djdipgf(1, 2, 1.0, kA, kPoint, d2), "(l,m) exceed in subr_djdiPgf. (l,m)= 1 2");
  EXPECT_STOPS(in::djdipgf(4, 0, 1.0, kA, kPoint, d2), "(l,m) exceed in subr_djdiPgf. (l,m)= 4 0");
}
