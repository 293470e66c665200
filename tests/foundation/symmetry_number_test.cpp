// Rotational symmetry number: the named molecules' reference geometries,
// invariance under rigid motion, the tolerances, the order limit and the
// bounded rotation store.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/foundation.h"
#include "foundation/symmetry_number.hpp"
#include "named_molecules.hpp"

using namespace symmetry_number;
using test_molecules::AtomSet;
using test_molecules::Sample;

namespace {

int32_t sigma_of(const AtomSet& a) {
  int32_t natom = static_cast<int32_t>(a.natom()), sigma = -1;
  symmetry_number_calculate_sigma(&natom, a.smb.data(), a.xyz.data(), &sigma);
  return sigma;
}

// natom identical atoms "C " at the given positions.
AtomSet carbons(const std::vector<double>& xyz) {
  AtomSet a;
  a.xyz = xyz;
  a.Z.assign(xyz.size() / 3, 6);
  a.smb.assign(2 * a.Z.size(), ' ');
  for (size_t i = 0; i < a.Z.size(); ++i) a.smb[2 * i] = 'C';
  return a;
}

// A regular n-gon of radius 1.5 angstrom in the xy plane.
AtomSet ring(int n) {
  std::vector<double> xyz;
  for (int i = 0; i < n; ++i) {
    const double phi = 2 * 3.141592653589793 * i / n;
    xyz.insert(xyz.end(), {1.5 * std::cos(phi), 1.5 * std::sin(phi), 0.0});
  }
  return carbons(xyz);
}

double det3(const Matrix3& R) {
  return R[0] * (R[4] * R[8] - R[7] * R[5]) - R[3] * (R[1] * R[8] - R[7] * R[2]) + R[6] * (R[1] * R[5] - R[4] * R[2]);
}

}  // namespace

TEST(SymmetryNumber, NamedMoleculesAndRigidMotion) {
  const double axis[3] = {0.2, 0.9, -0.4}, shift[3] = {3.0, -2.0, 1.0};
  for (const Sample& s : test_molecules::samples()) {
    SCOPED_TRACE(foundation::molecule_frame(s.m).builder + std::string(" ") + s.type_name);
    AtomSet a = test_molecules::build(s);
    const std::vector<double> before = a.xyz;
    EXPECT_EQ(sigma_of(a), s.sigma);
    EXPECT_EQ(a.xyz, before);  // works on a copy
    test_molecules::move_rigidly(a, axis, 1.3, shift);
    EXPECT_EQ(sigma_of(a), s.sigma) << "after a rotation and translation";
  }
}

TEST(SymmetryNumber, SingleAtomAndDiatomics) {
  EXPECT_EQ(sigma_of(carbons({0.3, -0.2, 1.0})), 1);
  EXPECT_EQ(sigma_of(carbons({0, 0, 0, 1.2, 0.5, -0.3})), 2);
  AtomSet hetero = carbons({0, 0, 0, 1.2, 0.5, -0.3});
  hetero.smb = "C O ";
  EXPECT_EQ(sigma_of(hetero), 1);
}

TEST(SymmetryNumber, LandingToleranceIsFiveHundredthsOfAnAngstrom) {
  // Equilateral triangle of carbons: D3h, six rotations.  Moving one atom
  // within the plane keeps the symmetry while it stays within 0.05 of its
  // images (measured through the rotation about the centroid).
  for (const auto& [shift, sigma] : std::vector<std::pair<double, int>>{{0.0, 6}, {0.02, 6}, {0.2, 2}}) {
    AtomSet a = ring(3);
    a.xyz[0] += shift;  // along the C2 axis through atom 1: keeps that axis
    EXPECT_EQ(sigma_of(a), sigma) << "shift " << shift;
  }
  // A hexagon with atom 1 moved outwards by delta: the sixfold rotation
  // misses by exactly delta.
  const double z[3] = {0, 0, 1};
  for (const auto& [delta, symmetric] : std::vector<std::pair<double, bool>>{{0.049, true}, {0.051, false}}) {
    AtomSet a = ring(6);
    a.xyz[0] += delta;
    EXPECT_EQ(is_symmetric(a.smb.data(), std::as_const(a).positions(), z, 2 * 3.141592653589793 / 6), symmetric) << delta;
  }
}

