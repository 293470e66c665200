// Derivative quartet blocks through the joint kernels against the split-part
// route, on quartets of s, sp and d shells over two to four atoms, with a
// repeated pair, in six- and five-function d.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/units.hpp"
#include "gradient/derivative_joint_block.hpp"
#include "support/molecule_fixture.hpp"

namespace joint_block_test {

struct Case {
  const char* what;
  std::array<std::array<int32_t, 2>, 4> shells;  // (atom, n-th shell of type) per place, with the type
  std::array<int32_t, 4> types;
  bool joint;  // whether the joint kernels take it
};

// The n-th shell (from 1) of `type` on `atom`.
int32_t nth_shell(const fixture::Molecule& m, int32_t atom, int32_t n, int32_t type) {
  for (int32_t s = 1; s <= m.nshell; ++s)
    if (m.sh2a[s - 1] == atom && m.shells.shltyp[s - 1] == type && --n == 0) return s;
  ADD_FAILURE() << "no shell of type " << type << " on atom " << atom;
  return 1;
}

void check(const char* basis, int32_t d) {
  // C, N, O, H, none on a plane or a symmetry element.
  const fixture::Molecule m = fixture::build(
      basis, {6, 7, 8, 1}, {0.02, -0.05, 0.09, 1.31, 0.12, -0.07, -0.35, 1.28, 0.21, -0.48, -0.61, 0.83});
  const Case cases[] = {
      {"sp sp | sp s, four atoms", {{{1, 1}, {2, 1}, {3, 1}, {4, 1}}}, {4, 4, 4, 1}, true},
      {"sp sp | sp sp, three atoms", {{{1, 1}, {2, 2}, {3, 1}, {1, 2}}}, {4, 4, 4, 4}, true},
      {"d sp | s sp, four atoms", {{{1, 1}, {2, 1}, {4, 2}, {3, 2}}}, {d, 4, 1, 4}, true},
      {"d d | sp s, four atoms", {{{1, 1}, {3, 1}, {2, 1}, {4, 1}}}, {d, d, 4, 1}, true},
      {"s s | s s, two atoms", {{{4, 1}, {1, 1}, {4, 2}, {1, 1}}}, {1, 1, 1, 1}, true},
      {"sp s | sp s, one pair twice", {{{3, 2}, {4, 1}, {3, 2}, {4, 1}}}, {4, 1, 4, 1}, true},
      {"d d | d sp, three atoms", {{{1, 1}, {2, 1}, {3, 1}, {1, 2}}}, {d, d, d, 4}, true},
      {"d d | d d, split-part route", {{{1, 1}, {2, 1}, {3, 1}, {1, 1}}}, {d, d, d, d}, false},
  };
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(m.view());
  std::vector<double> bohr(m.xyz);
  for (double& x : bohr) x /= foundation::kBohr;
  for (const Case& c : cases) {
    std::array<int32_t, 4> s;
    for (int x = 0; x < 4; ++x) s[x] = nth_shell(m, c.shells[x][0], c.shells[x][1], c.types[x]);
    const integrals::PreparedShell* const q[4] = {&shells[s[0] - 1], &shells[s[1] - 1], &shells[s[2] - 1],
                                                  &shells[s[3] - 1]};
    const gradient::DerivativePairs pairs = gradient::prepare_derivative_pairs(
        shells, foundation::CMat(bohr.data(), 3, m.natom), {{s[0], s[1]}, {s[2], s[3]}});
    // The distinct atoms, at most three (the fourth follows by invariance).
    std::vector<int32_t> atoms;
    for (int x = 0; x < 4; ++x)
      if (std::find(atoms.begin(), atoms.end(), q[x]->atom) == atoms.end()) atoms.push_back(q[x]->atom);
    const int count = std::min<int>(atoms.size(), gradient::kMaxBlockAtoms);
    const size_t size = gradient::kMaxBlockAtoms * gradient::kFirstDerivatives * 2401;
    std::vector<double> want(size, 0.0), got(size, 0.0);
    gradient::AtomsDerivativeScratch scratch;
    gradient::atoms_derivative_block(atoms.data(), count, m.coords(), q, want.data(), scratch);
    ASSERT_EQ(gradient::joint_derivative_block(atoms.data(), count, q, pairs.pairs[0], pairs.pairs[1], got.data(),
                                               scratch),
              c.joint)
        << basis << ": " << c.what;
    if (!c.joint) continue;
    double big = 0.0;
    for (double v : want) big = std::max(big, std::fabs(v));
    ASSERT_GT(big, 1e-3) << basis << ": " << c.what;
    for (size_t e = 0; e < size; ++e) ASSERT_NEAR(got[e], want[e], 1e-10 * big) << basis << ": " << c.what << " " << e;
  }
}

TEST(DerivativeJointBlock, EqualsTheSplitPartRoute) {
  check("6-31GxC", 6);  // six-function d
  check("6-31Gx", 5);   // five-function d
}

}  // namespace joint_block_test
