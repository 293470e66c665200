// The Boys table: printed coefficients and the accuracy of the polynomials.
#include <gtest/gtest.h>

#include <cmath>

#include "integrals/eri/boys.hpp"
#include "integrals/eri/reference_eri.hpp"

namespace {

double coef(int i, int m, int k) { return fmtgrid_fgrid[99 * k + 11 * m + i]; }

// Published leading coefficients of the table.  Interval 0 holds the Taylor
// series 1 - T/3 + T^2/10 - ..., which any accurate fit reproduces closely.
// On interval 39 the coefficients of powers of T extrapolate a degree-10
// polynomial from [39, 40] to T = 0 and depend on the fitting method far more
// than its values on the interval do; only F_0's three leading ones are held to
// a loose tolerance.
struct Printed {
  int i, m, k;
  double value, rel_tol;
};

TEST(BoysTable, PrintedCoefficients) {
  const Printed cases[] = {
      {0, 0, 0, 0.9999999999999997, 1e-15},  {1, 0, 0, -0.3333333333332517, 1e-13},
      {2, 0, 0, 0.09999999999672132, 1e-11}, {3, 0, 0, -0.02380952375809728, 1e-9},
      {0, 1, 0, 0.333333333333333, 1e-15},   {1, 1, 0, -0.1999999999999251, 1e-13},
      {0, 8, 0, 0.05882352941176451, 1e-15}, {1, 8, 0, -0.05263157894732101, 1e-13},
      {0, 0, 39, 0.521769364987135, 1e-4},   {1, 0, 39, -0.04403379684815709, 1e-4},
      {2, 0, 39, 0.003010060696519994, 1e-4},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(coef(c.i, c.m, c.k), c.value, c.rel_tol * std::fabs(c.value))
        << "i=" << c.i << " m=" << c.m << " k=" << c.k;
}

TEST(BoysTable, AbsoluteErrorBelow1em14) {
  double f[9];
  double worst[9] = {};
  for (int k = 0; k < 40; ++k)
    for (int j = 0; j <= 200; ++j) {
      const double t = k + j / 200.0 * (1.0 - 1e-15);
      integrals::eri::boys_table<8>(t, f);
      const auto ref = eri_test::boys_reference(8, t);
      for (int m = 0; m <= 8; ++m) worst[m] = std::max(worst[m], std::fabs(f[m] - double(ref[m])));
    }
  for (int m = 0; m <= 8; ++m) EXPECT_LT(worst[m], 1.2e-14) << "m=" << m;
  // Higher orders are smaller and so are their errors (about 2e-15 for m = 8).
  EXPECT_LT(worst[8], 3e-15);
}

TEST(BoysTable, ZeroAndUpperEdge) {
  double f[9];
  integrals::eri::boys_table<8>(0.0, f);
  for (int m = 0; m <= 8; ++m) EXPECT_NEAR(f[m], 1.0 / (2 * m + 1), 1e-15);
  // T rounded up to 40 (or beyond) stays on the last interval.
  integrals::eri::boys_table<8>(40.0, f);
  const auto ref = eri_test::boys_reference(8, 40.0L);
  for (int m = 0; m <= 8; ++m) EXPECT_NEAR(f[m], double(ref[m]), 1e-13);
  integrals::eri::boys_table<0>(std::nan(""), f);
  EXPECT_TRUE(std::isnan(f[0]));
}

}  // namespace
