// A degenerate level cut by the occupation gets the same orbitals from any
// basis of it, so the occupied member does not depend on which basis the
// eigensolver returned; a level with a gap is left alone.
#include "scf/cut_level.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Three orthonormal functions (S = 1): orbital 1 at -5 eV, then a pair at
// 0 eV (the second `split` eV higher), spanning functions 2 and 3 turned by
// theta.
scf::detail::SpinOrbitals pair_turned(double theta, double split) {
  scf::detail::SpinOrbitals o;
  o.m = 3;
  o.eig = {-5.0, 0.0, split};
  const double c = std::cos(theta), s = std::sin(theta);
  o.vec = {1, 0, 0, 0, c, s, 0, -s, c};
  return o;
}

const std::vector<double> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

}  // namespace

TEST(CutLevel, AnyBasisOfTheLevelGivesOneOccupiedMember) {
  const foundation::CMat S(kIdentity.data(), 3, 3);
  for (double theta : {0.0, 0.3, 0.7853981633974483, 1.2, 2.9}) {
    scf::detail::SpinOrbitals o = pair_turned(theta, 1e-12);
    scf::settle_cut_level(2, S, o);
    // The occupied member is the first function, the empty one the second.
    EXPECT_NEAR(std::fabs(o.vec[3 + 1]), 1.0, 1e-12) << theta;
    EXPECT_NEAR(o.vec[3 + 2], 0.0, 1e-12) << theta;
    EXPECT_NEAR(std::fabs(o.vec[6 + 2]), 1.0, 1e-12) << theta;
    EXPECT_NEAR(o.vec[0], 1.0, 0.0) << theta;  // below the level: untouched
  }
}

TEST(CutLevel, LevelWithAGapOrNotCutStaysAsItIs) {
  const foundation::CMat S(kIdentity.data(), 3, 3);
  for (auto [ns, split] : {std::pair{2, 1e-3}, std::pair{1, 1e-12}, std::pair{3, 1e-12}}) {
    scf::detail::SpinOrbitals o = pair_turned(0.3, split);
    const std::vector<double> before = o.vec;
    scf::settle_cut_level(ns, S, o);
    EXPECT_EQ(o.vec, before) << ns << " " << split;
  }
}

namespace {

// Four orthonormal functions: orbital 1 is function 4 at -5 eV; the level
// (0 eV) holds function `whole` and (e_a - e_b)/sqrt(2) of the other two
// (their sum lies at 3 eV), so its weights on functions 1..3 are 1, 1/2, 1/2
// in some order, as a Pi level in a coordinate plane at 45 degrees has them
// on pz, px, py.  Its basis is turned by theta, as an eigensolver may return
// any.
scf::detail::SpinOrbitals tied_level(int whole, double theta) {
  const int a = whole == 0 ? 1 : 0, b = whole == 2 ? 1 : 2;
  std::vector<double> u(4, 0.0), v(4, 0.0);
  u[whole] = 1.0;
  v[a] = std::sqrt(0.5);
  v[b] = -std::sqrt(0.5);
  const double c = std::cos(theta), s = std::sin(theta);
  scf::detail::SpinOrbitals o;
  o.m = 4;
  o.eig = {-5.0, 0.0, 0.0, 3.0};
  o.vec.assign(16, 0.0);
  o.vec[3] = 1.0;
  for (int i = 0; i < 4; ++i) {
    o.vec[4 + i] = c * u[i] + s * v[i];
    o.vec[8 + i] = -s * u[i] + c * v[i];
  }
  o.vec[12 + a] = std::sqrt(0.5);
  o.vec[12 + b] = std::sqrt(0.5);
  return o;
}

}  // namespace

// Weights of exactly one half of the largest must not leave the occupied
// member to rounding: over many turns of the level's basis the occupied
// orbital is one and the same (to its sign), the first function's part.
TEST(CutLevel, TiedWeightsGiveOneMemberInEveryTurn) {
  std::vector<double> identity(16, 0.0);
  for (int i = 0; i < 4; ++i) identity[5 * i] = 1.0;
  const foundation::CMat S(identity.data(), 4, 4);
  const double r = std::sqrt(0.5);
  // Which function weighs 1, and the occupied member that follows.
  const std::vector<std::pair<int, std::vector<double>>> cases = {
      {0, {1, 0, 0, 0}}, {1, {r, 0, -r, 0}}, {2, {r, -r, 0, 0}}};
  for (const auto& [whole, occupied] : cases)
    for (int step = 0; step < 720; ++step) {
      const double theta = 0.00873 * step + 1e-3;
      scf::detail::SpinOrbitals o = tied_level(whole, theta);
      scf::settle_cut_level(2, S, o);
      double overlap = 0.0;
      for (int i = 0; i < 4; ++i) overlap += o.vec[4 + i] * occupied[i];
      const double sign = overlap >= 0.0 ? 1.0 : -1.0;
      for (int i = 0; i < 4; ++i) ASSERT_NEAR(sign * o.vec[4 + i], occupied[i], 1e-12) << whole << " " << theta;
    }
}