TEST(SymmetryNumber, AtomsSlightlyOffTheirSymmetricPlacesKeepTheGroup) {
  // Planar CH3 (D3h, six rotations) with C moved off the centre as an
  // optimiser leaves it, and near-linear HCN and CO2 with an end atom off the
  // axis: an axis through a point that noise put near the centroid must not
  // add an operation the molecule has already, whatever its direction.
  const double h = 1.079, c30 = h * std::sqrt(3.0) / 2;
  const std::vector<double> ch3 = {0, 0, 0, 0, h, 0, c30, -h / 2, 0, -c30, -h / 2, 0};
  const double directions[][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0.6, 0.3, 0.74}, {0.999, 0.04, 0}};
  // The geometry at which the program's own B3LYP/6-31G* optimisation of
  // CH3 ends (C about 3e-6 angstrom off the centre of the hydrogens).
  AtomSet optimised = carbons({-0.0000000008, 0.0000013854, 0.0000025718, 0.0000000012, 1.0830967738, 0.0000202537,
                               0.9379874044, -0.5415525435, -0.0000178425, -0.9379874011, -0.5415525430,
                               -0.0000178422});
  optimised.smb = "C H H H ";
  EXPECT_EQ(sigma_of(optimised), 6) << "optimised CH3";
  for (const double shift : {1e-7, 1.45e-6, 1e-5, 1e-4, 1e-3, 1e-2}) {
    for (const auto& d : directions) {
      AtomSet a = carbons(ch3);
      a.smb = "C H H H ";
      for (int k = 0; k < 3; ++k) a.xyz[k] += shift * d[k] / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      EXPECT_EQ(sigma_of(a), 6) << "CH3, C shifted by " << shift << " along " << d[0] << " " << d[1] << " " << d[2];
    }
  }
  for (const double off : {0.0, 1e-5, 1e-4, 1e-3}) {
    AtomSet hcn = carbons({0, 0, 0, off, 0, -1.06, 0, 0, 1.13});
    hcn.smb = "C H N ";
    EXPECT_EQ(sigma_of(hcn), 1) << "HCN, H off the axis by " << off;
    AtomSet co2 = carbons({0, 0, 0, 0, off, 1.16, 0, off, -1.16});
    co2.smb = "C O O ";
    EXPECT_EQ(sigma_of(co2), 2) << "CO2, O off the axis by " << off;
  }
}

TEST(SymmetryNumber, RotationsBeyondOrderEightComeAsProducts) {
  // A regular nonagon: C9 and its powers are not tried about an axis; they
  // are products of the nine twofold axes found (two of them make a turn by
  // twice the angle between them), so all of D9 counts.  It counted 12, C3
  // and the twofold axes, which is no group.
  EXPECT_EQ(sigma_of(ring(9)), 18);
  // An octagon has all of D8: 8 + 8.
  EXPECT_EQ(sigma_of(ring(8)), 16);
}

TEST(SymmetryNumber, CubicClusterHasTheCubesRotations) {
  // 5 x 5 x 5 equal atoms: O, 24 rotations (the candidate axes of its
  // triples share few directions, each tried once).
  std::vector<double> xyz;
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j)
      for (int k = -2; k <= 2; ++k) xyz.insert(xyz.end(), {1.5 * i, 1.5 * j, 1.5 * k});
  EXPECT_EQ(sigma_of(carbons(xyz)), 24);
}

TEST(SymmetryNumber, RoughlySymmetricMoleculesCountAGroup) {
  // CH4 with every atom moved by up to 0.045 angstrom: the axis search found
  // 8 and 7 of T's 12 rotations, which is no group.  In the first the other
  // four pass the landing test as products of those found (their axes miss
  // every atom and midpoint); in the second they do not, and C3 is the
  // largest group among those that pass.
  const std::pair<std::vector<double>, int32_t> distorted[] = {
      {{0.0206538623, -0.0064557201, -0.0004186189, 0.6399131545, 0.6029599562, 0.6326475604, -0.6430246971,
       -0.6065327230, 0.6031646597, -0.6185609014, 0.6515171036, -0.6456726819, 0.6530386878, -0.6069800653,
       -0.6582007604},
       12},
      {{0.0186746011, -0.0448920285, 0.0003027569, 0.6236118281, 0.6026045487, 0.6135566314, -0.6017524136,
       -0.6458311056, 0.5977252659, -0.6114457143, 0.6246807625, -0.6024072392, 0.6055082746, -0.6455311745,
       -0.6023226361},
       3}};
  for (const auto& [xyz, sigma] : distorted) {
    AtomSet ch4 = carbons(xyz);
    ch4.smb = "C H H H H ";
    EXPECT_EQ(sigma_of(ch4), sigma);
  }
}

