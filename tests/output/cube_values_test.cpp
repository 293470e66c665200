// Orbitals, densities, electrostatic potential and local ionization energy at
// points and on grids.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "foundation/units.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "output/cube_values.hpp"
#include "tests/output/cube_fixture.hpp"
#include "tests/support/expect_stop.h"

namespace {

using cube_fixture::System;

System h2(int nalpha, int nbeta) { return cube_fixture::build("STO-3G", {1, 1}, {0, 0, -0.37, 0, 0, 0.37}, nalpha, nbeta); }

System water(const char* basis, int nalpha, int nbeta) {
  return cube_fixture::build(basis, {8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692},
                             nalpha, nbeta);
}

output::CubeGrid box(double half, double h) {
  output::CubeGrid g;
  const int32_t n = static_cast<int32_t>(std::lround(2.0 * half / h)) + 1;
  g.nx = g.ny = g.nz = n;
  g.x0 = g.y0 = g.z0 = -half;
  g.hx = g.hy = g.hz = h;
  return g;
}

// Sum of one plane of v times the voxel volume.
double integrate(const std::vector<double>& v, int64_t plane, const output::CubeGrid& g) {
  double s = 0.0;
  for (int64_t i = 0; i < g.points(); ++i) s += v[plane * g.points() + i];
  return s * g.hx * g.hy * g.hz;
}

// A fine grid sums a smooth density to its electron count: the
// rectangle rule on Gaussians converges faster than any power of h.
TEST(CubeValues, DensityPlanesIntegrateToTheElectronCounts) {
  const System m = h2(1, 0);  // one alpha electron: total 1, spin 1, beta 0
  const output::CubeGrid g = box(4.0, 0.1);
  std::vector<double> v(4 * g.points());
  output::plot_dn(m.coords(), m.nbas, m.view(), m.rho3(), g, v.data());
  EXPECT_NEAR(integrate(v, 0, g), 1.0, 1e-7);
  EXPECT_NEAR(integrate(v, 1, g), 1.0, 1e-7);
  EXPECT_NEAR(integrate(v, 2, g), 1.0, 1e-7);
  EXPECT_NEAR(integrate(v, 3, g), 0.0, 1e-12);
}

TEST(CubeValues, OrbitalGridHoldsTheSignedValueOrItsSquare) {
  const System m = water("6-31G", 5, 5);
  const output::CubeGrid g = box(1.0, 0.5);
  std::vector<double> v1(g.points()), v2(g.points());
  output::plot_mo(m.coords(), m.view(), m.corb3(), 3, 1, 1, g, v1.data());
  output::plot_mo(m.coords(), m.view(), m.corb3(), 3, 1, 2, g, v2.data());
  bool negative = false;
  for (int64_t i = 0; i < g.points(); ++i) {
    EXPECT_DOUBLE_EQ(v2[i], v1[i] * v1[i]);
    negative = negative || v1[i] < 0.0;
  }
  EXPECT_TRUE(negative) << "orbital 3 changes sign inside the box";
  EXPECT_STOPS(output::plot_mo(m.coords(), m.view(), m.corb3(), 3, 1, 3, g, v1.data()), "Wrong type in plotMO");
}

// rho(r) = sum over occupied orbitals of psi^2: two routes to the density.
TEST(CubeValues, DensityEqualsTheSumOfOccupiedOrbitalSquares) {
  const System m = water("6-31Gx", 5, 4);
  for (const auto& r : {std::vector<double>{0.3, -0.2, 0.5}, std::vector<double>{0.0, 0.7572, -0.4692},
                        std::vector<double>{1.5, 1.0, -2.0}}) {
    double ra = 0.0, rb = 0.0;
    output::density(m.coords(), m.nbas, m.view(), m.rho3(), r.data(), ra, rb);
    double sa = 0.0, sb = 0.0;
    for (int j = 1; j <= 5; ++j) sa += std::pow(output::combine(m.coords(), m.view(), m.corb3(), j, 1, r.data()), 2);
    for (int j = 1; j <= 4; ++j) sb += std::pow(output::combine(m.coords(), m.view(), m.corb3(), j, 2, r.data()), 2);
    EXPECT_NEAR(ra, sa, 1e-12 * (1.0 + sa));
    EXPECT_NEAR(rb, sb, 1e-12 * (1.0 + sb));
  }
}

TEST(CubeValues, SpinDensityAtTheNuclei) {
  const System closed = water("STO-3G", 5, 5);
  std::vector<double> spin(3, 9.0);
  output::spin_density(closed.coords(), closed.nbas, closed.view(), closed.rho3(), foundation::Vec(spin.data(), 3));
  for (double s : spin) EXPECT_EQ(s, 0.0);

  const System open = water("STO-3G", 5, 4);
  output::spin_density(open.coords(), open.nbas, open.view(), open.rho3(), foundation::Vec(spin.data(), 3));
  for (int a = 0; a < 3; ++a) {
    const double psi = output::combine(open.coords(), open.view(), open.corb3(), 5, 1, &open.xyz[3 * a]);
    EXPECT_NEAR(spin[a], psi * psi, 1e-12 * (1.0 + psi * psi));
  }
}

// The attraction matrix equals the nuclear-attraction matrix of the integral
// front end for a unit charge placed at C (an independent code path through
// its own primitives and spherical transforms), for 5 and 6 d functions.
TEST(CubeValues, AttractionMatrixMatchesAUnitChargeNuclearAttraction) {
  for (const char* basis : {"6-31Gx", "6-31GxC", "3-21G"}) {
    const System m = water(basis, 5, 5);
    const int64_t n = m.nbas;
    for (const auto& C : {std::vector<double>{0.4, -0.3, 0.9}, std::vector<double>{0.0, 0.7572, -0.4692}}) {
      std::vector<double> espi(n * n);
      output::calcespi(m.coords(), m.view(), m.pairs(), 1.0e20, C.data(), foundation::Mat(espi.data(), n, n));
      std::vector<double> xyz = m.xyz;
      xyz.insert(xyz.end(), C.begin(), C.end());
      std::vector<int32_t> charge = {0, 0, 0, 1};
      std::vector<double> V(n * n);
      integrals::calcvout(4, foundation::CIVec(charge.data(), 4), foundation::CMat(xyz.data(), 3, 4), m.nbas,
                          m.view(), foundation::Mat(V.data(), n, n));
      for (int64_t k = 0; k < n * n; ++k)
        ASSERT_NEAR(espi[k], -V[k] / foundation::kCoulomb, 1e-10) << basis << " element " << k;
    }
  }
}

TEST(CubeValues, DroppedShellPairsContributeNothing) {
  const System m = water("6-31G", 5, 5);
  const int64_t n = m.nbas;
  output::ShellPairs first = m.pairs();
  first.NofShPair = 2;  // the kept pairs (1,1) and (2,1) only
  const double C[3] = {0.2, 0.1, 0.3};
  std::vector<double> espi(n * n);
  output::calcespi(m.coords(), m.view(), first, 35.0, C, foundation::Mat(espi.data(), n, n));
  // Oxygen's shell 1 is its 1s function (1), shell 2 an sp shell (2..5).
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p) {
      const double e = espi[(p - 1) + n * (q - 1)];
      if ((p == 1 && q <= 5) || (q == 1 && p <= 5)) {
        EXPECT_NE(e, 0.0) << p << "," << q;
      } else {
        EXPECT_EQ(e, 0.0) << p << "," << q;
      }
    }
}

