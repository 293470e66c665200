// Second-derivative quartet blocks: central differences of the first-
// derivative block for every shell kind (s, p, sp, five- and six-function d,
// f), repeated shells and the diagonal quartet, the sum over the second atom,
// the exchange of the two atoms, the C interface, and the block helpers
// against their plain counterparts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "gradient/derivative_quartet.hpp"
#include "integrals/integrals.h"
#include "secondderiv/second_derivative_quartet.hpp"
#include "secondderiv/secondderiv.h"
#include "synthetic_molecule.hpp"

namespace {

using fixture::Molecule;
using Block = std::vector<double>;

constexpr int kSlots4 = 2401;
constexpr double kStep = 1e-5;  // angstrom

Block first(const Molecule& m, int32_t atom, const std::array<int32_t, 4>& q) {
  Block d(3 * kSlots4, NAN);
  gradient::DerivativeScratch scratch;
  gradient::gradvint_sub(atom, m.coords(), m.view(), q[0], q[1], q[2], q[3], d.data(), scratch);
  return d;
}

Block second(const Molecule& m, int32_t A, int32_t B, const std::array<int32_t, 4>& q) {
  Block d(9 * kSlots4, NAN);
  secondderiv::SecondDerivativeScratch scratch;
  secondderiv::scndvint_sub(A, B, m.coords(), m.view(), q[0], q[1], q[2], q[3], d.data(), scratch);
  return d;
}

double largest(const Block& v) {
  double x = 0.0;
  for (double e : v) x = std::max(x, std::fabs(e));
  return x;
}

struct QuartetCase {
  const char* what;
  std::array<int32_t, 4> shells;
};

// Shells of the synthetic molecule: 1 s, 2 sp, 3 d5 on atom 1; 4 p, 5 f on
// atom 2; 6 s, 7 d6 on the ghost atom 3; 8 s on atom 4.
const QuartetCase kCases[] = {
    {"d5 sp | f s", {3, 2, 5, 8}},          {"f p | d6 s", {5, 4, 7, 1}},
    {"sp p | sp p diagonal", {2, 4, 2, 4}}, {"s sp | d5 s, three on one atom", {1, 2, 3, 8}},
    {"f s | d6 d5", {5, 6, 7, 3}},          {"p p | p s repeated", {4, 4, 4, 6}},
};

bool involves(const Molecule& m, const std::array<int32_t, 4>& q, int32_t atom) {
  return std::any_of(q.begin(), q.end(), [&](int32_t s) { return m.sh2a[s - 1] == atom; });
}

}  // namespace

// For every ordered atom pair: against the central difference of the first
// derivative in A with B moved; exact zeros when A or B carries none of the
// shells; the sum over B vanishes; (B, A) is (A, B) with the directions swapped.
TEST(SecondDerivativeQuartet, CentralDifferencesSumRuleAndExchange) {
  Molecule m = synthetic::molecule();
  for (const QuartetCase& c : kCases) {
    Block blocks[4][4];
    double scale = 0.0;
    for (int32_t A = 1; A <= m.natom; ++A)
      for (int32_t B = 1; B <= m.natom; ++B) {
        blocks[A - 1][B - 1] = second(m, A, B, c.shells);
        scale = std::max(scale, largest(blocks[A - 1][B - 1]));
      }
    ASSERT_GT(scale, 1e-2) << c.what;
    for (int32_t A = 1; A <= m.natom; ++A) {
      Block sum(9 * kSlots4, 0.0);
      for (int32_t B = 1; B <= m.natom; ++B) {
        const Block& d = blocks[A - 1][B - 1];
        const Block& t = blocks[B - 1][A - 1];
        for (int e = 0; e < 9 * kSlots4; ++e) sum[e] += d[e];
        if (!involves(m, c.shells, A) || !involves(m, c.shells, B)) {
          EXPECT_EQ(largest(d), 0.0) << c.what << " A " << A << " B " << B;
          continue;
        }
        for (int e = 0; e < kSlots4; ++e)
          for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
              ASSERT_NEAR(d[x + 3 * y + 9 * e], t[y + 3 * x + 9 * e], 1e-12 * scale)
                  << c.what << " A " << A << " B " << B;
        const double big = largest(d);
        for (int y = 0; y < 3; ++y) {
          double& coordinate = m.xyz[3 * (B - 1) + y];
          const double x0 = coordinate;
          coordinate = x0 + kStep;
          const Block plus = first(m, A, c.shells);
          coordinate = x0 - kStep;
          const Block minus = first(m, A, c.shells);
          coordinate = x0;
          for (int e = 0; e < kSlots4; ++e)
            for (int x = 0; x < 3; ++x)
              ASSERT_NEAR(d[x + 3 * y + 9 * e], (plus[x + 3 * e] - minus[x + 3 * e]) / (2.0 * kStep), 1e-6 * big)
                  << c.what << " A " << A << " B " << B << " x " << x << " y " << y << " element " << e;
        }
      }
      EXPECT_LT(largest(sum), 1e-10 * scale) << c.what << " A " << A;
    }
  }
}

