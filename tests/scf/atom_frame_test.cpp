// The frame of one atom among the others and the rotation of its block into
// it: the frame turns with the molecule, and a turned block describes the
// same density turned.
#include "scf/atom_frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "basis/shell_templates.hpp"
#include "tests/scf/frame_rotation.hpp"

namespace {

using scf::Frame;

using scf_test::rotation;

std::array<double, 3> apply(const Frame& R, const double* v) {
  return {R[0] * v[0] + R[3] * v[1] + R[6] * v[2], R[1] * v[0] + R[4] * v[1] + R[7] * v[2],
          R[2] * v[0] + R[5] * v[1] + R[8] * v[2]};
}

// Turned and moved molecules give the turned frame: bent (the metal second),
// linear (only the axis is fixed; the rest is a turn about it that the basis
// cannot see), a tie of two nearest centres, a lone atom, a site of three
// distinct axes.
TEST(AtomFrame, TurnsWithTheMolecule) {
  struct Case {
    int32_t atom;
    std::vector<double> xyz;
    bool linear;
  };
  const std::vector<Case> cases{
      {2, {0.3, 1.1, -0.2, 0.0, 0.0, 0.0, 1.5, 0.2, 0.1, -0.4, 0.0, 2.0}, false},
      {1, {0.0, 0.0, 0.0, 0.0, 0.0, 1.46}, true},
      {1, {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 2.5, 0.0, 0.0, -1.6, 0.0, 0.0}, true},
      {1, {0.0, 0.0, 0.0, 1.2, 0.0, 0.0, 0.0, 1.2, 0.0, 0.0, 0.0, 1.2}, false},
      {1, {0.5, 0.5, 0.5}, false},
      // ethylene's C: three distinct axes of the site, each either way round
      {1, {0, 0, 0.6695, 0, 0, -0.6695, 0, 0.9289, 1.2321, 0, -0.9289, 1.2321, 0, 0.9289, -1.2321, 0, -0.9289, -1.2321},
       false},
  };
  const Frame Q = rotation(2.1, {0.3, -1.0, 0.7});
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const int64_t natom = static_cast<int64_t>(c.xyz.size() / 3);
    std::vector<double> turned(c.xyz.size());
    for (int64_t j = 0; j < natom; ++j) {
      const auto t = apply(Q, &c.xyz[3 * j]);
      for (int x = 0; x < 3; ++x) turned[3 * j + x] = t[x] + 0.7 * (x + 1);
    }
    const Frame F = scf::atom_frame(c.atom, foundation::CMat(c.xyz.data(), 3, natom));
    const Frame G = scf::atom_frame(c.atom, foundation::CMat(turned.data(), 3, natom));
    for (int col = natom == 1 ? 3 : c.linear ? 2 : 0; col < 3; ++col) {
      const auto want = apply(Q, &F[3 * col]);
      for (int x = 0; x < 3; ++x) EXPECT_NEAR(G[3 * col + x], want[x], 1e-12) << "case " << k << " axis " << col;
    }
    if (k == cases.size() - 1) {  // on the site's mirror lines: ethylene lies in the yz plane, along z
      for (int col = 0; col < 3; ++col)
        EXPECT_NEAR(std::max({std::fabs(F[3 * col]), std::fabs(F[3 * col + 1]), std::fabs(F[3 * col + 2])}), 1.0, 1e-12);
    }
    for (const Frame& R : {F, G})  // right-handed and orthonormal
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
          double d = 0.0;
          for (int x = 0; x < 3; ++x) d += R[3 * a + x] * R[3 * b + x];
          EXPECT_NEAR(d, a == b ? 1.0 : 0.0, 1e-12) << "case " << k;
        }
  }
}

