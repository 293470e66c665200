// Atomic grids: point counts, layout, radial scheme and quadrature accuracy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "grid/atomic_grid.h"
#include "grid/atomic_grid.hpp"
#include "grid/lebedev.hpp"
#include "support/expect_stop.h"

namespace {

constexpr double kBohr = 0.5291772108805446;
constexpr double kFourPi = 12.566370614359172;
constexpr double kPi = 3.141592653589793;

constexpr int kFine = grid::kMaxAtomicPoints;  // no atomic grid is larger
constexpr int kH = 8516, kLiNe = 8978;          // the first-row grids of H and B..O
constexpr int kLi = 13194, kBe = 11850, kF = 10986;  // 75 shells for Li, Be and F

// Point counts of each element alone and beside an atom beyond neon, where
// the spheres are set in bohr and so differ with the element's radius scale.
TEST(AtomicGrid, PointCounts) {
  const int cases[][4] = {{1, kH, 20312, 26232},     {2, 10904, 20540, 24520},  {3, kLi, 24234},    {4, kBe, 24218},
                          {5, kLiNe, 23974},  {9, kF, 23190},     {10, 17452, 22618}, {11, 24046, 24046},
                          {17, 24202, 24202}, {18, 23966, 23966}, {19, 25606, 25606}, {53, 26962, 26962},
                          {54, 27466, 27466}};
  for (const auto& c : cases) {
    EXPECT_EQ(grid::nsmpl_atom(c[0], grid::Cores::first_row), c[1]) << "Z " << c[0];
    EXPECT_EQ(grid::nsmpl_atom(c[0], grid::Cores::beyond_neon), c[2]) << "Z " << c[0];
    EXPECT_EQ(grid::nsmpl_atom(c[0], grid::Cores::beyond_argon), c[0] <= 2 ? c[3] : c[2]) << "Z " << c[0];
  }
  EXPECT_STOPS(grid::nsmpl_atom(0, grid::Cores::first_row), "ZiAt exceed the limit in nsmpl_atom.");
  EXPECT_STOPS(grid::nsmpl_atom(55, grid::Cores::first_row), "ZiAt exceed the limit in nsmpl_atom.");
  std::vector<double> xyz(3 * kFine), w(kFine);
  EXPECT_STOPS(grid::grid_atom(55, kBohr, xyz.data(), w.data(), grid::Cores::first_row), "ZiAt exceed the limit in grid_atom.");
  EXPECT_STOPS(grid::grid_part(0, kBohr, kFine, xyz.data(), w.data(), grid::Cores::first_row), "ZiAt exceed the limit in nsmpl_atom.");
}

// A host array smaller than the element's grid is refused before anything is
// written: nothing past npmax may change.
TEST(AtomicGrid, RefusesTooSmallArrays) {
  const int cases[][2] = {{1, kH - 1}, {17, 9700}, {53, 26961}};
  for (const auto& [z, npmax] : cases) {
    std::vector<double> xyz(3 * kFine, 7.0), w(kFine, 7.0);
    const int32_t zc = z, np = npmax;
    const double scale = kBohr;
    EXPECT_STOPS(grid_part(&zc, &scale, &np, xyz.data(), w.data()),
                 "npmax is smaller than the points of the atomic grid in grid_part:");
  }
}

TEST(AtomicGrid, WaterCountsAndOffsets) {
  const int32_t natom = 3, z[] = {1, 8, 1};
  EXPECT_EQ(grid::cores_present(natom, foundation::CIVec(z, natom)), grid::Cores::first_row);
  const int32_t beside_helium[] = {8, 2};
  EXPECT_EQ(grid::cores_present(2, foundation::CIVec(beside_helium, 2)), grid::Cores::rare_gas);
  int32_t nsmplpt[3], naccmpt[3], ngrid = -1;
  nsmpl_mole(&natom, z, nsmplpt, naccmpt, &ngrid);
  EXPECT_EQ(ngrid, 2 * kH + kLiNe);
  EXPECT_EQ(nsmplpt[0], kH);
  EXPECT_EQ(nsmplpt[1], kLiNe);
  EXPECT_EQ(nsmplpt[2], kH);
  EXPECT_EQ(naccmpt[0], 0);
  EXPECT_EQ(naccmpt[1], kH);
  EXPECT_EQ(naccmpt[2], kH + kLiNe);
  const int32_t none = 0;
  nsmpl_mole(&none, z, nsmplpt, naccmpt, &ngrid);
  EXPECT_EQ(ngrid, 0);
  const int32_t ghost[] = {1, 0};
  const int32_t two = 2;
  EXPECT_STOPS(nsmpl_mole(&two, ghost, nsmplpt, naccmpt, &ngrid), "ZiAt exceed the limit in nsmpl_atom.");
  // Beside chlorine every atom carries a core-resolving grid.
  const int32_t hcl[] = {1, 17};
  EXPECT_EQ(grid::cores_present(two, foundation::CIVec(hcl, two)), grid::Cores::beyond_neon);
  nsmpl_mole(&two, hcl, nsmplpt, naccmpt, &ngrid);
  EXPECT_EQ(ngrid, 20312 + 24202);
  EXPECT_EQ(naccmpt[1], 20312);
  // Beside bromine hydrogen resolves the sharper core on finer spheres.
  const int32_t hbr[] = {1, 35};
  EXPECT_EQ(grid::cores_present(two, foundation::CIVec(hbr, two)), grid::Cores::beyond_argon);
  nsmpl_mole(&two, hbr, nsmplpt, naccmpt, &ngrid);
  EXPECT_EQ(nsmplpt[0], 26232);
  EXPECT_EQ(nsmplpt[1], grid::nsmpl_atom(35, grid::Cores::beyond_neon));
}

TEST(AtomicGrid, EulerMaclaurin) {
  double r[50], dr[50];
  grid::eulermaclaurin(1, 2.5, r, dr);
  EXPECT_EQ(r[0], 2.5);
  EXPECT_EQ(dr[0], 10.0);
  r[0] = dr[0] = -7.0;
  grid::eulermaclaurin(0, 2.5, r, dr);
  EXPECT_EQ(r[0], -7.0);
  EXPECT_EQ(dr[0], -7.0);
  grid::eulermaclaurin(50, kBohr, r, dr);
  EXPECT_EQ(r[0], kBohr / 2500.0);
  EXPECT_EQ(r[49], 2500.0 * kBohr);
  EXPECT_DOUBLE_EQ(dr[0], 102.0 * kBohr / 125000.0);
  // dr/di is the derivative of r(i) = R i^2/(51-i)^2 (central difference).
  for (int i = 2; i <= 49; i += 7) {
    const double h = 1e-5;
    auto rr = [](double x) { return kBohr * x * x / ((51.0 - x) * (51.0 - x)); };
    EXPECT_NEAR(dr[i - 1], (rr(i + h) - rr(i - h)) / (2 * h), 1e-7 * dr[i - 1]);
  }
}

struct Generator {
  int z, points;           // z 0: the named generator of `points` with R = one bohr
  double factor;           // radius factor of the element, bohr
  std::vector<int> rules;  // angular rule of each shell
  grid::Cores heavy = grid::Cores::first_row;  // the cores of the atom's molecule
};

std::vector<int> shells(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> v;
  for (const auto& [count, rule] : ranges) v.insert(v.end(), count, rule);
  return v;
}

class AtomicGridLayout : public ::testing::TestWithParam<Generator> {};

// Shell by shell: every shell starts with the point (r_i,0,0) of its rule, its
// points have norm r_i, and its weights sum to 4 pi r_i^2 dr_i.
TEST_P(AtomicGridLayout, ShellsRadiiWeights) {
  const Generator& g = GetParam();
  const int n = static_cast<int>(g.rules.size());
  std::vector<double> xyz(3 * kFine, -1.0), w(kFine, -1.0);
  if (g.z == 0)
    grid::grid_atmic(g.points, kBohr * g.factor, xyz.data(), w.data());
  else
    grid::grid_part(g.z, kBohr, kFine, xyz.data(), w.data(), g.heavy);
  std::vector<double> r(n), dr(n);
  grid::eulermaclaurin(n, kBohr * g.factor, r.data(), dr.data());
  int index = 0;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(xyz[3 * index], r[i]) << "shell " << i + 1;
    double sum = 0.0;
    for (int k = 0; k < g.rules[i]; ++k, ++index) {
      const double* p = &xyz[3 * index];
      EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), r[i], 4e-16 * r[i]);
      sum += w[index];
    }
    EXPECT_NEAR(sum, kFourPi * r[i] * r[i] * dr[i], 4e-14 * sum) << "shell " << i + 1;
  }
  EXPECT_EQ(index, g.points);
  if (g.z == 0) return;
  for (int p = g.points; p < kFine; ++p) {
    EXPECT_EQ(w[p], 0.0);
    EXPECT_EQ(xyz[3 * p] + xyz[3 * p + 1] + xyz[3 * p + 2], 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Elements, AtomicGridLayout,
    ::testing::Values(Generator{1, kH, 1.0,
                                shells({{29, 6}, {8, 38}, {6, 86}, {8, 350}, {7, 434}, {2, 302}, {5, 86}, {25, 26}})},
                      Generator{8, kLiNe, 0.8791, shells({{20, 6}, {11, 86}, {4, 146}, {18, 302}, {22, 86}})},
                      Generator{8, 9110, 0.8791, shells({{20, 6}, {11, 86}, {4, 146}, {18, 302}, {11, 146}, {11, 38}}),
                                grid::Cores::rare_gas},
                      Generator{2, 10904, 0.5882, shells({{29, 6}, {8, 38}, {6, 86}, {26, 302}, {9, 194}, {12, 26}})},
                      Generator{10, 17452, 0.6838,
                                shells({{26, 6}, {15, 38}, {5, 86}, {17, 302}, {16, 590}, {7, 194}, {14, 26}})},
                      Generator{0, 3720, 1.0, shells({{17, 6}, {4, 38}, {4, 86}, {9, 194}, {16, 86}})},
                      Generator{0, 3816, 1.0, shells({{14, 6}, {7, 38}, {3, 86}, {9, 194}, {17, 86}})},
                      Generator{0, 3760, 1.0, shells({{12, 6}, {7, 38}, {5, 86}, {7, 194}, {19, 86}})},
                      Generator{0, 5476, 1.0, shells({{6, 6}, {6, 38}, {3, 86}, {18, 194}, {17, 86}})},
                      Generator{0, 9700, 1.0, shells({{50, 194}})},
                      Generator{17, 24202, 1.4754,
                                shells({{15, 6}, {15, 38}, {3, 86}, {26, 194}, {22, 590}, {7, 302}, {13, 194}, {24, 26}})},
                      Generator{1, 20312, 1.0,
                                shells({{12, 6}, {12, 38}, {23, 86}, {9, 302}, {13, 974}, {4, 302}, {4, 86}, {23, 38}}),
                                grid::Cores::beyond_neon},
                      Generator{1, 26232, 1.0,
                                shells({{18, 6}, {18, 38}, {35, 86}, {13, 302}, {19, 770}, {7, 302}, {5, 86}, {35, 38}}),
                                grid::Cores::beyond_argon},
                      Generator{47, 26522, 3.8173,
                                shells({{4, 6}, {6, 38}, {35, 194}, {22, 590}, {7, 302}, {51, 86}})}));

TEST(AtomicGrid, FirstPointOfHydrogen) {
  std::vector<double> xyz(3 * kH), w(kH);
  const int32_t z = 1, n = 12345;  // a count above the grid's points: the element's own grid
  const double scale = kBohr;
  grid_atom(&z, &n, &scale, xyz.data(), w.data());
  const double r1 = kBohr / 8100.0, dr1 = (1.0 * (2.0 * kBohr * 91.0)) / 729000.0;
  EXPECT_EQ(xyz[0], r1);
  EXPECT_EQ(xyz[1], 0.0);
  EXPECT_EQ(xyz[2], 0.0);
  EXPECT_EQ(w[0], 0.1666666666666667 * ((r1 * r1 * kFourPi) * dr1));
}

// Ordered in cells, an atomic grid keeps its points and weights, and its
// blocks of 64 consecutive points (the unit of the grid's work) within 5 A
// of the nucleus, where a molecule's weights lie, each span a small piece of
// space, where the shells' order spreads a block over a sphere.
TEST(AtomicGrid, CellsKeepThePointsInCompactBlocks) {
  for (const int z : {1, 8, 17}) {
    const int n = grid::nsmpl_atom(z, grid::Cores::first_row);
    std::vector<double> xyz(3 * n), w(n);
    grid::grid_atom(z, kBohr, xyz.data(), w.data(), grid::Cores::first_row);
    std::vector<double> cx = xyz, cw = w;
    grid::order_in_cells(n, cx.data(), cw.data());
    const auto tuples = [n](const std::vector<double>& x, const std::vector<double>& v) {
      std::vector<std::array<double, 4>> t(n);
      for (int p = 0; p < n; ++p) t[p] = {x[3 * p], x[3 * p + 1], x[3 * p + 2], v[p]};
      std::sort(t.begin(), t.end());
      return t;
    };
    EXPECT_EQ(tuples(xyz, w), tuples(cx, cw)) << "Z " << z;
    // The mean diagonal of the bounding boxes of the blocks within 5 A.
    const auto spread = [n](const std::vector<double>& x) {
      double sum = 0.0;
      int blocks = 0;
      for (int b = 0; b < n; b += 64) {
        std::array<double, 3> lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
        double r = 0.0;
        for (int p = b; p < std::min(n, b + 64); ++p) {
          r = std::max(r, std::hypot(x[3 * p], x[3 * p + 1], x[3 * p + 2]));
          for (int d = 0; d < 3; ++d) lo[d] = std::min(lo[d], x[3 * p + d]), hi[d] = std::max(hi[d], x[3 * p + d]);
        }
        if (r > 5.0) continue;
        sum += std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
        ++blocks;
      }
      return sum / blocks;
    };
    EXPECT_LT(spread(cx), 0.7 * spread(xyz)) << "Z " << z << ": " << spread(cx) << " against " << spread(xyz);
  }
}

// Gaussians r^(2l) exp(-a r^2) integrate to Gamma(l+3/2) 2 pi / a^(l+3/2) over
// every atomic grid, for exponents spanning core to diffuse functions of the
// element's row (a in 1/angstrom^2); x^2 tests the angular rules too.
TEST(AtomicGrid, IntegratesGaussians) {
  for (int z : {1, 8, 17, 26, 54}) {
    std::vector<double> xyz(3 * kFine), w(kFine);
    grid::grid_part(z, kBohr, kFine, xyz.data(), w.data(), grid::Cores::first_row);
    // Exponent and the relative accuracy that 50 radial shells reach for it.
    for (const auto& [a, tol] : {std::pair{0.1, 1e-5}, {1.0, 1e-7}, {10.0, 1e-9}, {100.0, 1e-8}, {1000.0, 3e-6}}) {
      double s0 = 0, s2 = 0, sxyz = 0;
      for (int p = 0; p < kFine; ++p) {
        const double x = xyz[3 * p], y = xyz[3 * p + 1], zz = xyz[3 * p + 2];
        const double r2 = x * x + y * y + zz * zz, e = std::exp(-a * r2) * w[p];
        s0 += e, s2 += r2 * e, sxyz += x * x * e;
      }
      const double g0 = std::pow(kPi / a, 1.5);
      EXPECT_NEAR(s0 / g0, 1.0, tol) << "Z " << z << " a " << a;
      EXPECT_NEAR(s2 / (1.5 / a * g0), 1.0, tol) << "Z " << z << " a " << a;
      EXPECT_NEAR(sxyz / (0.5 / a * g0), 1.0, tol) << "Z " << z << " a " << a;
    }
  }
}

}  // namespace
