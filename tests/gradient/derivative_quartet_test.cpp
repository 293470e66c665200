// Derivative quartet blocks: central differences of the plain block for every
// shell kind (s, p, sp, five- and six-function d, f), the sum over the atoms,
// the C interface, and the block helpers against their plain counterparts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "gradient/derivative_quartet.hpp"
#include "gradient/gradient.h"
#include "integrals/integrals.h"
#include "support/molecule_fixture.hpp"

namespace {

using fixture::Molecule;
using Block = std::vector<double>;

// 7^4, room for four shells of seven functions, the size of an f shell. Smaller shells leave part
// of the block unused.
constexpr int kSlots4 = 2401;
constexpr double kStep = 1e-5;  // angstrom

Block plain(const Molecule& m, const std::array<int32_t, 4>& q) {
  // The block starts at zero, so slots that the call leaves alone compare as zero in the
  // differences.
  Block v(kSlots4);
  integrals::QuartetScratch scratch;
  integrals::calcvint_sub(m.coords(), m.view(), q[0], q[1], q[2], q[3], v.data(), scratch);
  return v;
}

Block derivative(const Molecule& m, int32_t atom, const std::array<int32_t, 4>& q) {
  // NaN marks slots that are not written. The comparison loop runs over the whole block, so for an
  // atom of the quartet the derivative must also fill the unused slots.
  Block d(3 * kSlots4, NAN);
  gradient::DerivativeScratch scratch;
  gradient::gradvint_sub(atom, m.coords(), m.view(), q[0], q[1], q[2], q[3], d.data(), scratch);
  return d;
}

double largest(const Block& v) {
  double x = 0.0;
  for (double e : v) x = std::max(x, std::fabs(e));
  return x;
}

// The first shell of `type` on `atom`.
int32_t shell_of(const Molecule& m, int32_t atom, int32_t type) {
  // Shells and atoms are numbered from 1, the arrays from 0.
  for (int32_t s = 1; s <= m.nshell; ++s)
    if (m.sh2a[s - 1] == atom && m.shells.shltyp[s - 1] == type) return s;
  ADD_FAILURE() << "no shell of type " << type << " on atom " << atom;
  // ADD_FAILURE does not end the test, so a valid shell number is still returned.
  return 1;
}

// Zn (f, d and sp shells in 6-31Gx), O and H, close enough for the f shell
// to overlap; water in 6-31GxxC (six-function d on O, pure p on H).
Molecule zinc_oxide_hydrogen() {
  return fixture::build("6-31Gx", {30, 8, 1}, {0.0, 0.1, -0.2, 0.3, 0.4, 0.9, 0.6, -0.5, 0.8});
}
Molecule distorted_water() {
  return fixture::build("6-31GxxC", {8, 1, 1}, {0.05, -0.03, 0.11, 0.1, 0.78, -0.45, -0.07, -0.74, -0.5});
}

struct QuartetCase {
  const char* what;
  std::array<int32_t, 4> shells;
};

std::vector<QuartetCase> cases_zn(const Molecule& m) {
  // The type codes are 1 for s, 3 for p, 4 for sp, 5 and 6 for five- and six-function d, and 7 for
  // f; atoms 1, 2 and 3 are Zn, O and H.
  const int32_t f = shell_of(m, 1, 7), d = shell_of(m, 1, 5), sp_zn = shell_of(m, 1, 4);
  const int32_t sp_o = shell_of(m, 2, 4), d_o = shell_of(m, 2, 5), s_h = shell_of(m, 3, 1);
  // The f shell appears in the first, second and third position. The last two cases repeat shells,
  // once within a pair and once as the same pair on both sides, where several centres move
  // together.
  return {{"f sp | d s", {f, sp_o, d, s_h}},
          {"s f | s sp", {s_h, f, s_h, sp_zn}},
          {"d sp | f s", {d_o, sp_zn, f, s_h}},
          {"sp sp | d d", {sp_o, sp_zn, d_o, d}},
          {"f f | s s repeated", {f, f, s_h, s_h}},
          {"sp s | sp s repeated", {sp_o, s_h, sp_o, s_h}}};
}

std::vector<QuartetCase> cases_water(const Molecule& m) {
  const int32_t d6 = shell_of(m, 1, 6), sp = shell_of(m, 1, 4), p2 = shell_of(m, 2, 3), p3 = shell_of(m, 3, 3);
  const int32_t s2 = shell_of(m, 2, 1), s3 = shell_of(m, 3, 1);
  // The second case has the six-function d shell in both pairs, so the oxygen derivative collects
  // a term from each.
  return {{"d6 p | sp s", {d6, p2, sp, s3}}, {"p d6 | p d6", {p3, d6, p2, d6}}, {"s p | d6 s", {s2, p3, d6, s3}}};
}

// Every element against the central difference with respect to each atom of
// the quartet, and the derivatives of all atoms summing to zero.
void check_against_central_differences(Molecule m, const std::vector<QuartetCase>& cases) {
  for (const QuartetCase& c : cases) {
    Block sum(3 * kSlots4, 0.0);
    double scale = 0.0;
    for (int32_t atom = 1; atom <= m.natom; ++atom) {
      const Block d = derivative(m, atom, c.shells);
      // Added before the test for involved atoms, so the sum covers every atom of the molecule.
      for (int e = 0; e < 3 * kSlots4; ++e) sum[e] += d[e];
      const double big = largest(d);
      scale = std::max(scale, big);
      // An atom that carries none of the four shells must give an exactly zero block; the
      // differences are then skipped.
      const bool involved = std::any_of(c.shells.begin(), c.shells.end(), [&](int32_t s) { return m.sh2a[s - 1] == atom; });
      if (!involved) {
        EXPECT_EQ(big, 0.0) << c.what << " atom " << atom;
        continue;
      }
      for (int k = 0; k < 3; ++k) {
        // A reference into m.xyz, so that plain sees the displaced geometry. m was passed by
        // value, and the caller's molecule does not move.
        double& x = m.xyz[3 * (atom - 1) + k];
        const double x0 = x;
        x = x0 + kStep;
        const Block vp = plain(m, c.shells);
        x = x0 - kStep;
        const Block vm = plain(m, c.shells);
        // Restored from the saved value, not by adding the step back, so rounding cannot drift
        // into the next difference.
        x = x0;
        // The derivative block has the direction as its fastest index, k + 3 e, while the plain
        // block is indexed by e alone. The tolerance is relative to the largest element for this
        // atom.
        for (int e = 0; e < kSlots4; ++e)
          ASSERT_NEAR(d[k + 3 * e], (vp[e] - vm[e]) / (2.0 * kStep), 1e-6 * big)
              << c.what << " atom " << atom << " direction " << k << " element " << e;
      }
    }
    // Guards against a quartet of negligible integrals, for which the relative checks would say
    // little.
    ASSERT_GT(scale, 1e-2) << c.what;
    // Moving all atoms together leaves the integrals unchanged, so the contributions must cancel
    // element by element.
    EXPECT_LT(largest(sum), 1e-10 * scale) << c.what;
  }
}

}  // namespace