// Outside a spherical charge cloud its potential is that of a point charge:
// the electron of H2+ sits in the s function of the first proton, so far
// away only the second proton is seen.  On a nucleus the potential stays
// finite (that nucleus is left out there).
TEST(CubeValues, PotentialFarFieldAndAtANucleus) {
  const System m = h2(1, 0);  // H2+: net charge +1
  output::CubeGrid g;
  g.nx = g.ny = 1;
  g.nz = 2;
  g.z0 = 60.0;
  g.hz = 20.0;
  g.hx = g.hy = 20.0;
  std::vector<double> v(2);
  output::plot_po(m.charges(), m.coords(), m.nbas, m.view(), m.pairs(), 35.0, m.rho3(), g, v.data());
  EXPECT_NEAR(v[0], 1.0 / (60.0 - 0.37), 1e-10);
  EXPECT_NEAR(v[1], 1.0 / (80.0 - 0.37), 1e-10);

  g.nz = 1;
  g.z0 = 0.37;
  output::plot_po(m.charges(), m.coords(), m.nbas, m.view(), m.pairs(), 35.0, m.rho3(), g, v.data());
  EXPECT_TRUE(std::isfinite(v[0]));
  const double C[3] = {0.0, 0.0, 0.37};
  EXPECT_NEAR(output::nuclearpot(m.charges(), m.coords(), C), 1.0 / 0.74, 1e-12);
}