TEST(SymmetryNumber, RotationStoreIsBounded) {
  // Twenty identical atoms within 0.024 angstrom of each other: every
  // rotation maps every atom onto some atom, so every candidate would be a
  // new matrix; the store stops at its capacity.
  std::mt19937 gen(7);
  std::normal_distribution<double> normal;
  std::vector<double> xyz;
  for (int i = 0; i < 20; ++i) {
    double v[3] = {normal(gen), normal(gen), normal(gen)};
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (double c : v) xyz.push_back(0.024 * c / n);
  }
  // The arbitrary atom maps of those rotations form no group but the identity.
  EXPECT_EQ(sigma_of(carbons(xyz)), 1);

  // A small store fills and stays full.
  const AtomSet hexagon = ring(6);
  RotationStore store(3);
  const double z[3] = {0, 0, 1};
  try_rotations(hexagon.smb.data(), hexagon.positions(), z, store);
  EXPECT_EQ(store.count, 3);
  RotationStore big(kStoreCapacity);
  try_rotations(hexagon.smb.data(), hexagon.positions(), z, big);
  EXPECT_EQ(big.count, 6);  // C2, C3 (two), C6 (two) and the identity
}

TEST(SymmetryNumber, RotationMatrix) {
  const double z[3] = {0, 0, 2.0};
  const Matrix3 Rz = get_rot_mat(z, 3.141592653589793 / 2);
  // Right-handed: x goes to y, y to -x.
  const Matrix3 expected = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  for (int e = 0; e < 9; ++e) EXPECT_NEAR(Rz[e], expected[e], 1e-15);

  const double axis[3] = {1.0, -2.0, 0.5};
  double angle = 0.7, R[9];
  symmetry_number_get_rot_mat(axis, &angle, R);
  const Matrix3 M(std::to_array(R));
  EXPECT_NEAR(det3(M), 1.0, 1e-14);
  for (int i = 0; i < 3; ++i) {  // the axis is fixed
    EXPECT_NEAR(M[i] * axis[0] + M[i + 3] * axis[1] + M[i + 6] * axis[2], axis[i], 1e-14);
  }
  for (int i = 0; i < 3; ++i) {  // orthogonal
    for (int j = 0; j < 3; ++j) {
      double dot = 0;
      for (int k = 0; k < 3; ++k) dot += M[k + 3 * i] * M[k + 3 * j];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-14);
    }
  }
  // The rotation angle from the trace.
  EXPECT_NEAR(std::acos((M[0] + M[4] + M[8] - 1) / 2), 0.7, 1e-12);
}

