// Nuclear-repulsion blocks and the assembly of the Hessian, dipole and
// polarizability derivatives from row blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/expect_stop.h"
#include "vibration/hessian.h"
#include "vibration/hessian_assembly.hpp"
#include "vibration/nuclear_hessian.hpp"

namespace {

constexpr double kE2 = 14.399644840290662;  // eV*angstrom

vibration::Block3 nuc(int32_t i, int32_t j, const std::vector<int32_t>& Z, const std::vector<double>& xyz) {
  const int64_t N = static_cast<int64_t>(Z.size());
  return vibration::scndenuc(i, j, foundation::CIVec(Z.data(), N), foundation::CMat(xyz.data(), 3, N));
}

// Two atoms 1 angstrom apart along z: Z1 Z2 e^2 diag(1,1,-2) off the
// diagonal, its negative on it.
TEST(NuclearHessian, DiatomicAlongZ) {
  const std::vector<int32_t> Z = {8, 3};
  const std::vector<double> xyz = {0.2, -0.1, 0.4, 0.2, -0.1, 1.4};
  const double want[3] = {1.0, 1.0, -2.0};
  for (auto [i, j, sign] : {std::tuple{1, 2, 1.0}, {2, 1, 1.0}, {1, 1, -1.0}, {2, 2, -1.0}}) {
    const vibration::Block3 b = nuc(i, j, Z, xyz);
    for (int k = 0; k < 3; ++k)
      for (int l = 0; l < 3; ++l)
        EXPECT_NEAR(b[k][l], k == l ? sign * 24.0 * kE2 * want[k] : 0.0, 1e-12) << i << j << k << l;
  }
}

// Central differences of the analytic nuclear gradient, the zero row sums
// and the symmetry of every block, for a nonplanar set with a ghost.
TEST(NuclearHessian, MatchesDifferencesOfTheForceAndSumsToZero) {
  const std::vector<int32_t> Z = {8, 1, 0, 6};
  const std::vector<double> xyz = {0.0, 0.1, 0.2, 0.9, -0.3, 0.5, -0.4, 0.8, -0.6, 0.3, 0.7, 1.3};
  auto energy = [&](const std::vector<double>& r) {
    double e = 0.0;
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) {
        const double d = std::hypot(r[3 * a] - r[3 * b], r[3 * a + 1] - r[3 * b + 1], r[3 * a + 2] - r[3 * b + 2]);
        e += Z[a] * Z[b] * kE2 / d;
      }
    return e;
  };
  constexpr double h = 1e-4;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      const vibration::Block3 b = nuc(i, j, Z, xyz);
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
          EXPECT_NEAR(b[k][l], b[l][k], 1e-13 * std::fabs(b[k][l]));
          auto at = [&](double si, double sj) {
            std::vector<double> r = xyz;
            r[3 * (i - 1) + k] += si;
            r[3 * (j - 1) + l] += sj;
            return energy(r);
          };
          const double fd = (at(h, h) - at(h, -h) - at(-h, h) + at(-h, -h)) / (4 * h * h);
          EXPECT_NEAR(b[k][l], fd, 1e-4 * (1.0 + std::fabs(fd))) << i << j << k << l;
        }
    }
  for (int i = 1; i <= 4; ++i)
    for (int k = 0; k < 3; ++k)
      for (int l = 0; l < 3; ++l) {
        double sum = 0.0;
        for (int j = 1; j <= 4; ++j) sum += nuc(i, j, Z, xyz)[k][l];
        EXPECT_NEAR(sum, 0.0, 1e-10);
      }
}

TEST(NuclearHessian, CoincidentChargedAtomsStop) {
  const std::vector<int32_t> Z = {1, 0, 6};
  const std::vector<double> xyz = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
  // The ghost at atom 3's place is no fault.
  EXPECT_NO_FATAL_FAILURE(nuc(2, 3, Z, xyz));
  EXPECT_STOPS(nuc(3, 3, {1, 7, 6}, xyz), "Atoms at the same position in scndEnuc: 2 3");
  EXPECT_STOPS(nuc(2, 3, {1, 7, 6}, xyz), "Atoms at the same position in scndEnuc: 2 3");
}

// Row blocks of two atoms filled with distinct values: hrow2hess_half takes
// the upper triangle bit for bit and mirrors it; hrow2hess averages.
TEST(HessianAssembly, HalfMirrorsTheUpperTriangleExactly) {
  const int32_t N = 2;
  std::vector<double> hrow(9 * N * N), half(36, -1.0), full(36, -1.0);
  for (size_t x = 0; x < hrow.size(); ++x) hrow[x] = 0.1 * x + 1.0 / (x + 3.0);
  hrow2hess_half(&N, hrow.data(), half.data());
  hrow2hess(&N, hrow.data(), full.data());
  auto row = [&](int r, int c) {  // hrow(k, c, a) of row r = 3(a-1)+k, 1-based
    const int a = (r - 1) / 3 + 1, k = (r - 1) % 3 + 1;
    return hrow[(k - 1) + 3 * (c - 1) + 18 * (a - 1)];
  };
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 6; ++r) {
      EXPECT_EQ(half[(r - 1) + 6 * (c - 1)], r <= c ? row(r, c) : row(c, r)) << r << c;
      EXPECT_EQ(full[(r - 1) + 6 * (c - 1)], (row(r, c) + row(c, r)) / 2.0) << r << c;
    }
}

TEST(HessianAssembly, DipoleAndPolarizabilityRowsLayout) {
  const int32_t N = 3;
  std::vector<double> gmurow(9 * N), galrow(27 * N), dmu(9 * N, -1.0), dalpha(27 * N, -1.0);
  for (size_t x = 0; x < gmurow.size(); ++x) gmurow[x] = x + 1.0;
  for (size_t x = 0; x < galrow.size(); ++x) galrow[x] = -(x + 1.0);
  rowgradmu(&N, gmurow.data(), dmu.data());
  rowgradal(&N, galrow.data(), dalpha.data());
  for (int a = 1; a <= N; ++a)
    for (int k = 1; k <= 3; ++k) {
      for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(dmu[(3 * (a - 1) + k - 1) + 9 * (c - 1)], gmurow[(k + 3 * (c - 1) - 1) + 9 * (a - 1)]);
      for (int m = 1; m <= 9; ++m)
        EXPECT_EQ(dalpha[(3 * (a - 1) + k - 1) + 9 * (m - 1)], galrow[(k + 3 * (m - 1) - 1) + 27 * (a - 1)]);
    }
}

}  // namespace
