// Shell-quartet blocks: published H2 values, every element against integrals
// over the basis functions straight from the shell tables, the kernel against
// a slow reference of its contract, permutational symmetry, and the helpers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "foundation/units.hpp"
#include "integrals/integrals.h"
#include "integrals/quartet_block.hpp"
#include "tests/integrals/h2_sto3g.hpp"
#include "support/molecule_fixture.hpp"
#include "tests/integrals/reference_quartets.hpp"

namespace in = integrals;
using fixture::Molecule;

namespace {

using Block = std::vector<double>;

Block quartet(const Molecule& m, int P, int Q, int R, int S, in::QuartetKernel kernel = nullptr) {
  Block v(2401, NAN);
  in::QuartetScratch scratch;
  in::calcvint_sub(m.coords(), m.view(), P, Q, R, S, v.data(), scratch, kernel);
  return v;
}

double at(const Block& v, int a, int b, int c, int d) { return v[(a - 1) + 7 * (b - 1) + 49 * (c - 1) + 343 * (d - 1)]; }

double tol(double x) { return 1e-10 * (1.0 + std::fabs(x)); }

}  // namespace

TEST(QuartetBlock, TextbookHydrogenMolecule) {
  const Molecule m = fixture::build("STO-3G", {1, 1}, {0, 0, 0, 0, 0, 1.4 * foundation::kBohr});
  const double H = foundation::kHartree;
  EXPECT_NEAR(at(quartet(m, 1, 1, 1, 1), 1, 1, 1, 1) / H, h2::k1111, 2e-7);
  EXPECT_NEAR(at(quartet(m, 1, 1, 2, 2), 1, 1, 1, 1) / H, h2::k1122, 2e-7);
  EXPECT_NEAR(at(quartet(m, 2, 1, 1, 1), 1, 1, 1, 1) / H, h2::k2111, 2e-7);
  EXPECT_NEAR(at(quartet(m, 2, 1, 2, 1), 1, 1, 1, 1) / H, h2::k2121, 2e-7);
}

// Every element of the block, zeros beyond each shell's function count
// included, against the integrals over the functions of the shell tables:
// this fixes the slot order of sp, p, five- and six-function d shells.
TEST(QuartetBlock, EveryElementEqualsTheFunctionIntegral) {
  struct Case {
    const char* basis;
    std::array<int32_t, 4> shells;
  };
  // Water in 6-31Gx(C): O shells 1 s, 2 sp, 3 sp, 4 d; H shells 5..8 s.
  const Case cases[] = {
      {"6-31Gx", {2, 5, 3, 7}},  {"6-31Gx", {4, 2, 6, 4}},  {"6-31GxC", {4, 5, 2, 4}},
      {"6-31GxC", {3, 4, 4, 8}}, {"6-31G", {2, 2, 3, 2}},   {"6-31Gxx", {7, 10, 2, 4}},
  };
  for (const Case& c : cases) {
    const Molecule m = fixture::water(c.basis);
    const auto b = m.view();
    const Block v = quartet(m, c.shells[0], c.shells[1], c.shells[2], c.shells[3]);
    int32_t slot[4];
    for (slot[3] = 1; slot[3] <= 7; ++slot[3])
      for (slot[2] = 1; slot[2] <= 7; ++slot[2])
        for (slot[1] = 1; slot[1] <= 7; ++slot[1])
          for (slot[0] = 1; slot[0] <= 7; ++slot[0]) {
            bool inside = true;
            for (int x = 0; x < 4; ++x) inside = inside && slot[x] <= b.shltyp(c.shells[x]);
            const double got = at(v, slot[0], slot[1], slot[2], slot[3]);
            const double want = inside ? reference::function_integral(b, m.coords(), c.shells.data(), slot) : 0.0;
            ASSERT_NEAR(got, want, tol(want)) << c.basis << " shells " << c.shells[0] << c.shells[1] << c.shells[2]
                                              << c.shells[3] << " slots " << slot[0] << slot[1] << slot[2] << slot[3];
          }
  }
}

// The kernel against the slow reference of its contract, quartet classes from
// s to f (Zn carries an f shell in 6-31Gx) on three centres.
TEST(QuartetBlock, KernelMatchesTheReferenceContract) {
  const Molecule m = fixture::build("6-31Gx", {30, 8, 1}, {0.0, 0.0, 0.0, 0.0, 0.3, 1.9, 0.8, -0.4, 2.3});
  const auto b = m.view();
  int f = 0, d = 0;
  for (int s = 1; s <= m.nshell; ++s) {
    if (b.shltyp(s) == 7 && f == 0) f = s;
    if (b.shltyp(s) == 5 && d == 0) d = s;
  }
  ASSERT_GT(f, 0);
  ASSERT_GT(d, 0);
  const int sp_o = m.nshell - 4, s_h = m.nshell;  // an O sp shell and the last H s shell
  const std::array<int, 4> cases[] = {{f, s_h, s_h, s_h}, {f, sp_o, d, s_h}, {d, d, f, sp_o},
                                      {f, f, s_h, sp_o},  {d, sp_o, d, sp_o}};
  for (const auto& q : cases) {
    const Block fast = quartet(m, q[0], q[1], q[2], q[3]);
    const Block slow = quartet(m, q[0], q[1], q[2], q[3], reference::int2elec);
    for (size_t e = 0; e < fast.size(); ++e)
      ASSERT_NEAR(fast[e], slow[e], tol(slow[e])) << q[0] << " " << q[1] << " " << q[2] << " " << q[3] << " @" << e;
  }
}

