// A degenerate level cut by the occupation gets the same orbitals from any
// basis of it, so the occupied member does not depend on which basis the
// eigensolver returned; a level with a gap is left alone.
#include "scf/cut_level.hpp"

#include <gtest/gtest.h>

#include <array>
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

namespace {

using Vec3 = std::array<double, 3>;

// The rotation by angle t about the unit axis k, applied to v.
Vec3 turned(const Vec3& k, double t, const Vec3& v) {
  const double c = std::cos(t), s = std::sin(t), kv = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
  const Vec3 kxv = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
  Vec3 out;
  for (int c3 = 0; c3 < 3; ++c3) out[c3] = c * v[c3] + s * kxv[c3] + (1.0 - c) * kv * k[c3];
  return out;
}

// A p shell's functions in their order (y, z, x) as coefficients.
std::vector<double> as_p(const Vec3& e) { return {e[1], e[2], e[0]}; }

}  // namespace

// A linear molecule's half-filled Pi level (one p shell, S = 1): whatever
// basis of the level the eigensolver returns and however the molecule and
// its sphere frame are turned, the occupied member lies along the frame's
// second axis, so the hole stands alike to the grid in every orientation.
TEST(CutLevel, MembersInTheFrameTurnWithTheMolecule) {
  const std::vector<int32_t> lmsh{1, -1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<int32_t> pp2tp{1, 1, 1, 2, 1, 3}, sh2a{1};
  const foundation::CIMat tp(pp2tp.data(), 2, 3);
  const foundation::View<const int32_t, 3> lm(lmsh.data(), 2, 7, 1);
  const foundation::CIVec sa(sh2a.data(), 1);
  const foundation::CMat S(kIdentity.data(), 3, 3);
  const double r3 = 1.0 / std::sqrt(3.0);
  // Turns of the molecule: none, its axis onto the diagonal, a general one.
  const std::vector<std::pair<Vec3, double>> turns = {
      {{1, 0, 0}, 0.0}, {{r3 * std::sqrt(1.5), -r3 * std::sqrt(1.5), 0}, std::acos(r3)}, {{0.48, -0.6, 0.64}, 2.1}};
  for (const auto& [k, t] : turns) {
    std::array<Vec3, 3> axis;
    for (int a = 0; a < 3; ++a) {
      Vec3 e{};
      e[a] = 1.0;
      axis[a] = turned(k, t, e);
    }
    const grid::SphereFrame frame = foundation::frame_of(axis[0], axis[1], axis[2]);
    const scf::FunctionsInFrame in_frame = scf::functions_in_frame(frame, tp, lm, sa);
    for (double theta : {0.0, 0.4, 0.7853981633974483, 2.2}) {
      // Orbital 1 along the molecule's axis, the level across it turned by theta.
      std::vector<Vec3> across(2);
      for (int j = 0; j < 2; ++j)
        for (int c = 0; c < 3; ++c)
          across[j][c] = std::cos(theta) * axis[j][c] + (j == 0 ? 1 : -1) * std::sin(theta) * axis[1 - j][c];
      scf::detail::SpinOrbitals o;
      o.m = 3;
      o.eig = {-5.0, 0.0, 1e-12};
      o.vec.clear();
      for (const Vec3& e : {axis[2], across[0], across[1]})
        for (double c : as_p(e)) o.vec.push_back(c);
      scf::settle_cut_level(2, S, o, &in_frame);
      const std::vector<double> expected = as_p(axis[1]);
      double overlap = 0.0;
      for (int i = 0; i < 3; ++i) overlap += o.vec[3 + i] * expected[i];
      EXPECT_NEAR(std::fabs(overlap), 1.0, 1e-12) << "turn " << t << " level basis " << theta;
    }
  }
}
