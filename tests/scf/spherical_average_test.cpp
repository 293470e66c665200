// The rotational average of one-centre density blocks that the free-atom
// start applies: invariance under rotation of the atom's p sets, shell
// populations kept, couplings between different l removed.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "scf/spherical_average.hpp"

namespace {

using foundation::Arr3;
using foundation::CIMat;
using foundation::CIVec;

// Atom 1: an s shell, an sp shell and a six-function d shell; atom 2: a p
// shell.  lmsh (2,7,nshell) holds l and m of each slot (m 10: the r^2 function).
struct Basis {
  std::vector<int32_t> lmsh, pp2tp, sh2a{1, 1, 1, 2};
  int64_t n = 0;
  Basis() {
    const std::vector<std::vector<std::pair<int, int>>> shells{
        {{0, 0}}, {{0, 0}, {1, -1}, {1, 0}, {1, 1}}, {{2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {2, 10}},
        {{1, -1}, {1, 0}, {1, 1}}};
    lmsh.assign(2 * 7 * shells.size(), 0);
    for (size_t s = 0; s < shells.size(); ++s)
      for (size_t t = 0; t < shells[s].size(); ++t) {
        lmsh[2 * (t + 7 * s)] = shells[s][t].first;
        lmsh[2 * (t + 7 * s) + 1] = shells[s][t].second;
        pp2tp.push_back(static_cast<int32_t>(s + 1));
        pp2tp.push_back(static_cast<int32_t>(t + 1));
        ++n;
      }
  }
  void average(std::vector<double>& P) const {
    scf::spherical_average(CIMat(pp2tp.data(), 2, n), foundation::View<const int32_t, 3>(lmsh.data(), 2, 7, 4),
                           CIVec(sh2a.data(), 4), Arr3(P.data(), n, n, 2));
  }
};

std::vector<double> random_density(int64_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> P(2 * n * n);
  for (int s = 0; s < 2; ++s)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i <= j; ++i) P[s * n * n + i + j * n] = P[s * n * n + j + i * n] = u(gen);
  return P;
}

TEST(SphericalAverage, InvariantUnderRotationKeepsPopulationsDropsMixedL) {
  const Basis b;
  const int64_t n = b.n;  // 14
  std::vector<double> P = random_density(n, 7);

  // Rotate the p set of atom 1 (functions 3..5 in the order y, z, x) by a
  // rotation about an oblique axis: U P U^T with U the rotation on that set.
  const double c = std::cos(0.7), s = std::sin(0.7);
  const double axis[3] = {1.0 / std::sqrt(3.0), 1.0 / std::sqrt(3.0), 1.0 / std::sqrt(3.0)};
  double R[3][3];  // Rodrigues, on (x, y, z)
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i][j] = (i == j ? c : 0.0) + (1 - c) * axis[i] * axis[j];
  R[0][1] -= s * axis[2]; R[1][0] += s * axis[2];
  R[0][2] += s * axis[1]; R[2][0] -= s * axis[1];
  R[1][2] -= s * axis[0]; R[2][1] += s * axis[0];
  const int xyz_of[3] = {1, 2, 0};  // function order y, z, x
  std::vector<double> U(n * n, 0.0);
  for (int64_t i = 0; i < n; ++i) U[i + i * n] = 1.0;
  for (int a = 0; a < 3; ++a)
    for (int bb = 0; bb < 3; ++bb) U[(2 + a) + (2 + bb) * n] = R[xyz_of[a]][xyz_of[bb]];
  std::vector<double> Q(2 * n * n, 0.0);
  for (int sp = 0; sp < 2; ++sp)
    for (int64_t i = 0; i < n; ++i)
      for (int64_t j = 0; j < n; ++j) {
        double sum = 0.0;
        for (int64_t k = 0; k < n; ++k)
          for (int64_t l = 0; l < n; ++l) sum += U[i + k * n] * P[sp * n * n + k + l * n] * U[j + l * n];
        Q[sp * n * n + i + j * n] = sum;
      }

  std::vector<double> Pa = P, Qa = Q;
  b.average(Pa);
  b.average(Qa);
  // The rotation moves couplings to the other atom, which the average keeps;
  // the one-centre blocks agree.
  const auto atom_of = [](int64_t i) { return i <= 10 ? 1 : 2; };
  for (int sp = 0; sp < 2; ++sp)
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i)
        if (atom_of(i) == atom_of(j)) {
          const int64_t e = sp * n * n + (i - 1) + (j - 1) * n;
          EXPECT_NEAR(Pa[e], Qa[e], 1e-13) << i << " " << j;
        }

  const auto at = [n](const std::vector<double>& M, int64_t i, int64_t j, int sp) {
    return M[(sp - 1) * n * n + (i - 1) + (j - 1) * n];
  };
  for (int sp = 1; sp <= 2; ++sp) {
    // Populations of the p set and of the five d components are kept.
    double p0 = 0.0, pa = 0.0, d0 = 0.0, da = 0.0;
    for (int64_t i = 3; i <= 5; ++i) p0 += at(P, i, i, sp), pa += at(Pa, i, i, sp);
    for (int64_t i = 6; i <= 10; ++i) d0 += at(P, i, i, sp), da += at(Pa, i, i, sp);
    EXPECT_NEAR(pa, p0, 1e-14);
    EXPECT_NEAR(da, d0, 1e-14);
    EXPECT_NEAR(at(Pa, 3, 3, sp), p0 / 3.0, 1e-14);
    // s-type functions (s, s of sp, r^2) keep their couplings; s-p and p-d
    // couplings on one atom vanish; other atoms' couplings are untouched.
    EXPECT_EQ(at(Pa, 1, 11, sp), at(P, 1, 11, sp));
    EXPECT_EQ(at(Pa, 1, 2, sp), at(P, 1, 2, sp));
    EXPECT_EQ(at(Pa, 1, 3, sp), 0.0);
    EXPECT_EQ(at(Pa, 4, 7, sp), 0.0);
    EXPECT_EQ(at(Pa, 4, 13, sp), at(P, 4, 13, sp));
    EXPECT_EQ(at(Pa, 3, 4, sp), 0.0);
  }
}

}  // namespace