TEST(QuartetBlock, EightfoldPermutationalSymmetry) {
  for (const char* name : {"6-31Gx", "6-31GxC"}) {
    const Molecule m = fixture::water(name);
    const std::array<int, 4> cases[] = {{4, 2, 6, 1}, {3, 4, 4, 7}, {2, 5, 8, 3}};
    for (const auto& q : cases) {
      const int P = q[0], Q = q[1], R = q[2], S = q[3];
      const Block base = quartet(m, P, Q, R, S);
      // Each permuted block and how its indices map back to (a,b,c,d).
      struct Perm {
        Block v;
        int order[4];
      };
      const Perm perms[] = {{quartet(m, Q, P, R, S), {1, 0, 2, 3}}, {quartet(m, P, Q, S, R), {0, 1, 3, 2}},
                            {quartet(m, Q, P, S, R), {1, 0, 3, 2}}, {quartet(m, R, S, P, Q), {2, 3, 0, 1}},
                            {quartet(m, S, R, P, Q), {3, 2, 0, 1}}, {quartet(m, R, S, Q, P), {2, 3, 1, 0}},
                            {quartet(m, S, R, Q, P), {3, 2, 1, 0}}};
      for (const Perm& p : perms) {
        int i[4];
        for (i[3] = 1; i[3] <= 7; ++i[3])
          for (i[2] = 1; i[2] <= 7; ++i[2])
            for (i[1] = 1; i[1] <= 7; ++i[1])
              for (i[0] = 1; i[0] <= 7; ++i[0]) {
                const double x = at(base, i[0], i[1], i[2], i[3]);
                const double y = at(p.v, i[p.order[0]], i[p.order[1]], i[p.order[2]], i[p.order[3]]);
                ASSERT_NEAR(y, x, tol(x)) << name;
              }
      }
    }
  }
}

TEST(QuartetBlock, OneAtomBlocksAndSelfRepulsion) {
  Molecule m = fixture::water("6-31GxC");
  const Block before = quartet(m, 4, 2, 3, 4);
  for (double& x : m.xyz) x += 1.37;
  EXPECT_EQ(quartet(m, 4, 2, 3, 4), before);  // one atom: evaluated at the origin
  for (int s : {1, 2, 4}) {
    const Block v = quartet(m, s, s, s, s);
    for (int a = 1; a <= m.shells.shltyp[s - 1]; ++a)
      for (int b = 1; b <= m.shells.shltyp[s - 1]; ++b) EXPECT_GT(at(v, a, b, a, b), 0.0) << s;
  }
  const Block ssss = quartet(m, 1, 5, 7, 6);
  for (size_t e = 1; e < ssss.size(); ++e) EXPECT_EQ(ssss[e], 0.0);
  EXPECT_GT(ssss[0], 0.0);
}

// The exported gathering helpers on a six-function d shell, an f shell and an
// sp shell.
TEST(QuartetBlock, GatherAndSplitHelpers) {
  const Molecule m = fixture::build("6-31GxC", {30}, {0, 0, 0});
  const auto b = m.view();
  int d = 0, f = 0, sp = 0;
  for (int s = 1; s <= m.nshell; ++s) {
    if (b.shltyp(s) == 6 && !d) d = s;
    if (b.shltyp(s) == 7 && !f) f = s;
    if (b.shltyp(s) == 4 && !sp) sp = s;
  }
  ASSERT_TRUE(d && f && sp);
  const in::GatheredShell gd = in::oneshell(b, d);
  EXPECT_EQ(gd.type, 6);
  const int32_t d_powers[6][3] = {{2, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}};
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(gd.ncart[s], 1);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(gd.lmncart[s][0][c], d_powers[s][c]);
    EXPECT_EQ(gd.cfcart[s][0], s == 0 || s == 3 || s == 5 ? 0.5773502691896258 : 1.0);
    EXPECT_EQ(gd.ccoef[s][0], b.ccoef(1, 1, d));
  }
  const in::GatheredShell gf = in::oneshell(b, f);
  EXPECT_EQ(gf.type, 10);
  EXPECT_EQ(gf.cfcart[0][0], 0.2581988897471611);
  EXPECT_EQ(gf.cfcart[4][0], 1.0);
  EXPECT_EQ(gf.lmncart[4][0][0], 1);
  EXPECT_EQ(gf.ccoef[9][0], b.ccoef(1, 7, f));
  const in::GatheredShell gs = in::oneshell(b, sp);
  const in::SplitShell split = in::splitshell(gs.type, gs.lmsh, gs.ccoef);
  EXPECT_EQ(split.flag, 1);
  EXPECT_EQ(split.counts[0], 1);
  EXPECT_EQ(split.counts[1], 3);
  EXPECT_EQ(split.lmsh[1][0][0], 1);
  EXPECT_EQ(split.lmsh[1][0][1], -1);
  EXPECT_EQ(split.ccoef[1][2][0], b.ccoef(1, 4, sp));
  const in::SplitShell whole = in::splitshell(gd.type, gd.lmsh, gd.ccoef);
  EXPECT_EQ(whole.flag, 0);
  EXPECT_EQ(whole.counts[0], 6);
  EXPECT_EQ(whole.counts[1], 0);
  EXPECT_EQ(in::detectponly(gs.lmsh, 3), 0);
  const int32_t p_only[10][2] = {{1, -1}, {1, 0}, {1, 1}};
  EXPECT_EQ(in::detectponly(p_only, 3), 1);
  EXPECT_EQ(in::detectponly(p_only, 4), 0);
}

