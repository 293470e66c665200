// Molecular grid and fuzzy-cell weights, and their nuclear derivatives.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <vector>

#include "grid/molecular_grid.h"
#include "grid/molecular_grid.hpp"
#include "grid_fixture.hpp"
#include "support/expect_stop.h"

namespace {

using foundation::CMat;
using grid::Point;

// Used in the closed form of the Gaussian integrals below.
constexpr double kPi = 3.141592653589793;

TEST(CellFunctions, PolynomialAndStep) {
  EXPECT_EQ(grid::pmu(0.0), 0.0);
  EXPECT_EQ(grid::pmu(1.0), 1.0);
  EXPECT_EQ(grid::pmu(-1.0), -1.0);
  EXPECT_EQ(grid::fmu(0, 0.3), 0.3);
  // The first argument of fmu counts how often pmu is applied; with 0 it returns mu itself.
  EXPECT_EQ(grid::fmu(2, 0.3), grid::pmu(grid::pmu(0.3)));
  EXPECT_EQ(grid::smu(3, 0.0), 0.5);
  EXPECT_EQ(grid::smu(3, 1.0), 0.0);
  // With no smoothing the step is (1 - mu) / 2, here (1 - 0.4) / 2 = 0.3.
  EXPECT_EQ(grid::smu(0, 0.4), 0.3);
  for (double mu : {-1.0, -0.7, 0.0, 0.2, 0.9, 1.0}) EXPECT_NEAR(grid::step3(mu), grid::smu(3, mu), 1e-15);
  // At mu = 0, s is 1/2 and pmu has slope 1.5, so three nestings give s' = -1.5^3 / 2 and s'/s =
  // -3.375. At mu = 1 s itself is 0, and tmu must return 0 there instead of dividing by it.
  EXPECT_EQ(grid::tmu(0.0), -3.375);
  EXPECT_EQ(grid::tmu(1.0), 0.0);
  EXPECT_EQ(grid::tmu(-1.0), 0.0);
  // t = s'/s against central differences of s.
  for (double mu : {-0.8, -0.3, 0.1, 0.6}) {
    const double h = 1e-6;
    const double ds = (grid::step3(mu + h) - grid::step3(mu - h)) / (2 * h);
    EXPECT_NEAR(grid::tmu(mu), ds / grid::step3(mu), 1e-8 * (1.0 + std::abs(ds / grid::step3(mu))));
  }
}

TEST(CellFunctions, WeightsPartitionUnity) {
  const auto m = grid_test::water();
  const CMat xyz(m.xyz.data(), 3, 3);
  const Point pts[] = {{0.1, 0.2, 0.3}, {1.5, -0.7, -2.0}, {0.0, 0.0, 0.0}, {-3.0, 4.0, 8.0}};
  for (const Point& r : pts) {
    double sum = 0.0;
    for (int i = 1; i <= 3; ++i) {
      sum += grid::fuzzy(3, xyz, i, r);
      // funcp is an atom's unnormalised cell function and funcz the sum of these over the atoms;
      // fuzzy is their quotient, so multiplying back must recover funcp.
      EXPECT_NEAR(grid::funcz(3, xyz, r) * grid::fuzzy(3, xyz, i, r), grid::funcp(3, xyz, i, r), 1e-15);
    }
    EXPECT_NEAR(sum, 1.0, 1e-15);
  }
  // Midplane of two atoms: mu = 0, s = 1/2, weight 1/2.
  const double two[] = {0, 0, 0, 1.0, 0.5, -0.2};
  const CMat t(two, 3, 2);
  // The midpoint (0.5, 0.25, -0.1) plus 0.3 * (0.5, -1, 0). That shift is perpendicular to the
  // bond (1, 0.5, -0.2), since 0.5 - 0.5 = 0, so both atoms stay equally far away.
  const Point mid = {0.5 + 0.3 * 0.5, 0.25 + 0.3 * -1.0, -0.1};
  EXPECT_NEAR(grid::muab(t, 1, 2, mid), 0.0, 1e-15);
  EXPECT_NEAR(grid::fuzzy(2, t, 1, mid), 0.5, 1e-15);
  // Beyond atom 2 on the line: mu_12 = 1, P_1 = 0.
  const Point beyond = {2.0, 1.0, -0.4};
  EXPECT_EQ(grid::fuzzy(2, t, 1, beyond), 0.0);
  // With no atoms the product is empty and gives 1, while the sum in funcz is empty and gives 0.
  EXPECT_EQ(grid::funcp(0, t, 1, beyond), 1.0);
  EXPECT_EQ(grid::funcz(0, t, beyond), 0.0);
  // A point on the dividing plane belongs to both Voronoi cells, so these weights do not sum to 1
  // there, unlike the fuzzy ones.
  EXPECT_EQ(grid::voronoi(2, t, 1, mid), 1.0);
  EXPECT_EQ(grid::voronoi(2, t, 2, mid), 1.0);
  EXPECT_EQ(grid::voronoi(2, t, 1, beyond), 0.0);
  EXPECT_EQ(grid::voronoi(0, t, 1, beyond), 1.0);
}

// The cell weights of all atoms sum to 1 at the points of the water grid.
TEST(MolecularGrid, CellWeightsSumToOneOnTheGrid) {
  const auto m = grid_test::water();
  const CMat xyz(m.xyz.data(), 3, 3);
  for (int p = 0; p < m.ngrid; p += 7) {
    const Point r = {m.sxyz[3 * p], m.sxyz[3 * p + 1], m.sxyz[3 * p + 2]};
    double sum = 0.0;
    for (int i = 1; i <= 3; ++i) sum += grid::fuzzy(3, xyz, i, r);
    ASSERT_NEAR(sum, 1.0, 1e-15) << "point " << p;
  }
}

TEST(MolecularGrid, OneAtomIsTheAtomicGrid) {
  const grid_test::MoleculeGrid m({8}, {0.3, -0.2, 1.1});
  // With a single atom the cell weight is exactly 1 and the points are merely shifted by the
  // nucleus, so equality is exact. One kind and one atom also mean that p indexes both the atomic
  // and the molecular arrays.
  for (int p = 0; p < m.ngrid; ++p) {
    EXPECT_EQ(m.wght[p], m.wghtpt[p]);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m.sxyz[3 * p + c], m.sxyzpt[3 * p + c] + m.xyz[c]);
  }
}

