// Sets built from other sets hold the same shells value for value: the
// diffuse 6-31G families on their 6-31G member, 6-21G on 3-21G and 6-31G.
#include <gtest/gtest.h>

#include <string>

#include "basis_test_support.hpp"

namespace {

using basis_test::build_atom;

// Shell `s` of molecule a equals shell `t` of molecule b in every table.
::testing::AssertionResult same_shell(basis_test::Molecule& a, int64_t s, basis_test::Molecule& b, int64_t t) {
  const auto x = a.shells.tables();
  const auto y = b.shells.tables();
  if (x.shltyp(s) != y.shltyp(t) || x.kcntr(s) != y.kcntr(t)) return ::testing::AssertionFailure() << "type or K";
  for (int i = 1; i <= 6; ++i)
    if (x.expnt(i, s) != y.expnt(i, t)) return ::testing::AssertionFailure() << "exponent " << i;
  for (int j = 1; j <= 7; ++j) {
    if (x.lmsh(1, j, s) != y.lmsh(1, j, t) || x.lmsh(2, j, s) != y.lmsh(2, j, t) || x.ncart(j, s) != y.ncart(j, t))
      return ::testing::AssertionFailure() << "slot " << j;
    for (int i = 1; i <= 6; ++i)
      if (x.ccoef(i, j, s) != y.ccoef(i, j, t)) return ::testing::AssertionFailure() << "coefficient " << i << "," << j;
    for (int m = 1; m <= 3; ++m)
      if (x.cfcart(m, j, s) != y.cfcart(m, j, t)) return ::testing::AssertionFailure() << "monomial " << m << "," << j;
  }
  return ::testing::AssertionSuccess();
}

TEST(FamilyRelations, DiffuseSetsExtendTheirSixThirtyOneGMember) {
  const std::pair<const char*, const char*> pairs[] = {
      {"6-31+G", "6-31G"},   {"6-31+Gx", "6-31Gx"},   {"6-31+GxxC", "6-31GxxC"},
      {"6-31++G", "6-31G"},  {"6-31++GxC", "6-31GxC"}, {"6-31++Gxx", "6-31Gxx"}};
  for (const auto& [diffuse, base] : pairs) {
    const bool on_hydrogen = std::string(diffuse).find("++") != std::string::npos;
    for (int z = 1; z <= 18; ++z) {
      auto d = build_atom(diffuse, z);
      auto b = build_atom(base, z);
      const int64_t added = (z >= 3 || on_hydrogen) ? 1 : 0;
      ASSERT_EQ(d.nshell, b.nshell + added) << diffuse << " Z=" << z;
      for (int64_t s = 1; s <= b.nshell; ++s) EXPECT_TRUE(same_shell(d, s, b, s)) << diffuse << " Z=" << z << " shell " << s;
    }
  }
  // The "C" form of a set without d shells is the set itself.
  for (int z = 1; z <= 18; ++z) {
    auto a = build_atom("6-31++GC", z);
    auto b = build_atom("6-31++G", z);
    for (int64_t s = 1; s <= a.nshell; ++s) EXPECT_TRUE(same_shell(a, s, b, s)) << z;
  }
}

TEST(FamilyRelations, SixTwentyOneGSharesShells) {
  for (int z = 1; z <= 18; ++z) {
    auto six21 = build_atom("6-21G", z);
    auto three21 = build_atom("3-21G", z);
    auto six31 = build_atom("6-31G", z);
    ASSERT_EQ(six21.nshell, three21.nshell);
    // Valence shells (all of H and He) are those of 3-21G.
    const int64_t core = z <= 2 ? 0 : z <= 10 ? 1 : 2;
    for (int64_t s = core + 1; s <= six21.nshell; ++s) EXPECT_TRUE(same_shell(six21, s, three21, s)) << z << " " << s;
    // The Na-Ar 1s and 2sp shells are those of 6-31G; the Li-Ne core is its own.
    if (z >= 11) {
      EXPECT_TRUE(same_shell(six21, 1, six31, 1)) << z;
      EXPECT_TRUE(same_shell(six21, 2, six31, 2)) << z;
    } else if (z >= 3) {
      EXPECT_FALSE(same_shell(six21, 1, six31, 1)) << z;
    }
  }
}

}  // namespace
