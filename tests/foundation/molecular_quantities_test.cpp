// Molecular quantities: nuclear repulsion and dipole, sums, charge centre,
// distances and angles, the linearity test and the cube box.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/foundation.h"
#include "foundation/molecular_quantities.hpp"
#include "named_molecules.hpp"
#include "support/expect_stop.h"

using namespace foundation;

namespace {

// e^2/(4 pi eps0) as the program forms it, eV * angstrom.
const double kE2 = 1973.269717 / 137.035999074;

struct Atoms {
  std::vector<int32_t> Z;
  std::vector<double> xyz;
  int32_t n() const { return static_cast<int32_t>(Z.size()); }
  CIVec charges() const { return CIVec(Z.data(), n()); }
  CMat positions() const { return CMat(xyz.data(), 3, n()); }
};

// Water with O at the origin and the H atoms at (+-0.76, 0.59, 0).
Atoms water() { return {{8, 1, 1}, {0, 0, 0, 0.76, 0.59, 0, -0.76, 0.59, 0}}; }

double enuc(const Atoms& a) {
  double e = -1;
  const int32_t n = a.n();
  nuclearrep(&n, a.Z.data(), a.xyz.data(), &e);
  return e;
}

}  // namespace

TEST(NuclearRepulsion, HandComputedValues) {
  EXPECT_NEAR(kE2, 14.399644840290662, 1e-8);
  EXPECT_NEAR(enuc({{1, 1}, {0, 0, 0, 0, 0, 0.74}}), kE2 / 0.74, 1e-12);
  EXPECT_NEAR(enuc({{1, 1}, {0, 0, 0, 0, 0, 0.74}}), 19.459, 1e-3);
  // Water: two O-H pairs at sqrt(0.76^2 + 0.59^2) and one H-H pair at 1.52.
  const double roh = std::sqrt(0.76 * 0.76 + 0.59 * 0.59);
  EXPECT_NEAR(enuc(water()), kE2 * (2 * 8 / roh + 1 / 1.52), 1e-11);
  EXPECT_EQ(enuc({{8}, {1, 2, 3}}), 0.0);
  EXPECT_EQ(enuc({{}, {}}), 0.0);
}

TEST(NuclearRepulsion, GhostsRigidMotionAndPermutation) {
  const Atoms w = water();
  const double e0 = enuc(w);
  Atoms ghost = w;
  ghost.Z.push_back(0);
  ghost.xyz.insert(ghost.xyz.end(), {0.1, 0.2, 0.3});
  EXPECT_EQ(enuc(ghost), e0);
  // Rotated, translated and reordered copies have the same energy.
  test_molecules::AtomSet moved;
  moved.Z = {1, 8, 1};
  moved.xyz = {w.xyz[3], w.xyz[4], w.xyz[5], 0, 0, 0, w.xyz[6], w.xyz[7], w.xyz[8]};
  const double axis[3] = {1, 1, -2}, t[3] = {5, -3, 2};
  test_molecules::move_rigidly(moved, axis, 2.0, t);
  EXPECT_NEAR(enuc({moved.Z, moved.xyz}), e0, 1e-12 * e0);
}

TEST(NuclearDipole, AboutTheOriginAndItsShift) {
  Atoms w = water();
  w.Z.push_back(0);
  w.xyz.insert(w.xyz.end(), {9, 9, 9});
  int32_t n = w.n();
  double mu[3];
  nuclearedm(&n, w.Z.data(), w.xyz.data(), mu);
  EXPECT_NEAR(mu[0], 0.0, 1e-15);
  EXPECT_NEAR(mu[1], 2 * 0.59, 1e-15);
  EXPECT_EQ(mu[2], 0.0);
  // Translating by t adds Zsum * t.
  for (int i = 0; i < n; ++i) w.xyz[static_cast<size_t>(3 * i)] += 0.5;
  const Point shifted = nuclearedm(w.charges(), w.positions());
  EXPECT_NEAR(shifted[0], mu[0] + 10 * 0.5, 1e-14);
}

TEST(Sums, ChargesAndFlaggedEnergies) {
  const std::vector<int32_t> Z = {8, 1, 1, 0, 26};
  int32_t n = 5, zsum = -1;
  sumzatom(&n, Z.data(), &zsum);
  EXPECT_EQ(zsum, 36);
  n = 0;
  sumzatom(&n, Z.data(), &zsum);
  EXPECT_EQ(zsum, 0);

  const std::vector<int32_t> flag = {1, 0, -3, 0};
  const std::vector<double> e = {-2.5, 100.0, 0.25, 7.0};
  double s = -1;
  n = 4;
  sumeelept(&n, flag.data(), e.data(), &s);
  EXPECT_EQ(s, -2.25);
  const std::vector<int32_t> none = {0, 0, 0, 0};
  sumeelept(&n, none.data(), e.data(), &s);
  EXPECT_EQ(s, 0.0);
}