// Four shells on one atom: the quartet does not move with it, so the
// derivatives of all positions on that atom cancel.
TEST(SecondDerivativeQuartet, FourShellsOnOneAtomCancel) {
  const Molecule m = synthetic::molecule();
  const std::array<int32_t, 4> q = {3, 2, 1, 2};
  const Block d = second(m, 1, 1, q);
  // The same quartet with one shell moved to another atom sets the scale.
  const Block moved = second(m, 1, 1, {3, 2, 1, 4});
  ASSERT_GT(largest(moved), 1e-1);
  EXPECT_LT(largest(d), 1e-10 * largest(moved));
}

// A six-function d shell carries the five functions of the five-function one
// and its r^2 function; an f shell fills seven slots.
TEST(SecondDerivativeQuartet, SixFunctionDExtendsFiveFunctionD) {
  const Molecule m5 = synthetic::molecule();
  Molecule m6 = m5;
  m6.shells.shltyp[2] = 6;  // shell 3, the d shell on atom 1
  const std::array<int32_t, 4> q = {3, 4, 5, 3};
  const Block d5 = second(m5, 1, 2, q), d6 = second(m6, 1, 2, q);
  ASSERT_GT(largest(d5), 1e-2);
  for (int s = 0; s < 7; ++s)
    for (int r = 0; r < 7; ++r)
      for (int p = 0; p < 7; ++p)
        for (int t = 0; t < 7; ++t)
          for (int d = 0; d < 9; ++d) {
            const int e = d + 9 * (p + 7 * (t + 7 * (r + 7 * s)));
            if (p < 5 && s < 5) {
              ASSERT_EQ(d5[e], d6[e]);
            } else if (p >= 5 || s >= 5 || t >= 3) {
              ASSERT_EQ(d5[e], 0.0);  // beyond five d functions, three p functions
            }
            if (p >= 6 || s >= 6 || t >= 3) {
              ASSERT_EQ(d6[e], 0.0);
            }
          }
}

TEST(SecondDerivativeQuartet, CInterfaceMatchesTheTypedBlock) {
  const Molecule m = synthetic::molecule();
  const std::array<int32_t, 4> q = kCases[1].shells;
  const auto& t = m.shells;
  Block d(9 * kSlots4, NAN);
  const int32_t A = 2, B = 3;
  const double ovlpcut = 0.0;
  scndvint_sub(&A, &B, &m.natom, m.xyz.data(), &m.nshell, t.shltyp.data(), m.sh2a.data(), t.lmsh.data(),
               t.kcntr.data(), t.ncart.data(), t.lmncart.data(), t.cfcart.data(), t.expnt.data(), t.ccoef.data(),
               &ovlpcut, &q[0], &q[1], &q[2], &q[3], d.data());
  EXPECT_EQ(d, second(m, A, B, q));
}

