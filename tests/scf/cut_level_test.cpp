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