// Atom 1: s, sp, six-function d and f shells; atom 2: a p shell.  The angular
// density sum P_ab Y_a(p) Y_b(p) of atom 1's block (each set on the unit
// sphere) turned by R at R p equals the original at p; atom 2 is untouched.
TEST(AtomFrame, TurnedBlockIsTheTurnedDensity) {
  const std::vector<std::vector<std::pair<int, int>>> shells{
      {{0, 0}},
      {{0, 0}, {1, -1}, {1, 0}, {1, 1}},
      {{2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {2, 10}},
      {{3, -3}, {3, -2}, {3, -1}, {3, 0}, {3, 1}, {3, 2}, {3, 3}},
      {{1, -1}, {1, 0}, {1, 1}}};
  const std::vector<int32_t> sh2a{1, 1, 1, 1, 2};
  std::vector<int32_t> lmsh(2 * 7 * shells.size(), 0), pp2tp;
  std::vector<std::pair<int, int>> lm;
  for (size_t s = 0; s < shells.size(); ++s)
    for (size_t t = 0; t < shells[s].size(); ++t) {
      lmsh[2 * (t + 7 * s)] = shells[s][t].first;
      lmsh[2 * (t + 7 * s) + 1] = shells[s][t].second;
      pp2tp.push_back(static_cast<int32_t>(s + 1));
      pp2tp.push_back(static_cast<int32_t>(t + 1));
      lm.push_back(shells[s][t]);
    }
  const int64_t n = static_cast<int64_t>(lm.size());
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> P(2 * n * n);
  for (int64_t j = 0; j < 2 * n; ++j)
    for (int64_t i = 0; i < n; ++i) P[i + j * n] = u(gen);
  const Frame R = rotation(0.9, {1.0, 2.0, -0.5});
  std::vector<double> Pr = P;
  scf::rotate_atom_block(R, foundation::CIMat(pp2tp.data(), 2, n),
                         foundation::View<const int32_t, 3>(lmsh.data(), 2, 7, static_cast<int64_t>(shells.size())),
                         foundation::CIVec(sh2a.data(), 5), 1, foundation::Arr3(Pr.data(), n, n, 2));
  const int64_t on_atom1 = n - 3;
  const auto density = [&](const std::vector<double>& M, int s, const std::array<double, 3>& p) {
    std::vector<double> y(on_atom1);
    for (int64_t a = 0; a < on_atom1; ++a)
      y[a] = lm[a].second == 10 ? 1.0 : basis::slot_polynomial(lm[a].first, lm[a].second, p[0], p[1], p[2]);
    double sum = 0.0;
    for (int64_t b = 0; b < on_atom1; ++b)
      for (int64_t a = 0; a < on_atom1; ++a) sum += M[s * n * n + a + b * n] * y[a] * y[b];
    return sum;
  };
  for (const std::array<double, 3>& p :
       {std::array<double, 3>{0.0, 0.0, 1.0}, {0.6, 0.0, 0.8}, {-0.36, 0.48, 0.8}, {0.48, -0.64, -0.6}})
    for (int s = 0; s < 2; ++s) EXPECT_NEAR(density(Pr, s, apply(R, p.data())), density(P, s, p), 1e-12);
  for (int s = 0; s < 2; ++s)
    for (int64_t j = on_atom1; j < n; ++j)
      for (int64_t i = on_atom1; i < n; ++i) EXPECT_EQ(Pr[s * n * n + i + j * n], P[s * n * n + i + j * n]);
}

// One d shell (S the identity) holding a full shell less a hole h in one
// spin: the hole's axes come out turned with the block (each up to sign; of
// an axial shape, dz2 or dxy, only the distinct axis is defined), the
// distinct axis of a dz2 hole is z, and a full shell gives the identity.
TEST(AtomFrame, DShapeAxesTurnWithTheBlock) {
  const std::vector<int32_t> lmsh{2, -2, 2, -1, 2, 0, 2, 1, 2, 2, 0, 0, 0, 0};
  const std::vector<int32_t> pp2tp{1, 1, 1, 2, 1, 3, 1, 4, 1, 5}, sh2a{1};
  const int64_t n = 5;
  const foundation::CIMat tp(pp2tp.data(), 2, n);
  const foundation::View<const int32_t, 3> lm(lmsh.data(), 2, 7, 1);
  const foundation::CIVec sa(sh2a.data(), 1);
  std::vector<double> S(n * n, 0.0);
  for (int64_t i = 0; i < n; ++i) S[i + i * n] = 1.0;
  const auto axes = [&](const std::vector<double>& P) {
    return scf::d_shape_axes(foundation::CArr3(P.data(), n, n, 2), foundation::CMat(S.data(), n, n), tp, lm, sa, 1);
  };
  const auto holed = [&](std::array<double, 5> h) {
    double r = 0.0;
    for (double x : h) r += x * x;
    std::vector<double> P(2 * n * n, 0.0);
    for (int64_t i = 0; i < n; ++i)
      for (int64_t j = 0; j < n; ++j)
        for (int s = 0; s < 2; ++s) P[i + j * n + s * n * n] = (i == j ? 1.0 : 0.0) - (s == 1 ? h[i] * h[j] / r : 0.0);
    return P;
  };
  const Frame identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(axes(holed({0, 0, 0, 0, 0}) /* full */)[k], identity[k], 1e-12);
  EXPECT_NEAR(std::fabs(axes(holed({0, 0, 1, 0, 0}))[8]), 1.0, 1e-12) << "dz2 hole";
  const Frame R = rotation(1.3, {0.4, -0.9, 0.2});
  const std::vector<std::pair<std::array<double, 5>, int>> holes{
      {{0, 0, 1, 0, 0}, 2}, {{1, 0, 0, 0, 0}, 2}, {{0, 0.28, 0.45, 0, 0.85}, 0}};  // hole, first defined axis
  for (const auto& [h, defined] : holes) {
    std::vector<double> P = holed(h), Pr = P;
    scf::rotate_atom_block(R, tp, lm, sa, 1, foundation::Arr3(Pr.data(), n, n, 2));
    const Frame A = axes(P), B = axes(Pr);
    for (int col = defined; col < 3; ++col) {
      const auto want = apply(R, &A[3 * col]);
      double d = 0.0;
      for (int x = 0; x < 3; ++x) d += want[x] * B[3 * col + x];
      EXPECT_NEAR(std::fabs(d), 1.0, 1e-9) << "hole " << h[0] << " " << h[1] << " " << h[2] << " axis " << col;
    }
  }
}

}  // namespace