TEST(DerivativeQuartet, FAndFiveFunctionDShellsAgainstCentralDifferences) {
  const Molecule m = zinc_oxide_hydrogen();
  check_against_central_differences(m, cases_zn(m));
}

TEST(DerivativeQuartet, SixFunctionDAndPureP) {
  const Molecule m = distorted_water();
  check_against_central_differences(m, cases_water(m));
}

TEST(DerivativeQuartet, CInterfaceMatchesTheTypedBlock) {
  const Molecule m = distorted_water();
  const std::array<int32_t, 4> q = cases_water(m)[0].shells;
  const auto& t = m.shells;
  Block d(3 * kSlots4, NAN);
  const int32_t atom = 2;
  const double ovlpcut = 0.0;
  // The interface takes every scalar by address and the shell tables as separate arrays.
  gradvint_sub(&atom, &m.natom, m.xyz.data(), &m.nshell, t.shltyp.data(), m.sh2a.data(), t.lmsh.data(),
               t.kcntr.data(), t.ncart.data(), t.lmncart.data(), t.cfcart.data(), t.expnt.data(), t.ccoef.data(),
               &ovlpcut, &q[0], &q[1], &q[2], &q[3], d.data());
  // An exact comparison over all slots: one NaN left in either block makes the vectors unequal.
  EXPECT_EQ(d, derivative(m, atom, q));
}