// The potential of a nucleus is infinite at its own position.  A cube point
// on a nucleus takes that nucleus' term as its mean over the point's grid
// cell (2.3800774/h for a cube of edge h); the rest is the regular part of the
// potential there: the mean of the values a small step delta on either side,
// less Z/delta, tends to it with an error of order delta^2.  A point a
// rounding error off the nucleus, as grid points are, gets the same; a single
// point (no cell) leaves that nucleus out.
TEST(CubeValues, PotentialOnANucleusTakesTheCellMeanOfItsTerm) {
  const System m = water("6-31G", 5, 5);
  const double O[3] = {0.0, 0.0, 0.1173};
  auto potential = [&m](const double* C, double h) {
    output::CubeGrid g;
    g.nx = g.ny = g.nz = 1;
    g.x0 = C[0];
    g.y0 = C[1];
    g.z0 = C[2];
    g.hx = g.hy = g.hz = h;
    double v = 0.0;
    output::plot_po(m.charges(), m.coords(), m.nbas, m.view(), m.pairs(), 35.0, m.rho3(), g, &v);
    return v;
  };
  const double delta = 1.0e-4;
  const double up[3] = {O[0], O[1] + 0.6 * delta, O[2] + 0.8 * delta};
  const double down[3] = {O[0], O[1] - 0.6 * delta, O[2] - 0.8 * delta};
  const double regular = 0.5 * (potential(up, 1.0) + potential(down, 1.0)) - 8.0 / delta;
  for (double h : {1.0, 0.2, 0.1}) {
    const double on = potential(O, h);
    EXPECT_NEAR(on, regular + 8.0 * 2.3800773639795527 / h, 1e-4) << h;
    // At the spacings of cube files of molecules (41 points along some 8
    // angstrom), above the points one cell away along each axis.
    for (int axis = 0; axis < 3 && h < 0.5; ++axis) {
      double P[3] = {O[0], O[1], O[2]};
      P[axis] += h;
      EXPECT_GT(on, potential(P, h)) << h << " " << axis;
    }
    for (double off : {1.0e-15, 1.0e-13, 1.0e-10}) {
      const double C[3] = {O[0] + off, O[1], O[2] - off};
      EXPECT_NEAR(potential(C, h), on, 1e-9) << off;
    }
  }
  for (double off : {0.0, 1.0e-13, 1.0e-10}) {
    const double C[3] = {O[0] + off, O[1], O[2] - off};
    const double others = 2.0 / std::hypot(off, 0.7572, 0.1173 + 0.4692 - off);  // the two protons
    EXPECT_NEAR(output::nuclearpot(m.charges(), m.coords(), C), others, 1e-9) << off;
  }
}

// The mean of 1/r over a box centred on the origin, anisotropic cells too,
// against a midpoint sum on a fine even grid (which never meets r = 0).
TEST(CubeValues, CellMeanOfInverseDistance) {
  for (const auto& h : std::vector<std::array<double, 3>>{{1.0, 1.0, 1.0}, {0.5, 1.0, 2.0}, {0.3, 0.3, 0.1}}) {
    const int n = 200;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k)
          sum += 1.0 / std::hypot(((i + 0.5) / n - 0.5) * h[0], ((j + 0.5) / n - 0.5) * h[1],
                                  ((k + 0.5) / n - 0.5) * h[2]);
    EXPECT_NEAR(output::cell_mean_inverse_distance(h[0], h[1], h[2]), sum / (double(n) * n * n), 2e-3 * sum / (double(n) * n * n));
  }
  EXPECT_NEAR(output::cell_mean_inverse_distance(1.0, 1.0, 1.0), 2.3800773639795527, 1e-12);
}

// With the density the square of the one occupied orbital, the local
// ionization energy is |eorb(1)| everywhere.
TEST(CubeValues, OneElectronIonizationEnergyIsTheOrbitalEnergy) {
  const System m = h2(1, 0);
  const output::CubeGrid g = box(1.5, 0.75);
  std::vector<double> v(g.points());
  output::plot_io(m.coords(), m.nbas, m.view(), foundation::CMat(m.S.data(), m.nbas, m.nbas), m.rho3(),
                  foundation::CMat(m.eorb.data(), m.nbas, 2), m.corb3(), g, v.data());
  for (double x : v) EXPECT_NEAR(x, 20.0, 1e-10);
  const double r[3] = {0.1, 0.2, 0.3};
  EXPECT_NEAR(output::ionization(m.coords(), m.nbas, m.view(), foundation::CMat(m.S.data(), m.nbas, m.nbas),
                                 m.rho3(), foundation::CMat(m.eorb.data(), m.nbas, 2), m.corb3(), r),
              20.0, 1e-10);
}

}  // namespace