TEST(ChargeCentre, WaterAndGhosts) {
  Atoms w = water();
  double c[3];
  int32_t n = 3;
  center_charge(&n, w.Z.data(), w.xyz.data(), c);
  EXPECT_NEAR(c[0], 0.0, 1e-15);
  EXPECT_NEAR(c[1], 0.118, 1e-15);
  EXPECT_EQ(c[2], 0.0);
  w.Z.push_back(0);
  w.xyz.insert(w.xyz.end(), {-4, 7, 1});
  const Point g = center_charge(w.charges(), w.positions());
  EXPECT_NEAR(g[1], 0.118, 1e-15);
  EXPECT_EQ(g[2], 0.0);
}

TEST(DistancesAndAngles, ValuesAndClampedCosines) {
  const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, x2[3] = {2, 0, 0}, mx[3] = {-1, 0, 0};
  const double p[3] = {1, 2, 3}, q[3] = {4, 6, 3};
  double v;
  distanceab(p, q, &v);
  EXPECT_EQ(v, 5.0);
  struct Case {
    const double *a, *b, *c;
    double deg;
  };
  for (const Case& k : {Case{x, o, y, 90.0}, Case{x, o, x2, 0.0}, Case{x, o, mx, 180.0}, Case{p, o, p, 0.0}}) {
    angleabc(k.a, k.b, k.c, &v);
    EXPECT_NEAR(v, k.deg, 1e-12);
  }
  // Collinear points for which the cosine rounds just beyond -1 and +1
  // (found by search): the angle is exactly 180 and 0.
  const double a1[3] = {1.049120329831768, -1.9915757865955572, -0.2184512237807943};
  const double s1 = 2.1924660937882696;
  const double c1[3] = {-s1 * a1[0], -s1 * a1[1], -s1 * a1[2]};
  EXPECT_EQ(foundation::angleabc(a1, o, c1), 180.0);
  const double a2[3] = {-0.27732143883492544, -0.42587271917851455, 0.8920483249498634};
  const double s2 = 2.9849767325542538;
  const double c2[3] = {s2 * a2[0], s2 * a2[1], s2 * a2[2]};
  EXPECT_EQ(foundation::angleabc(a2, o, c2), 0.0);
  // Invariant under rigid motion of the three points.
  const double axis[3] = {0.3, 0.4, 0.5}, t[3] = {1, 2, 3};
  test_molecules::AtomSet tri;
  tri.Z = {1, 1, 1};
  tri.xyz = {1, 2, 3, 0.5, -1, 2, -2, 0.3, 1};
  const double before = foundation::angleabc(&tri.xyz[0], &tri.xyz[3], &tri.xyz[6]);
  test_molecules::move_rigidly(tri, axis, 1.1, t);
  EXPECT_NEAR(foundation::angleabc(&tri.xyz[0], &tri.xyz[3], &tri.xyz[6]), before, 1e-10);
}

TEST(Linearity, ThresholdAxisChoiceAndSmallSets) {
  struct Case {
    std::vector<double> xyz;
    int32_t flag;
  };
  const Case cases[] = {
      {{}, 1},
      {{1, 2, 3}, 0},
      {{1, 2, 3, 4, 5, 6}, 1},
      {{0, 0, 0, 0, 0, 1.16, 0, 0, -1.16}, 1},                     // CO2 on z
      {{0, 0, 0, 0, 0, 1.16, 0.001, 0, -1.16}, 0},                 // 1e-6 angstrom^2 off the line
      {{0, 0, 0, 0, 0, 1.16, 1e-5, 0, -1.16}, 1},                  // 1e-10: still linear
      {{0, 0, 0, 1, 1, 0, 2, 2, 0, -3, -3, 0}, 1},                 // diagonal, tie x/y
      {{0, 0, 0, 1, 1, 1, 2, 2, 2.001, 5, 5, 5}, 0},               // tie on all axes, one atom off
      {{1, 1, 1, 1, 3, 1, 1, -7, 1, 1, 0.5, 1}, 1},                // along y
  };
  for (const Case& c : cases) {
    int32_t n = static_cast<int32_t>(c.xyz.size() / 3), flag = -1;
    islinear(&n, c.xyz.data(), &flag);
    EXPECT_EQ(flag, c.flag) << "atoms " << n;
  }
}

