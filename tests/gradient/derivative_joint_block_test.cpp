// The gradient terms of a quartet contracted straight from the joint kernels
// against the split-part route's blocks contracted over the functions, on
// quartets of s, sp and d shells over two to four atoms, with a repeated
// pair, in six- and five-function d, with distinct spin densities.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/units.hpp"
#include "scf/two_electron.hpp"
#include "gradient/derivative_joint_block.hpp"
#include "support/molecule_fixture.hpp"

namespace joint_block_test {

// A quartet is named by atom, type and rank, not by shell number, so the table holds for both
// basis sets.
struct Case {
  const char* what;
  std::array<std::array<int32_t, 2>, 4> shells;  // (atom, n-th shell of type) per place, with the type
  std::array<int32_t, 4> types;
  bool joint;  // whether the joint kernels take it
};

// The n-th shell (from 1) of `type` on `atom`.
int32_t nth_shell(const fixture::Molecule& m, int32_t atom, int32_t n, int32_t type) {
  // The countdown sits last in the condition, so it drops only on a shell that matches atom and
  // type; n = 2 skips the first match and returns the second.
  for (int32_t s = 1; s <= m.nshell; ++s)
    if (m.sh2a[s - 1] == atom && m.shells.shltyp[s - 1] == type && --n == 0) return s;
  // ADD_FAILURE does not stop the test, so a valid shell number is still returned to keep the
  // caller's indexing in range.
  ADD_FAILURE() << "no shell of type " << type << " on atom " << atom;
  return 1;
}

// d is the type number of the basis set's d shells, which is also their number of functions: 6 or
// 5.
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
  // A converted copy: the derivative pairs take bohr, while m keeps its own coordinates for the
  // split-part route.
  std::vector<double> bohr(m.xyz);
  for (double& x : bohr) x /= foundation::kBohr;
  // Symmetric densities, the two spins apart.
  const int64_t n = m.nbas;
  std::vector<double> spin[2] = {std::vector<double>(n * n), std::vector<double>(n * n)}, total(n * n);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      // Exchanging i and j swaps the two sines, and the second spin depends only on i * j and i +
      // j, so both matrices are symmetric.
      spin[0][i + n * j] = std::sin(1.3 * i + 0.7 * j) + std::sin(0.7 * i + 1.3 * j);
      spin[1][i + n * j] = std::cos(0.4 * i * j) / (1.0 + i + j);
      total[i + n * j] = spin[0][i + n * j] + spin[1][i + n * j];
    }
  const double* const spins[2] = {spin[0].data(), spin[1].data()};
  scf::ShellPairs functions{};
  functions.nbas = m.nbas;
  functions.nshell = m.nshell;
  functions.shltyp = foundation::CIVec(m.shells.shltyp.data(), m.nshell);
  functions.tp2pp = foundation::CIMat(m.tp2pp.data(), 7, m.nshell);
  // The densities do not depend on the quartet, so they are prepared once for all cases.
  const gradient::ComponentDensities components = gradient::component_densities(shells, functions, total.data(), spins);
  constexpr double kXfrac = 0.4, kWeight = 0.75;
  for (const Case& c : cases) {
    std::array<int32_t, 4> s;
    for (int x = 0; x < 4; ++x) s[x] = nth_shell(m, c.shells[x][0], c.shells[x][1], c.types[x]);
    const integrals::PreparedShell* const q[4] = {&shells[s[0] - 1], &shells[s[1] - 1], &shells[s[2] - 1],
                                                  &shells[s[3] - 1]};
    const gradient::DerivativePairs pairs = gradient::prepare_derivative_pairs(
        shells, foundation::CMat(bohr.data(), 3, m.natom), {{s[0], s[1]}, {s[2], s[3]}});
    // The distinct atoms, the last following by invariance.
    std::vector<int32_t> atoms;
    // Atoms are kept in order of first appearance: places on atoms 1, 2, 3, 1 give {1, 2, 3} and a
    // count of 2, with atom 3 following from the others.
    for (int x = 0; x < 4; ++x)
      if (std::find(atoms.begin(), atoms.end(), q[x]->atom) == atoms.end()) atoms.push_back(q[x]->atom);
    const int count = static_cast<int>(atoms.size()) - 1;
    // Both gradients span the whole molecule, so a contribution put on an atom outside the quartet
    // shows against a zero.
    std::vector<double> want(3 * m.natom, 0.0), got(3 * m.natom, 0.0);
    gradient::AtomsDerivativeScratch scratch;
    const int32_t number[4] = {s[0], s[1], s[2], s[3]};
    // The return value tells whether the joint kernels took the quartet; for d d | d d it must be
    // false, and there is then no gradient to compare.
    ASSERT_EQ(gradient::joint_derivative_contract(atoms.data(), count, q, number, pairs.pairs[0], pairs.pairs[1],
                                                  components, kXfrac, kWeight, got.data(), scratch),
              c.joint)
        << basis << ": " << c.what;
    if (!c.joint) continue;
    // The split-part blocks contracted over every function quartet.
    std::vector<double> block(gradient::kMaxBlockAtoms * gradient::kFirstDerivatives * 2401, 0.0);
    gradient::atoms_derivative_block(atoms.data(), count, m.coords(), q, block.data(), scratch);
    // Function a of the shell at place x as an index from 0; tp2pp holds seven rows per shell and
    // numbers functions from 1.
    const auto f = [&](int x, int a) { return m.tp2pp[7 * (s[x] - 1) + a] - 1; };
    const auto at = [n](const std::vector<double>& p, int64_t i, int64_t j) { return p[i + n * j]; };
    const int D = 3 * count;
    for (int32_t e = 0; e < m.shells.shltyp[s[3] - 1]; ++e)
      for (int32_t cc = 0; cc < m.shells.shltyp[s[2] - 1]; ++cc)
        for (int32_t b = 0; b < m.shells.shltyp[s[1] - 1]; ++b)
          for (int32_t a = 0; a < m.shells.shltyp[s[0] - 1]; ++a) {
            const int64_t A = f(0, a), B = f(1, b), C = f(2, cc), E = f(3, e);
            // The Coulomb term uses the total density; the exchange terms are summed over each
            // spin's own density, which is why the spins must differ for a mix-up to show.
            double gamma = 2.0 * at(total, A, B) * at(total, C, E);
            for (const std::vector<double>& p : spin) gamma -= kXfrac * (at(p, A, C) * at(p, B, E) + at(p, A, E) * at(p, B, C));
            // The function strides stay 7, 49 and 343 whatever the shell sizes, and the D
            // derivatives run fastest: with two atoms, a = 1 and b = 2 start at 6 * (1 + 14) = 90.
            const double* v = &block[D * (a + 7 * b + 49 * cc + 343 * e)];
            for (int k = 0; k < count; ++k)
              for (int x = 0; x < 3; ++x) {
                want[3 * (atoms[k] - 1) + x] += kWeight * gamma * v[3 * k + x];
                // A common shift of all atoms changes nothing, so the last atom receives minus the
                // sum of the others.
                want[3 * (atoms[count] - 1) + x] -= kWeight * gamma * v[3 * k + x];
              }
          }
    double big = 0.0;
    for (double v : want) big = std::max(big, std::fabs(v));
    // The comparison is relative to the largest component, so that component must be well away
    // from zero.
    ASSERT_GT(big, 1e-2) << basis << ": " << c.what;
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-11 * big) << basis << ": " << c.what << " " << k;
  }
}

TEST(DerivativeJointBlock, ContractionEqualsTheSplitPartBlocks) {
  check("6-31GxC", 6);  // six-function d
  check("6-31Gx", 5);   // five-function d
}

}  // namespace joint_block_test