TEST(SymmetryNumber, DuplicateTestIsElementwise) {
  const double R[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::vector<double> list = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t n = 2;
  EXPECT_EQ(symmetry_number_is_duplicate(R, list.data(), &n), 1);
  n = 1;
  EXPECT_EQ(symmetry_number_is_duplicate(R, list.data(), &n), 0);
  n = 0;
  EXPECT_EQ(symmetry_number_is_duplicate(R, list.data(), &n), 0);
  list[9 + 4] = 1 + 0.9e-4;
  EXPECT_TRUE(is_duplicate(R, list.data(), 2));
  list[9 + 4] = 1 + 1.1e-4;
  EXPECT_FALSE(is_duplicate(R, list.data(), 2));
}

TEST(SymmetryNumber, IsSymmetricThroughTheInterface) {
  const AtomSet hexagon = ring(6);
  int32_t natom = 6;
  const double z[3] = {0, 0, 1}, x[3] = {1, 0, 0}, tilted[3] = {1, 0, 1};
  double sixth = 2 * 3.141592653589793 / 6, fifth = 2 * 3.141592653589793 / 5, half = 3.141592653589793;
  EXPECT_EQ(symmetry_number_is_symmetric(&natom, hexagon.smb.data(), hexagon.xyz.data(), z, &sixth), 1);
  EXPECT_EQ(symmetry_number_is_symmetric(&natom, hexagon.smb.data(), hexagon.xyz.data(), z, &fifth), 0);
  EXPECT_EQ(symmetry_number_is_symmetric(&natom, hexagon.smb.data(), hexagon.xyz.data(), x, &half), 1);
  EXPECT_EQ(symmetry_number_is_symmetric(&natom, hexagon.smb.data(), hexagon.xyz.data(), tilted, &half), 0);
  AtomSet mixed = hexagon;
  mixed.smb = "C C C C C N ";
  EXPECT_EQ(symmetry_number_is_symmetric(&natom, mixed.smb.data(), mixed.xyz.data(), z, &sixth), 0);
  natom = 0;
  EXPECT_EQ(symmetry_number_is_symmetric(&natom, mixed.smb.data(), mixed.xyz.data(), z, &fifth), 1);
}

TEST(SymmetryNumber, JacobiDiagonalisesSymmetricMatrices) {
  // A V = V diag(lambda) with V orthonormal; the strictly lower triangle is
  // never read.
  const double sym[9] = {4.0, 1.0, -2.0, 1.0, 2.0, 0.5, -2.0, 0.5, -3.0};
  double A[9] = {4.0, 99.0, 99.0, 1.0, 2.0, 99.0, -2.0, 0.5, -3.0};
  double V[9];
  symmetry_number_jacobi(A, V);
  double trace = 0;
  for (int k = 0; k < 3; ++k) {
    const double lambda = A[4 * k];
    trace += lambda;
    for (int i = 0; i < 3; ++i) {
      double av = 0;
      for (int j = 0; j < 3; ++j) av += sym[i + 3 * j] * V[j + 3 * k];
      EXPECT_NEAR(av, lambda * V[i + 3 * k], 1e-12);
    }
    for (int l = 0; l < 3; ++l) {
      double dot = 0;
      for (int i = 0; i < 3; ++i) dot += V[i + 3 * k] * V[i + 3 * l];
      EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 1e-13);
    }
  }
  EXPECT_NEAR(trace, 3.0, 1e-12);
  EXPECT_NEAR(std::abs(A[3]) + std::abs(A[6]) + std::abs(A[7]), 0.0, 1e-12);
  EXPECT_EQ(A[1], 99.0);
  EXPECT_EQ(A[2], 99.0);
  EXPECT_EQ(A[5], 99.0);

  // A diagonal matrix is returned as it is, with V the identity.
  double D[9] = {2, 0, 0, 0, -1, 0, 0, 0, 5};
  jacobi(D, V);
  EXPECT_EQ(D[0], 2.0);
  EXPECT_EQ(D[4], -1.0);
  EXPECT_EQ(D[8], 5.0);
  for (int e = 0; e < 9; ++e) EXPECT_EQ(V[e], e % 4 == 0 ? 1.0 : 0.0);
}

TEST(SymmetryNumber, PartnerSearchAgreesWithAFullScan) {
  // Noisy benzene: many rotations land near the 0.05 angstrom limit.  The
  // symmetry test must agree with a plain scan over every atom pair.
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> noise(-0.015, 0.015);
  AtomSet a = test_molecules::build(test_molecules::samples()[11]);
  for (double& v : a.xyz) v += noise(gen);
  auto full_scan = [&](const double* axis, double angle) {
    const Matrix3 R = get_rot_mat(axis, angle);
    for (int64_t i = 1; i <= a.natom(); ++i) {
      bool found = false;
      for (int64_t j = 1; j <= a.natom() && !found; ++j) {
        if (a.smb.compare(static_cast<size_t>(2 * (i - 1)), 2, a.smb, static_cast<size_t>(2 * (j - 1)), 2) != 0) continue;
        double d2 = 0;
        for (int k = 0; k < 3; ++k) {
          const double m = R[k] * a.at(1, i) + R[k + 3] * a.at(2, i) + R[k + 6] * a.at(3, i);
          d2 += (m - a.at(k + 1, j)) * (m - a.at(k + 1, j));
        }
        found = std::sqrt(d2) < 0.05;
      }
      if (!found) return false;
    }
    return true;
  };
  int agreed = 0, symmetric = 0;
  const double z[3] = {0, 0, 1};
  for (int64_t i = 1; i <= a.natom(); ++i) {
    const double axis[3] = {a.at(1, i), a.at(2, i), a.at(3, i)};
    for (const double* ax : {static_cast<const double*>(axis), z}) {
      for (int n = 2; n <= 8; ++n) {
        for (int k = 1; k < n; ++k) {
          const double angle = 2 * 3.141592653589793 * k / n;
          const bool fast = is_symmetric(a.smb.data(), std::as_const(a).positions(), ax, angle);
          EXPECT_EQ(fast, full_scan(ax, angle));
          agreed += 1;
          symmetric += fast ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(symmetric, 0);
  EXPECT_LT(symmetric, agreed);
}
