// Shell templates and the angular half of the atom shell block.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "basis/basis_dispatch.hpp"
#include "basis/shell_templates.h"

namespace {

// Checks the angular tables of a shell: the l and m of up to seven slots, and the Cartesian
// monomials and coefficients that make up each slot. run calls one template on preset arrays and
// hands back a Slots, whose accessors turn 1-based slot and monomial numbers into flat offsets.
// angular does the same for a whole atom of nine shells through basis::makelmlmn and returns a
// Block. The template tests cover values, zero tails and harmonicity; the block tests cover the
// primitive counts per shell and the independence of STO-3G from the element.
struct Slots {
  std::array<int32_t, 14> lmsh;
  std::array<int32_t, 7> ncart;
  std::array<int32_t, 63> lmncart;
  std::array<double, 21> cfcart;
  Slots() {  // garbage that the template must overwrite
    lmsh.fill(9);
    ncart.fill(9);
    lmncart.fill(9);
    cfcart.fill(9.0);
  }
  // l and m of a slot lie side by side, so slot 3 has them at offsets 4 and 5.
  int l(int j) const { return lmsh[static_cast<size_t>(2 * (j - 1))]; }
  int m(int j) const { return lmsh[static_cast<size_t>(2 * (j - 1) + 1)]; }
  int n(int j) const { return ncart[static_cast<size_t>(j - 1)]; }
  // The three powers of x, y and z vary fastest, then the monomial, then the slot: monomial 2 of
  // slot 3 starts at 3 + 18 = 21.
  std::array<int, 3> pow(int i, int j) const {
    const size_t o = static_cast<size_t>(3 * (i - 1) + 9 * (j - 1));
    return {lmncart[o], lmncart[o + 1], lmncart[o + 2]};
  }
  double cf(int i, int j) const { return cfcart[static_cast<size_t>((i - 1) + 3 * (j - 1))]; }
  // A j0 of 8 leaves nothing to check and gives true, which is the case for the f template with
  // its seven full slots.
  bool zero_from(int j0) const {
    for (int j = j0; j <= 7; ++j) {
      if (l(j) || m(j) || n(j)) return false;
      for (int i = 1; i <= 3; ++i)
        if (cf(i, j) != 0.0 || pow(i, j) != std::array<int, 3>{0, 0, 0}) return false;
    }
    return true;
  }
  // An unused slot has n(j) = 0, so all three of its monomials are checked.
  bool monomials_beyond_ncart_zero() const {
    for (int j = 1; j <= 7; ++j)
      for (int i = n(j) + 1; i <= 3; ++i)
        if (cf(i, j) != 0.0 || pow(i, j) != std::array<int, 3>{0, 0, 0}) return false;
    return true;
  }
};

using Fn = void (*)(int32_t*, int32_t*, int32_t*, double*);

Slots run(Fn f) {
  Slots s;
  f(s.lmsh.data(), s.ncart.data(), s.lmncart.data(), s.cfcart.data());
  return s;
}

TEST(ShellTemplates, SlotCountsAndZeroTail) {
  struct Case {
    Fn f;
    int slots;
    std::vector<std::pair<int, int>> lm;
  };
  const Case cases[] = {
      {lmlmn_sonly, 1, {{0, 0}}},
      {lmlmn_ponly, 3, {{1, -1}, {1, 0}, {1, 1}}},
      {lmlmn_sandp, 4, {{0, 0}, {1, -1}, {1, 0}, {1, 1}}},
      {lmlmn_donly, 6, {{2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {2, 10}}},
      {lmlmn_fonly, 7, {{3, -3}, {3, -2}, {3, -1}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}},
      {lmlmn_ss, 2, {{0, 0}, {0, 0}}},
      {lmlmn_sss, 3, {{0, 0}, {0, 0}, {0, 0}}},
      {lmlmn_ssss, 4, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {lmlmn_sssss, 5, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {lmlmn_pp, 6, {{1, -1}, {1, 0}, {1, 1}, {1, -1}, {1, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    const Slots s = run(c.f);
    for (int j = 1; j <= c.slots; ++j) {
      EXPECT_EQ(s.l(j), c.lm[static_cast<size_t>(j - 1)].first) << c.slots << " slot " << j;
      EXPECT_EQ(s.m(j), c.lm[static_cast<size_t>(j - 1)].second) << c.slots << " slot " << j;
      EXPECT_GE(s.n(j), 1);
    }
    EXPECT_TRUE(s.zero_from(c.slots + 1)) << "template of " << c.slots << " slots";
    EXPECT_TRUE(s.monomials_beyond_ncart_zero()) << "template of " << c.slots << " slots";
  }
}

TEST(ShellTemplates, Monomials) {
  // The p slots run over m = -1, 0, 1, which puts them in the order y, z, x.
  const Slots sp = run(lmlmn_sandp);
  EXPECT_EQ(sp.pow(1, 1), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(sp.pow(1, 2), (std::array<int, 3>{0, 1, 0}));  // y
  EXPECT_EQ(sp.pow(1, 3), (std::array<int, 3>{0, 0, 1}));  // z
  EXPECT_EQ(sp.pow(1, 4), (std::array<int, 3>{1, 0, 0}));  // x
  EXPECT_EQ(sp.cf(1, 1), 1.0);

  const Slots d = run(lmlmn_donly);
  EXPECT_EQ(d.n(3), 3);
  EXPECT_EQ(d.pow(1, 3), (std::array<int, 3>{0, 0, 2}));
  EXPECT_EQ(d.pow(2, 3), (std::array<int, 3>{2, 0, 0}));
  EXPECT_EQ(d.pow(3, 3), (std::array<int, 3>{0, 2, 0}));
  // The m = 0 slot is (z^2 - x^2/2 - y^2/2)/sqrt(3): 1/sqrt(3) = 0.57735 and half of that,
  // negated, for the other two.
  EXPECT_EQ(d.cf(1, 3), 0.5773502691896258);
  EXPECT_EQ(d.cf(2, 3), -0.2886751345948129);
  EXPECT_EQ(d.cf(3, 3), -0.2886751345948129);
  EXPECT_EQ(d.n(5), 2);
  EXPECT_EQ(d.cf(1, 5), 0.5);
  EXPECT_EQ(d.cf(2, 5), -0.5);

  const Slots f = run(lmlmn_fonly);
  EXPECT_EQ(f.n(2), 1);
  EXPECT_EQ(f.pow(1, 2), (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(f.cf(1, 2), 1.0);
  EXPECT_EQ(f.pow(1, 4), (std::array<int, 3>{0, 0, 3}));
  EXPECT_EQ(f.pow(2, 4), (std::array<int, 3>{2, 0, 1}));
  EXPECT_EQ(f.pow(3, 4), (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(f.cf(1, 1), 0.6123724356957946);
  EXPECT_EQ(f.cf(2, 7), -0.6123724356957946);
  EXPECT_EQ(f.cf(2, 3), -0.15811388300841897);
  EXPECT_EQ(f.cf(1, 5), 0.6324555320336759);
  EXPECT_EQ(f.cf(3, 4), -0.3872983346207417);
}

// Each d and f slot but the r^2 one is a solid harmonic: the Laplacian of its
// monomial expansion vanishes, which a wrong sign or coefficient breaks.
TEST(ShellTemplates, SolidHarmonicsAreHarmonic) {
  for (Fn fn : {lmlmn_donly, lmlmn_fonly}) {
    const Slots s = run(fn);
    for (int j = 1; j <= 7; ++j) {
      // The d template fills six slots, so its seventh has no monomials; the r^2 slot is left out
      // because its Laplacian is a nonzero constant.
      if (s.n(j) == 0 || s.m(j) == 10) continue;
      std::array<double, 64> lap{};  // index a + 4b + 16c of the result
      for (int i = 1; i <= s.n(j); ++i) {
        const auto p = s.pow(i, j);
        for (int x = 0; x < 3; ++x) {
          // The second derivative of a power below 2 is zero, and lowering it by 2 would give a
          // negative index.
          if (p[static_cast<size_t>(x)] < 2) continue;
          auto q = p;
          q[static_cast<size_t>(x)] -= 2;
          // For d slot 3 each term lands on index 0: 2 * 0.57735 - 2 * 0.288675 - 2 * 0.288675 =
          // 0.
          lap[static_cast<size_t>(q[0] + 4 * q[1] + 16 * q[2])] +=
              s.cf(i, j) * p[static_cast<size_t>(x)] * (p[static_cast<size_t>(x)] - 1);
        }
      }
      for (double v : lap) EXPECT_NEAR(v, 0.0, 1e-15) << "slot " << j;
    }
  }
}

struct Block {
  std::array<int32_t, 126> lmsh{};
  std::array<int32_t, 9> kcntr{};
  std::array<int32_t, 63> ncart{};
  std::array<int32_t, 567> lmncart{};
  std::array<double, 189> cfcart{};
  // Compares all five arrays element by element, the doubles exactly.
  bool operator==(const Block&) const = default;
};

Block angular(const char* name, int32_t z) {
  Block b;
  b.lmsh.fill(5);
  b.kcntr.fill(5);
  const foundation::Text<20> n(name);
  basis::makelmlmn(n.field(), z,
                   {foundation::IArr3(b.lmsh.data(), 2, 7, 9), foundation::IVec(b.kcntr.data(), 9),
                    foundation::IMat(b.ncart.data(), 7, 9), basis::IArr4(b.lmncart.data(), 3, 3, 7, 9),
                    foundation::Arr3(b.cfcart.data(), 3, 7, 9)});
  return b;
}

TEST(AngularBlock, StoThreeGIsTheSameForEveryElement) {
  const Block xe = angular("STO-3G", 54);
  // Even hydrogen, whose STO-3G list has one shell, gets all seven shells here, so the shell count
  // must come from zatmnshl and not from kcntr.
  for (int z = 1; z <= 53; ++z) EXPECT_EQ(angular("STO-3G", z), xe) << z;
  const std::array<int32_t, 9> k{3, 3, 3, 3, 3, 3, 3, 0, 0};
  EXPECT_EQ(xe.kcntr, k);
  // Four shells of 2 * 7 entries come first, then five slots of two: 56 + 10 = 66 for l and 67 for
  // m.
  EXPECT_EQ(xe.lmsh[2 * 7 * 4 + 2 * 5], 2);   // shell 5 slot 6: the r^2 slot of the d template
  EXPECT_EQ(xe.lmsh[2 * 7 * 4 + 2 * 5 + 1], 10);
}

TEST(AngularBlock, PrimitiveCountsPerRange) {
  struct Case {
    const char* name;
    int z;
    // One count per shell in the order of the shell list, zero after the last shell. Z=44 in 3-21G
    // ends in d shells of 2 and 1 primitives, Z=52 in one d shell of 3.
    std::array<int32_t, 9> k;
  };
  const Case cases[] = {
      {"6-31G", 1, {3, 1, 0, 0, 0, 0, 0, 0, 0}},        {"6-31Gxx", 2, {3, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"6-31Gx", 6, {6, 3, 1, 1, 0, 0, 0, 0, 0}},       {"6-31G", 14, {6, 6, 3, 1, 0, 0, 0, 0, 0}},
      {"6-31Gx", 29, {6, 6, 6, 3, 1, 3, 1, 1, 0}},      {"6-31++Gxx", 1, {3, 1, 1, 1, 0, 0, 0, 0, 0}},
      {"6-31+Gx", 15, {6, 6, 3, 1, 1, 1, 0, 0, 0}},     {"3-21G", 1, {2, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"3-21G", 44, {3, 3, 3, 3, 3, 2, 1, 2, 1}},       {"3-21G", 52, {3, 3, 3, 3, 3, 2, 1, 3, 0}},
      {"6-21G", 9, {6, 2, 1, 0, 0, 0, 0, 0, 0}},        {"6-21G", 13, {6, 6, 2, 1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(angular(c.name, c.z).kcntr, c.k) << c.name << " Z=" << c.z;
}

}  // namespace