// The derivative helpers act on each direction exactly as the plain helpers
// act on a (10,10,10,10) block.
TEST(DerivativeQuartet, HelpersTreatEveryDirectionLikeThePlainBlock) {
  constexpr int kBlock = 10000;
  // A fixed seed gives the same block on every run, so a failure can be repeated.
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Block random(3 * kBlock);
  for (double& x : random) x = u(gen);
  // Direction c of a (3,10^4) block, and of a (10^4,3) block.
  const auto leading = [&](const Block& v, int c) {
    Block s(kBlock);
    for (int e = 0; e < kBlock; ++e) s[e] = v[c + 3 * e];
    return s;
  };
  // Here each direction is a contiguous run of 10^4 values, whereas leading picks every third
  // value. Rotations and reordering use the first layout, the shift the second.
  const auto trailing = [&](const Block& v, int c) { return Block(v.begin() + c * kBlock, v.begin() + (c + 1) * kBlock); };

  using Rot = void (*)(const int32_t*, const int32_t*, const int32_t*, double*);
  // Each entry pairs a derivative helper with the plain helper it must agree with.
  const std::array<std::pair<Rot, Rot>, 12> rotations = {{{rottmpgvit5, rotvtempt5}, {rottmpgvit6, rotvtempt6},
                                                           {rottmpgvit7, rotvtempt7}, {rottmpgviu5, rotvtempu5},
                                                           {rottmpgviu6, rotvtempu6}, {rottmpgviu7, rotvtempu7},
                                                           {rottmpgviv5, rotvtempv5}, {rottmpgviv6, rotvtempv6},
                                                           {rottmpgviv7, rotvtempv7}, {rottmpgviw5, rotvtempw5},
                                                           {rottmpgviw6, rotvtempw6}, {rottmpgviw7, rotvtempw7}}};
  // Three different sizes, so exchanging two of the dimensions changes the result.
  const int32_t n1 = 4, n2 = 10, n3 = 6;
  for (size_t r = 0; r < rotations.size(); ++r) {
    // The helpers work in place, so each one starts from a fresh copy of the random block.
    Block v = random;
    rotations[r].first(&n1, &n2, &n3, v.data());
    for (int c = 0; c < 3; ++c) {
      Block s = leading(random, c);
      rotations[r].second(&n1, &n2, &n3, s.data());
      // Equality is exact and covers the whole block, including elements the rotation should leave
      // untouched.
      ASSERT_EQ(leading(v, c), s) << "rotation " << r << " direction " << c;
    }
  }

  const int32_t one = 1, zero = 0, two = 2;
  Block v = random;
  reordertmpgvi(&one, &zero, &one, &one, v.data());
  for (int c = 0; c < 3; ++c) {
    Block s = leading(random, c);
    reordervtemp(&one, &zero, &one, &one, s.data());
    EXPECT_EQ(leading(v, c), s);
  }
  v = random;
  // The shift runs once over the three-direction block and must equal three separate plain shifts,
  // with no direction leaking into the next.
  shiftdr2eri(&two, &one, &two, &zero, v.data());
  for (int c = 0; c < 3; ++c) {
    Block s = trailing(random, c);
    shiftvpart(&two, &one, &two, &zero, s.data());
    EXPECT_EQ(trailing(v, c), s);
  }
}