// The helpers act on each direction pair exactly as the plain helpers act on
// a (10,10,10,10) block; the transforms' own values on unit inputs.
TEST(SecondDerivativeQuartet, HelpersTreatEveryDirectionPairLikeThePlainBlock) {
  constexpr int kBlock = 10000, D = 9;
  std::mt19937 gen(17);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Block random(D * kBlock);
  for (double& x : random) x = u(gen);
  const auto leading = [&](const Block& v, int c) {
    Block s(kBlock);
    for (int e = 0; e < kBlock; ++e) s[e] = v[c + D * e];
    return s;
  };
  const auto trailing = [&](const Block& v, int c) { return Block(v.begin() + c * kBlock, v.begin() + (c + 1) * kBlock); };

  using Rot = void (*)(const int32_t*, const int32_t*, const int32_t*, double*);
  const std::array<std::pair<Rot, Rot>, 12> rotations = {{{rottmpsvit5, rotvtempt5}, {rottmpsvit6, rotvtempt6},
                                                           {rottmpsvit7, rotvtempt7}, {rottmpsviu5, rotvtempu5},
                                                           {rottmpsviu6, rotvtempu6}, {rottmpsviu7, rotvtempu7},
                                                           {rottmpsviv5, rotvtempv5}, {rottmpsviv6, rotvtempv6},
                                                           {rottmpsviv7, rotvtempv7}, {rottmpsviw5, rotvtempw5},
                                                           {rottmpsviw6, rotvtempw6}, {rottmpsviw7, rotvtempw7}}};
  const int32_t n1 = 4, n2 = 10, n3 = 6;
  for (size_t r = 0; r < rotations.size(); ++r) {
    Block v = random;
    rotations[r].first(&n1, &n2, &n3, v.data());
    for (int c = 0; c < D; ++c) {
      Block s = leading(random, c);
      rotations[r].second(&n1, &n2, &n3, s.data());
      ASSERT_EQ(leading(v, c), s) << "rotation " << r << " direction pair " << c;
    }
  }
  const int32_t one = 1, zero = 0, two = 2, minus_one = -1;
  Block unchanged = random;
  rottmpsvit5(&n1, &minus_one, &n3, unchanged.data());
  EXPECT_EQ(unchanged, random);

  // xx = 1 along P: the five d functions, slot 6 cleared (type 5) or r^2.
  for (Rot rot : {rottmpsvit5, rottmpsvit6}) {
    Block v(D * kBlock, 0.0);
    v[D * 0] = 1.0;  // d = 1, P component xx, the others 1
    rot(&one, &one, &one, v.data());
    const double want[6] = {0.0, 0.0, -0.5, 0.0, 0.8660254037844386, rot == rottmpsvit5 ? 0.0 : 0.4472135954999579};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(v[D * p], want[p]) << "slot " << p + 1;
  }
  // zzz = 1 along S: m = 0 only, slots 8..10 cleared.
  Block f(D * kBlock, 0.0);
  f[D * 1000 * 9] = 1.0;
  rottmpsviw7(&one, &one, &one, f.data());
  for (int s = 0; s < 10; ++s) EXPECT_EQ(f[D * 1000 * s], s == 3 ? 1.0 : 0.0) << "slot " << s + 1;

  Block v = random;
  reordertmpsvi(&one, &zero, &one, &one, v.data());
  for (int c = 0; c < D; ++c) {
    Block s = leading(random, c);
    reordervtemp(&one, &zero, &one, &one, s.data());
    EXPECT_EQ(leading(v, c), s);
  }
  v = random;
  shiftdd2eri(&two, &one, &two, &zero, v.data());
  for (int c = 0; c < D; ++c) {
    Block s = trailing(random, c);
    shiftvpart(&two, &one, &two, &zero, s.data());
    EXPECT_EQ(trailing(v, c), s);
  }
}