// An s, a p and a d shell on one atom: a random block averaged over the half
// turns about the axes is left unchanged by each of them (so s-p and p-d
// elements vanish), a second array is averaged alike, and a block that the
// turns keep (here the averaged one, and a diagonal one) is left as it is.
TEST(AtomFrame, HalfTurnAverageHasTheirSymmetry) {
  const std::vector<int32_t> lmsh{0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                  1, -1, 1, 0,  1, 1, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                  2, -2, 2, -1, 2, 0, 2, 1, 2, 2, 0, 0, 0, 0};
  const std::vector<int32_t> pp2tp{1, 1, 2, 1, 2, 2, 2, 3, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5}, sh2a{1, 1, 1};
  const int64_t n = 9;
  const foundation::CIMat tp(pp2tp.data(), 2, n);
  const foundation::View<const int32_t, 3> lm(lmsh.data(), 2, 7, 3);
  const foundation::CIVec sa(sh2a.data(), 3);
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> P(2 * n * n), W(2 * n * n);
  for (int s = 0; s < 2; ++s)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i <= j; ++i) P[s * n * n + i + j * n] = P[s * n * n + j + i * n] = u(gen);
  for (size_t e = 0; e < P.size(); ++e) W[e] = 3.0 * P[e];
  const auto arr = [n](std::vector<double>& v) { return foundation::Arr3(v.data(), n, n, 2); };
  ASSERT_TRUE(scf::average_over_half_turns(tp, lm, sa, 1, arr(P), {arr(W)}));
  for (const Frame& R : {Frame{1, 0, 0, 0, -1, 0, 0, 0, -1}, Frame{-1, 0, 0, 0, -1, 0, 0, 0, 1}}) {
    std::vector<double> t = P;
    scf::rotate_atom_block(R, tp, lm, sa, 1, arr(t));
    for (size_t e = 0; e < P.size(); ++e) EXPECT_NEAR(t[e], P[e], 1e-12);
  }
  for (int64_t i = 1; i < 4; ++i) EXPECT_NEAR(P[i], 0.0, 1e-12);  // s-p
  for (size_t e = 0; e < P.size(); ++e) EXPECT_NEAR(W[e], 3.0 * P[e], 1e-12);
  std::vector<double> diagonal(2 * n * n, 0.0);
  for (int64_t i = 0; i < 2 * n; ++i) diagonal[i * n + i % n] = 1.0 + 0.1 * static_cast<double>(i % n);
  for (std::vector<double>* kept : {&P, &diagonal}) {
    const std::vector<double> before = *kept;
    EXPECT_FALSE(scf::average_over_half_turns(tp, lm, sa, 1, arr(*kept), {}));
    EXPECT_EQ(*kept, before);
  }
}