// Products of s Gaussians on one or two atoms integrate to their analytic
// values over the water grid (5400-9000 points per atom: 2e-5 relative).
TEST(MolecularGrid, WaterIntegratesGaussians) {
  const auto m = grid_test::water();
  // 8978 points on oxygen and 8516 on each hydrogen, 26010 in total.
  EXPECT_EQ(m.ngrid, 8978 + 2 * 8516);
  struct Case { int i, j; double a, b; };
  // i and j are atom numbers from 1, a and b the exponents on them. The last case puts a tight
  // function on oxygen against a diffuse one on a hydrogen.
  for (const Case& c : {Case{1, 1, 0.5, 0.5}, Case{2, 2, 2.0, 1.0}, Case{1, 2, 1.2, 0.4}, Case{2, 3, 0.8, 0.8},
                        Case{1, 3, 20.0, 0.3}}) {
    const double* A = &m.xyz[3 * (c.i - 1)];
    const double* B = &m.xyz[3 * (c.j - 1)];
    double s = 0.0;
    for (int p = 0; p < m.ngrid; ++p) {
      const double* r = &m.sxyz[3 * p];
      double ra = 0, rb = 0;
      for (int k = 0; k < 3; ++k) ra += (r[k] - A[k]) * (r[k] - A[k]), rb += (r[k] - B[k]) * (r[k] - B[k]);
      s += m.wght[p] * std::exp(-c.a * ra - c.b * rb);
    }
    double ab2 = 0;
    for (int k = 0; k < 3; ++k) ab2 += (A[k] - B[k]) * (A[k] - B[k]);
    // The Gaussian product rule. With both functions on one atom ab2 is 0 and the exponential is
    // 1, so the first case gives pi^1.5, about 5.568.
    const double exact = std::pow(kPi / (c.a + c.b), 1.5) * std::exp(-c.a * c.b / (c.a + c.b) * ab2);
    EXPECT_NEAR(s / exact, 1.0, 2e-5) << c.i << " " << c.j;
  }
}

