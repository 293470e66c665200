// The molecule's shell tables: order, copying of type codes, unit conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "basis/basis_dispatch.h"
#include "basis_test_support.hpp"
#include "foundation/units.hpp"

using basis_test::build_molecule;

namespace {

constexpr double kBohr = foundation::kBohr;

TEST(Makebasis, WaterWith631G) {
  // Oxygen gives one s and two sp shells, each hydrogen two s shells, in atom order: 3 + 2 + 2 =
  // 7.
  auto water = build_molecule("6-31G", {8, 1, 1});
  const auto t = water.shells.tables();
  ASSERT_EQ(water.nshell, 7);
  EXPECT_EQ(water.nbf, 13);
  const int types[7] = {1, 4, 4, 1, 1, 1, 1};
  const int kcntr[7] = {6, 3, 1, 3, 1, 3, 1};
  int64_t nbf = 0;
  for (int s = 1; s <= 7; ++s) {
    EXPECT_EQ(t.shltyp(s), types[s - 1]) << "shell " << s;
    EXPECT_EQ(t.kcntr(s), kcntr[s - 1]) << "shell " << s;
    // A type code here equals the shell's function count, so the codes add up to nbf: 1 + 4 + 4 +
    // 4 * 1 = 13.
    nbf += t.shltyp(s);
  }
  EXPECT_EQ(nbf, 13);
  // 5484.67166 bohr^-2 in angstrom^-2, to the last bit of the driver's route.
  EXPECT_EQ(t.expnt(1, 1), 19586.118049358083);
  // Hydrogen's first exponent: 13.007734 scaled by 1.2^2 = 18.731137 bohr^-2.
  EXPECT_NEAR(t.expnt(1, 4), 13.007734 * std::pow(1.2 / kBohr, 2), 1e-12);
  EXPECT_TRUE(basis_test::agrees_to_digits(t.expnt(1, 4) * kBohr * kBohr, "18.731137"));
  // Rows beyond kcntr and slots beyond the type are zero.
  EXPECT_EQ(t.expnt(4, 2), 0.0);
  // Shell 2 has three primitives and four functions, shell 1 a single function, so row 4 here and
  // slots 2 and 5 below are padding.
  EXPECT_EQ(t.ccoef(4, 1, 2), 0.0);
  EXPECT_EQ(t.lmsh(1, 2, 1), 0);
  EXPECT_EQ(t.ncart(5, 2), 0);
  // The second hydrogen repeats the first.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(t.expnt(i, 4), t.expnt(i, 6));
}

TEST(Makebasis, StarredWaterKeepsOrDropsTheR2Slot) {
  auto plain = build_molecule("6-31Gx", {8, 1, 1});
  auto cform = build_molecule("6-31GxC", {8, 1, 1});
  const auto p = plain.shells.tables();
  const auto c = cform.shells.tables();
  // The d shell follows oxygen's s and two sp shells as shell 4 and adds 5 functions to the 13 of
  // 6-31G, or 6 in the C form.
  ASSERT_EQ(plain.nshell, 8);
  EXPECT_EQ(plain.nbf, 18);
  EXPECT_EQ(cform.nbf, 19);
  EXPECT_EQ(p.shltyp(4), 5);
  EXPECT_EQ(c.shltyp(4), 6);
  EXPECT_EQ(p.kcntr(4), 1);
  EXPECT_NEAR(p.expnt(1, 4), 0.8 / (kBohr * kBohr), 1e-14);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(p.lmsh(1, j, 4), 2);
    EXPECT_EQ(p.lmsh(2, j, 4), j - 3);
  }
  EXPECT_EQ(p.lmsh(2, 6, 4), 0);
  EXPECT_EQ(p.ncart(6, 4), 0);
  EXPECT_EQ(p.ccoef(1, 6, 4), 0.0);
  EXPECT_EQ(c.lmsh(1, 6, 4), 2);
  // The code 10 lies outside the -2 to 2 of the other five slots and marks the r^2 function, which
  // keeps l = 2.
  EXPECT_EQ(c.lmsh(2, 6, 4), 10);
  EXPECT_EQ(c.ncart(6, 4), 3);
  // This is 1/sqrt(15). Under the norm of xy, x^2 has self-overlap 3 and overlap 1 with y^2, so
  // x^2 + y^2 + z^2 gives 3 * 3 + 6 * 1 = 15.
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(c.cfcart(m, 6, 4), 0.2581988897471611);
  EXPECT_EQ(c.ccoef(1, 6, 4), 1.0);
  // Everything else is the same.
  for (int s = 1; s <= 8; ++s)
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(p.expnt(i, s), c.expnt(i, s));
}

// Slater exponent 1.24/bohr for hydrogen's STO-3G shell, in angstrom^-2.
TEST(Makebasis, StoThreeGHydrogenInAngstrom) {
  auto h = build_molecule("STO-3G", {1});
  const auto t = h.shells.tables();
  const char* expected[3] = {"12.23179306", "2.228036374", "0.6029935917"};
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(basis_test::agrees_to_digits(t.expnt(i, 1), expected[i - 1])) << i;
  EXPECT_EQ(t.ccoef(1, 1, 1), 0.1543289673);
}

// A host may hand makebasis an empty shell list: the atom adds no shell.
TEST(Makebasis, AtomWithoutShellsAddsNothing) {
  // Carbon comes first here, so its shells are the first three of the reference. In the direct
  // call it is the second atom, after a hydrogen with no shells, so its type codes start at offset
  // 9 and its factors at 7.
  auto ref = build_molecule("3-21G", {6, 1});
  const char name[20] = {'3', '-', '2', '1', 'G', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  const int32_t natom = 2, zbasis[2] = {1, 6}, nshlatm[2] = {0, 3};
  std::vector<int32_t> shltypatm(18, 0);
  for (int k = 0; k < 9; ++k) shltypatm[9 + static_cast<size_t>(k)] = ref.shltypatm[static_cast<size_t>(k)];
  std::vector<double> zeta(14);
  // ref.zeta is dimensionless, while makebasis is given factors in 1/angstrom.
  for (int g = 0; g < 7; ++g) zeta[7 + static_cast<size_t>(g)] = ref.zeta[static_cast<size_t>(g)] / kBohr;
  const int32_t nshell = 3;
  basis::ShellArrays out;
  out.resize(3);
  makebasis(name, &natom, zbasis, zeta.data(), nshlatm, shltypatm.data(), &nshell, out.shltyp.data(),
            out.lmsh.data(), out.kcntr.data(), out.ncart.data(), out.lmncart.data(), out.cfcart.data(),
            out.expnt.data(), out.ccoef.data());
  // The loops run over the sizes of out, three shells, which leaves the reference's hydrogen
  // shells out of the comparison; likewise 189 is 3 * 3 * 7 entries for each of three shells.
  for (size_t i = 0; i < out.expnt.size(); ++i) EXPECT_EQ(out.expnt[i], ref.shells.expnt[i]);
  for (size_t i = 0; i < out.ccoef.size(); ++i) EXPECT_EQ(out.ccoef[i], ref.shells.ccoef[i]);
  EXPECT_EQ(out.lmncart, std::vector<int32_t>(ref.shells.lmncart.begin(), ref.shells.lmncart.begin() + 189));
}

}  // namespace
