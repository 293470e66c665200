// Rys nodes and weights: the moment conditions against an independent Boys
// function, the published values, the order of the nodes and the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "integrals/eri/eri.h"
#include "integrals/eri/rysquad.hpp"
#include "integrals/eri/reference_eri.hpp"
#include "support/expect_stop.h"

namespace {

using integrals::eri::rysquad;

// bound is the X from which the asymptotic form is taken. b1 is where the evenly spaced intervals
// end for n >= 8, and is zero for smaller n.
struct Band {
  double bound, b1;
};
// Indexed directly by n, so entry 0 is a filler. These values mirror the limits inside rysquad: if
// those move, the edge and continuity tests no longer probe the real switches.
const Band kBand[14] = {{0, 0},   {34.5, 0}, {42, 0}, {48, 0}, {54, 0}, {57, 0}, {65, 0},
                        {70, 0},  {79, 40},  {79, 40}, {84, 45}, {89, 50}, {94, 55}, {99, 60}};

// X values for n: a fine grid up to bound + 10 plus every interval edge and
// its neighbours.
std::vector<double> grid_for(int n) {
  // Errors of a piecewise fit tend to show at interval ends, which the even steps of 0.0917 would
  // mostly miss, so the edges are added explicitly. Points come out unsorted and may repeat.
  std::vector<double> xs;
  const double top = kBand[n].bound + 10.0;
  for (double x = 0.0; x <= top; x += 0.0917) xs.push_back(x);
  std::vector<double> edges;
  const double width = n == 1 ? 3.0 : (n <= 5 ? 3.0 : 5.0);
  // For n = 1 the edges run 1.5, 4.5, ... 34.5, ending on the bound.
  const double start = n == 1 ? 1.5 : 0.0;
  const double last = n >= 8 ? kBand[n].b1 : kBand[n].bound;
  for (double e = start; e <= last; e += width) edges.push_back(e);
  if (n >= 8) {
    const double b1 = kBand[n].b1;
    // The intervals widen past b1, and the last edge equals the bound: for n = 8, 40 + 39 = 79.
    for (double e : {b1 + 7.5, b1 + 15.0, b1 + 27.0, b1 + 39.0}) edges.push_back(e);
  }
  edges.push_back(kBand[n].bound);
  for (double e : edges)
    for (double d : {-1e-9, 0.0, 1e-9}) {
      // Drops the point just below zero, because a negative X makes rysquad stop.
      if (e + d >= 0.0) xs.push_back(e + d);
    }
  return xs;
}

// An n-point rule has 2n unknowns, and the 2n conditions sum_i w_i t_i^k = F_k(X) for k < 2n fix
// them. Here t is the squared node, so its powers step through the Boys orders directly. Only the
// worst error per n is reported, with its X.
TEST(Rysquad, MomentsMatchBoysFunction) {
  double t[13], w[13];
  for (int n = 1; n <= 13; ++n) {
    double worst = 0.0, worst_x = 0.0;
    for (double x : grid_for(n)) {
      rysquad(x, t, w, n);
      const auto f = eri_test::boys_reference(2 * n - 1, x);
      long double tk[13];
      for (int i = 0; i < n; ++i) tk[i] = 1.0L;
      for (int k = 0; k < 2 * n; ++k) {
        long double s = 0.0L;
        for (int i = 0; i < n; ++i) s += (long double)w[i] * tk[i];
        // Powers are raised after the sum, so k = 0 tests the plain sum of the weights against
        // F_0.
        for (int i = 0; i < n; ++i) tk[i] *= t[i];
        // F_k is positive for every X, so the relative error is well defined even where the high
        // orders are tiny.
        const double rel = double(std::fabs(s - f[k]) / f[k]);
        if (rel > worst) worst = rel, worst_x = x;
      }
    }
    EXPECT_LT(worst, 2e-12) << "n=" << n << " worst at X=" << worst_x;
  }
}

// Callers may rely on the largest node coming first; the strict comparison also rules out repeated
// nodes.
TEST(Rysquad, NodesDescendInUnitIntervalWeightsPositive) {
  double t[13], w[13];
  for (int n = 1; n <= 13; ++n)
    for (double x : grid_for(n)) {
      rysquad(x, t, w, n);
      for (int i = 0; i < n; ++i) {
        ASSERT_GT(t[i], 0.0) << n << " " << x;
        ASSERT_LT(t[i], 1.0) << n << " " << x;
        ASSERT_GT(w[i], 0.0) << n << " " << x;
        if (i > 0) {
          ASSERT_LT(t[i], t[i - 1]) << n << " " << x;
        }
      }
    }
}

TEST(Rysquad, PublishedValues) {
  double t[13], w[13];
  // X = 0: the Gauss-Legendre rule of order 2n folded onto [0, 1].
  rysquad(0.0, t, w, 1);
  // With one node the moments give w = F_0(0) = 1 and t = F_1(0)/F_0(0) = 1/3.
  EXPECT_NEAR(t[0], 1.0 / 3.0, 4e-15);
  EXPECT_NEAR(w[0], 1.0, 4e-15);
  rysquad(0.0, t, w, 2);
  EXPECT_NEAR(t[0], 0.7415557471458095, 4e-15);
  EXPECT_NEAR(t[1], 0.1155871099970479, 4e-15);
  EXPECT_NEAR(w[0], 0.3478548451374568, 4e-15);
  EXPECT_NEAR(w[1], 0.6521451548625468, 4e-15);
  // At the bound the asymptotic form is taken: n = 1 at 34.5 gives 1/69.
  rysquad(34.5, t, w, 1);
  EXPECT_DOUBLE_EQ(t[0], 0.5 / 34.5);
  EXPECT_DOUBLE_EQ(w[0], 0.886226925452758 / std::sqrt(34.5));
  // Asymptotic constants r_i = x_i^2 for the roots of H_2n, W_i Gauss-Hermite
  // weights: read back through X = 1e6 (asymptotic branch).
  const double x = 1e6;
  struct Row {
    int n;
    double r[3], W[3];
  };
  const Row rows[] = {
      {1, {0.5}, {0.886226925452758}},
      {2, {2.724744871391589, 0.275255128608411}, {0.08131283544724519, 0.8049140900055128}},
      {3, {5.52534374226326, 1.784492748543252, 0.1901635091934881},
       {0.004530009905508846, 0.1570673203228566, 0.7246295952243925}},
  };
  for (const auto& row : rows) {
    rysquad(x, t, w, row.n);
    for (int i = 0; i < row.n; ++i) {
      // In the asymptotic branch nodes scale as 1/X and weights as 1/sqrt(X), so these products
      // recover the constants. Tolerances are relative because the weights span many orders of
      // magnitude.
      EXPECT_NEAR(t[i] * x, row.r[i], 1e-14 * row.r[i]);
      EXPECT_NEAR(w[i] * std::sqrt(x), row.W[i], 1e-14 * row.W[i]);
    }
  }
  rysquad(x, t, w, 13);
  // The first node pairs with the smallest weight, which an absolute tolerance of 1e-14 would
  // accept even if it were zero.
  EXPECT_NEAR(t[0] * x, 39.81042606874934, 1e-14 * 39.8);
  EXPECT_NEAR(w[0] * std::sqrt(x), 4.396916094753902e-18, 1e-14 * 4.4e-18);
}

TEST(Rysquad, ContinuousAcrossTheBound) {
  double t1[13], w1[13], t2[13], w2[13];
  for (int n = 1; n <= 13; ++n) {
    const double b = kBand[n].bound;
    // The largest double below the bound still takes the fitted branch, while the bound itself
    // takes the asymptotic one. The two X values differ by one rounding step, so any visible gap
    // is a mismatch between branches.
    rysquad(std::nextafter(b, 0.0), t1, w1, n);
    rysquad(b, t2, w2, n);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(t1[i], t2[i], 1e-12 * t2[i]) << n;
      EXPECT_NEAR(w1[i], w2[i], 1e-12 * w2[i]) << n;
    }
  }
}

TEST(Rysquad, BadArgumentsStop) {
  double x = 1.0, t[14], w[14];
  // 0 and 14 lie just outside the supported 1 to 13. This is the exported routine, which takes its
  // arguments by pointer; the calls below use the C++ overload.
  for (int32_t n : {0, 14}) EXPECT_STOPS(::rysquad(&x, t, w, &n), "Subroutine rysroot supports up to nroots=13");
  EXPECT_STOPS(rysquad(-1.0, t, w, 3), "negative");
  rysquad(std::nan(""), t, w, 3);  // no table read: NaN out
  EXPECT_TRUE(std::isnan(t[0]));
}

}  // namespace