// The grid weights skip negligible cell functions; against the atomic weight
// times the full cell weight of every point, on a chain whose far atoms'
// cells are the negligible ones.
TEST(MolecularGrid, WeightsAreTheAtomicWeightsTimesTheCellWeights) {
  std::vector<int32_t> z;
  std::vector<double> xyz;
  // Carbon and hydrogen alternate along x in steps of 1.2 angstrom, so the ends are 7.2 apart in x
  // and there are two kinds among seven atoms.
  for (int k = 0; k < 7; ++k) {
    z.push_back(k % 2 ? 1 : 6);
    xyz.insert(xyz.end(), {1.2 * k, 0.3 * (k % 2), 0.1 * k});
  }
  const grid_test::MoleculeGrid m(z, xyz);
  const CMat at(m.xyz.data(), 3, m.natom);
  for (int b = 1; b <= m.natom; ++b)
    for (int p = 0; p < m.nsmplpt[b - 1]; p += 7) {
      // naccmpt holds the number of points before an atom's own, so it serves as a 0-based start:
      // for water 0, 8978 and 17494.
      const int64_t pt = m.naccmpt[b - 1] + p;
      const Point r = {m.sxyz[3 * pt], m.sxyz[3 * pt + 1], m.sxyz[3 * pt + 2]};
      // Atoms of one element share a column of wghtpt, so the lookup goes through the 1-based
      // kind, not through the atom number.
      const double atomic = m.wghtpt[grid_test::kNp * (m.kind[b - 1] - 1) + p];
      // Scaling by the atomic weight turns this into a bound of 1e-14 on the cell weight itself,
      // which limits what skipping may cost.
      ASSERT_NEAR(m.wght[pt], atomic * grid::fuzzy(m.natom, at, b, r), 1e-14 * std::abs(atomic))
          << "atom " << b << " point " << p;
    }
}

TEST(MolecularGrid, IndependentOfThreadCount) {
  auto m = grid_test::water();
  const auto reference = m.wght;
  const auto points = m.sxyz;
  const int saved = omp_get_max_threads();
  omp_set_num_threads(1);
  m.build();
  // The thread count is process-wide, so it is restored before the checks and later tests run as
  // they would have.
  omp_set_num_threads(saved);
  EXPECT_EQ(m.wght, reference);
  EXPECT_EQ(m.sxyz, points);
}

TEST(MolecularGrid, CoincidentAtomsStop) {
  // The constructor runs build(), so creating the fixture is enough to reach the stop.
  EXPECT_STOPS((grid_test::MoleculeGrid({1, 1}, {0.0, 0.0, 0.5, 0.0, 0.0, 0.5})), "same position");
}

// Central differences of w_b(r) by the coordinates of atom a.
Point fd_fuzzy(std::vector<double> xyz, int natom, int a, int b, const Point& r) {
  Point g;
  const double h = 1e-5;
  for (int c = 0; c < 3; ++c) {
    double& x = xyz[3 * (a - 1) + c];
    const double x0 = x;
    x = x0 + h;
    const double plus = grid::fuzzy(natom, CMat(xyz.data(), 3, natom), b, r);
    x = x0 - h;
    const double minus = grid::fuzzy(natom, CMat(xyz.data(), 3, natom), b, r);
    // The saved value is put back, because adding and subtracting h could leave a rounding error
    // in the next component.
    x = x0;
    g[c] = (plus - minus) / (2 * h);
  }
  return g;
}

TEST(WeightGradient, GradFuzzyEqualsFiniteDifferences) {
  // Water lies in the plane x = 0; the fourth atom is off it and breaks the symmetry, so no
  // gradient component vanishes for that reason.
  const std::vector<double> xyz = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692, 1.3, 0.4, 0.9};
  const CMat v(xyz.data(), 3, 4);
  const Point pts[] = {{0.3, 0.2, -0.1}, {0.6, 0.5, 0.4}, {-0.2, -0.4, 0.0}};
  for (const Point& r : pts)
    for (int a = 1; a <= 4; ++a) {
      Point total = {0, 0, 0};
      for (int b = 1; b <= 4; ++b) {
        // The first argument is the atom that moves, the fourth the atom whose cell weight is
        // differentiated.
        const Point g = grid::gradfuzzy(a, 4, v, b, r);
        const Point fd = fd_fuzzy(xyz, 4, a, b, r);
        for (int c = 0; c < 3; ++c) {
          EXPECT_NEAR(g[c], fd[c], 1e-7 * (1.0 + std::abs(fd[c]))) << "a " << a << " b " << b;
          total[c] += g[c];
        }
      }
      // The cell weights sum to 1 at any geometry, so their derivatives by one atom's position
      // cancel over b, including the term b = a.
      for (double t : total) EXPECT_NEAR(t, 0.0, 1e-14);
    }
}