TEST(QuartetBlock, ShiftAndReorderLines) {
  std::vector<double> v(10000, 0.0);
  for (int k = 0; k < 3; ++k) v[100 * k] = k + 1.0;  // x, y, z along index 3
  in::shiftvpart(1, 2, 1, 1, v.data());
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[100], 2.0);
  EXPECT_EQ(v[200], 3.0);
  EXPECT_EQ(v[300], 1.0);
  std::vector<double> w(10000, 0.0);
  for (int k = 0; k < 3; ++k) w[1000 * k + 10] = k + 1.0;  // x, y, z along index 4 (index 2 at position 2)
  in::reordervtemp(1, 0, 0, 0, w.data());
  EXPECT_EQ(w[10], 2.0);
  EXPECT_EQ(w[1010], 3.0);
  EXPECT_EQ(w[2010], 1.0);
}

// Quartets with sp shells are integrated in one kernel call over all their
// parts; with the one-call records removed the same blocks come from the part
// by part kernels.  Every ordered quartet of water: one-, two- and
// three-centre quartets, sp with s and with six- and five-function d, and
// (6-31Gxx) the p shells of hydrogen, which stay with the part kernels.
TEST(QuartetBlock, SpQuartetsInOneCallEqualThePartByPartBlocks) {
  for (const char* name : {"6-31GxC", "6-31Gx", "6-31Gxx"}) {
    const Molecule m = fixture::water(name);
    const auto b = m.view();
    std::vector<double> bohr(m.xyz);
    for (double& x : bohr) x /= foundation::kBohr;
    const foundation::CMat centres(bohr.data(), 3, m.natom);
    const std::vector<in::PreparedShell> shells = in::prepare_shells(b);
    std::vector<std::array<int32_t, 2>> list;
    for (int32_t X = 1; X <= m.nshell; ++X)
      for (int32_t Y = 1; Y <= m.nshell; ++Y) list.push_back({X, Y});
    const in::PreparedPairs joint = in::prepare_pairs(shells, centres, list);
    std::vector<in::PreparedPair> split = joint.pairs;
    int64_t joined = 0;
    for (in::PreparedPair& p : split) joined += p.joint != nullptr, p.joint = nullptr;
    ASSERT_GT(joined, 0) << name;
    in::QuartetScratch a, c;
    const auto pair = [&](int X, int Y) { return (X - 1) * m.nshell + (Y - 1); };
    for (int P = 1; P <= m.nshell; ++P)
      for (int Q = 1; Q <= m.nshell; ++Q)
        for (int R = 1; R <= m.nshell; ++R)
          for (int S = 1; S <= m.nshell; ++S) {
            const in::PreparedShell* const q[4] = {&shells[P - 1], &shells[Q - 1], &shells[R - 1], &shells[S - 1]};
            const double* one = in::quartet_block_components(centres, q, a, joint.pairs[pair(P, Q)],
                                                             joint.pairs[pair(R, S)]);
            const double* parts = in::quartet_block_components(centres, q, c, split[pair(P, Q)], split[pair(R, S)]);
            double largest = 0.0, worst = 0.0;
            for (int i4 = 0; i4 < b.shltyp(S); ++i4)
              for (int i3 = 0; i3 < b.shltyp(R); ++i3)
                for (int i2 = 0; i2 < b.shltyp(Q); ++i2)
                  for (int i1 = 0; i1 < b.shltyp(P); ++i1) {
                    const int64_t e = i1 + 10 * i2 + 100 * i3 + 1000 * i4;
                    largest = std::max(largest, std::fabs(parts[e]));
                    worst = std::max(worst, std::fabs(one[e] - parts[e]));
                  }
            // Blocks that vanish by symmetry hold rounding noise (1e-17).
            ASSERT_LE(worst, 1e-14 * std::max(largest, 1e-2)) << name << " shells " << P << Q << R << S;
          }
  }
}