TEST(CubeBox, OriginExtentSpacingPoints) {
  struct Out {
    int32_t n[3];
    double x0[3], dx[3];
  };
  auto box = [](const Atoms& a, int32_t npcube) {
    Out o{};
    const int32_t n = a.n();
    plotrange(&n, a.Z.data(), a.xyz.data(), &npcube, &o.n[0], &o.x0[0], &o.dx[0], &o.n[1], &o.x0[1], &o.dx[1],
              &o.n[2], &o.x0[2], &o.dx[2]);
    return o;
  };
  const Out one = box({{6}, {0, 0, 0}}, 41);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(one.n[k], 41);
    EXPECT_EQ(one.x0[k], -2.0);
    EXPECT_NEAR(one.dx[k], 0.1, 1e-15);
  }
  // x from -1.3 to 2.2: origin -4, extent 9 (the longest), so 9/40 spacing;
  // y from 0 to 0.5: origin -2, extent 5 -> 5/0.225 = 22.2 -> 23 points; the
  // ghost atom far away does not widen the box.
  const Out two = box({{1, 8, 0}, {-1.3, 0, 0.2, 2.2, 0.5, -0.4, 50, 50, 50}}, 41);
  EXPECT_EQ(two.x0[0], -4.0);
  EXPECT_EQ(two.n[0], 41);
  EXPECT_NEAR(two.dx[0], 9.0 / 40, 1e-15);
  EXPECT_EQ(two.x0[1], -2.0);
  EXPECT_EQ(two.n[1], 23);
  EXPECT_EQ(two.x0[2], -3.0);
  EXPECT_EQ(two.n[2], 28);  // extent 6: 26.67 -> 27, plus one
  EXPECT_EQ(two.dx[1], two.dx[0]);
}

TEST(CubeBox, RefusesGhostOnlyMoleculesAndTooFewPoints) {
  const Atoms ghosts{{0, 0}, {0, 0, 0, 1, 1, 1}};
  const Atoms one{{6}, {0, 0, 0}};
  int32_t n = 2, npcube = 41, nx, ny, nz;
  double x0, dx, y0, dy, z0, dz;
  EXPECT_STOPS(plotrange(&n, ghosts.Z.data(), ghosts.xyz.data(), &npcube, &nx, &x0, &dx, &ny, &y0, &dy, &nz, &z0, &dz),
               "No atom with a nuclear charge in plotrange.");
  n = 1, npcube = 1;
  EXPECT_STOPS(plotrange(&n, one.Z.data(), one.xyz.data(), &npcube, &nx, &x0, &dx, &ny, &y0, &dy, &nz, &z0, &dz),
               "npcube must be at least 2 in plotrange.");
}

TEST(Masses, RestEnergiesOfTheAtoms) {
  // Standard atomic weights (IUPAC): O 15.999, H 1.008; a ghost weighs 0.
  const std::vector<int32_t> Z = {8, 1, 0};
  std::vector<double> mass(3, -1.0);
  const int32_t n = 3;
  const double c1 = 1822.8885, c2 = 510998.9273, u = c1 * c2;
  double total = -1;
  setmatom(&n, Z.data(), &c1, &c2, mass.data(), &total);
  EXPECT_NEAR(mass[0] / u, 15.999, 1e-3);
  EXPECT_NEAR(mass[1] / u, 1.008, 1e-3);
  EXPECT_EQ(mass[2], 0.0);
  EXPECT_EQ(total, mass[0] + mass[1] + mass[2]);
  const std::vector<int32_t> bad = {8, 55};
  const int32_t two = 2;
  EXPECT_STOPS(setmatom(&two, bad.data(), &c1, &c2, mass.data(), &total), "chg exceed the limit in AtomMass.");
}

TEST(AtomTensor, DiagonalFormRankedLikeTheDiagonal) {
  auto diagonal_form = [](std::vector<double> T) {
    atom_tensor(T.data());
    return T;
  };
  // Already diagonal: unchanged.
  EXPECT_EQ(diagonal_form({1, 0, 0, 0, 3, 0, 0, 0, 2}), (std::vector<double>{1, 0, 0, 0, 3, 0, 0, 0, 2}));
  // Tied diagonal elements with a small coupling: both tied positions get
  // the largest eigenvalue of the tied group.
  const std::vector<double> tied = diagonal_form({2, 0.1, 0, 0.1, 2, 0, 0, 0, 1});
  EXPECT_NEAR(tied[0], 2.1, 1e-14);
  EXPECT_NEAR(tied[4], 2.1, 1e-14);
  EXPECT_NEAR(tied[8], 1.0, 1e-14);
  for (int e : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(tied[static_cast<size_t>(e)], 0.0);
  // A slightly rotated diag(5, 1, 3), made unsymmetric by an antisymmetric
  // part that the symmetrisation removes: the eigenvalues return to their
  // places.
  const double c = std::cos(0.05), s = std::sin(0.05), d[3] = {5, 1, 3};
  const double R[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
  std::vector<double> T(9);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += R[i][k] * d[k] * R[j][k];
      T[static_cast<size_t>(i + 3 * j)] = v + (i < j ? 0.3 : i > j ? -0.3 : 0.0);
    }
  }
  const std::vector<double> back = diagonal_form(T);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[static_cast<size_t>(4 * k)], d[k], 1e-13);
}

TEST(AtomTensor, NotANumberStops) {
  std::vector<double> T = {1, 0, NAN, 0, 1, 0, 0, 0, 1};
  EXPECT_STOPS(atom_tensor(T.data()), "NaN is detected in atom_tensor. 3 1");
}