TEST(WeightGradient, GradMuAtMidpoint) {
  const double xyz[] = {0.2, -0.1, 0.3, 1.4, 0.5, -0.5};
  const CMat v(xyz, 3, 2);
  const Point mid = {0.8, 0.2, -0.1};
  const double rab = std::sqrt(1.2 * 1.2 + 0.6 * 0.6 + 0.8 * 0.8);
  const Point g = grid::gradmu(v, 1, 2, mid);
  // With mu = (ra - rb) / R, the term from the change of R is proportional to mu and vanishes at
  // the midpoint. What remains is (A - r) / (ra * R), with ra = R / 2.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(g[c], (xyz[c] - mid[c]) / ((rab / 2) * rab), 1e-15);
}

TEST(WeightGradient, GradweightEqualsFiniteDifferences) {
  auto m = grid_test::water();
  // Starting from NAN makes an entry that the first call leaves unwritten show up in the isfinite
  // check.
  std::vector<double> gx(m.ngrid, NAN), gy(m.ngrid, NAN), gz(m.ngrid, NAN);
  const int32_t natom = 3, nkind = m.nkind, npmax = grid_test::kNp, ngrid = m.ngrid;
  for (int32_t iatom = 1; iatom <= 3; ++iatom) {
    gradweight(&iatom, &natom, m.xyz.data(), &nkind, m.kind.data(), &npmax, m.sxyzpt.data(), m.wghtpt.data(),
               m.nsmplpt.data(), m.naccmpt.data(), &ngrid, gx.data(), gy.data(), gz.data());
    // Sample points of every atom, with the point held fixed while atom iatom moves.
    for (int pt = 17; pt < m.ngrid; pt += 379) {
      // Finds the atom owning pt: naccmpt[b] is where atom b + 1 starts. For pt = 9113, 9113 >=
      // 8978 moves b to 2 and 9113 < 17494 stops it, so the point has local index 9113 - 8978 =
      // 135.
      int b = 1;
      while (b < 3 && pt >= m.naccmpt[b]) ++b;
      const Point r = {m.sxyz[3 * pt], m.sxyz[3 * pt + 1], m.sxyz[3 * pt + 2]};
      const double w_atomic = m.wghtpt[grid_test::kNp * (m.kind[b - 1] - 1) + (pt - m.naccmpt[b - 1])];
      const Point fd = fd_fuzzy(m.xyz, 3, iatom, b, r);
      // The fixed 1e-14 keeps the bound above rounding noise where the atomic weight is tiny.
      const double scale = 1e-7 * std::abs(w_atomic) + 1e-14;
      EXPECT_NEAR(gx[pt], w_atomic * fd[0], scale * (1 + std::abs(fd[0])));
      EXPECT_NEAR(gy[pt], w_atomic * fd[1], scale * (1 + std::abs(fd[1])));
      EXPECT_NEAR(gz[pt], w_atomic * fd[2], scale * (1 + std::abs(fd[2])));
    }
    // A NaN in one component carries into the sum, so one test covers the three arrays.
    for (int pt = 0; pt < m.ngrid; ++pt) ASSERT_TRUE(std::isfinite(gx[pt] + gy[pt] + gz[pt]));
  }
  // One atom: the weights do not depend on its position.
  const grid_test::MoleculeGrid one({1}, {0.1, 0.2, 0.3});
  std::vector<double> hx(one.ngrid, NAN), hy(one.ngrid, NAN), hz(one.ngrid, NAN);
  grid::gradweight(1, one.atomic(), foundation::Vec(hx.data(), one.ngrid), foundation::Vec(hy.data(), one.ngrid),
                   foundation::Vec(hz.data(), one.ngrid));
  // The zeros must actually be written: a leftover NAN compares unequal to 0.0 and fails.
  for (int pt = 0; pt < one.ngrid; ++pt) ASSERT_EQ(hx[pt] == 0.0 && hy[pt] == 0.0 && hz[pt] == 0.0, true);
}

}  // namespace
