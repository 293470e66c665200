// Shell lists of every basis name and element: shell counts, type codes and
// function counts, and the rule of the trailing "C".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/basis_dispatch.hpp"
#include "basis_test_support.hpp"

namespace {

// Checks the shell lists that basis::zatmnshl fills in: how many shells an atom has, the type code
// of each shell and the total of basis functions. shell_list makes the call on outputs preset to
// impossible values, and the tests compare the result with a table of element ranges, with the
// list of the matching "C" name and with written-out sequences. A type code equals the number of
// functions in its shell, so the codes must add up to nbf.
struct Counts {
  int zlo, zhi;
  // A "C" name has one function more for each d shell: 6-31Gx on carbon is 1+4+4+5 = 14 and
  // 6-31GxC is 1+4+4+6 = 15.
  int nshl, nbf, nbf_c;  // nbf_c: the name with a trailing "C"
};

struct NameCounts {
  const char* name;  // plain name; its "C" form is checked where it exists
  bool has_c;
  // Ranges start at Z=1 and follow on without gap or overlap, which the covered count relies on.
  std::vector<Counts> rows;
};

std::vector<NameCounts> expected_counts() {
  return {
      {"6-31G", true, {{1, 2, 2, 2, 2}, {3, 10, 3, 9, 9}, {11, 18, 4, 13, 13}, {19, 36, 7, 27, 29}}},
      {"6-31Gx", true, {{1, 2, 2, 2, 2}, {3, 10, 4, 14, 15}, {11, 18, 5, 18, 19}, {19, 20, 8, 32, 35},
                        {21, 30, 8, 34, 36}, {31, 36, 8, 32, 35}}},
      {"6-31Gxx", true, {{1, 2, 3, 5, 5}, {3, 10, 4, 14, 15}, {11, 18, 5, 18, 19}, {19, 20, 8, 32, 35},
                         {21, 30, 8, 34, 36}, {31, 36, 8, 32, 35}}},
      {"6-31+G", true, {{1, 2, 2, 2, 2}, {3, 10, 4, 13, 13}, {11, 18, 5, 17, 17}}},
      {"6-31+Gx", true, {{1, 2, 2, 2, 2}, {3, 10, 5, 18, 19}, {11, 18, 6, 22, 23}}},
      {"6-31+Gxx", true, {{1, 2, 3, 5, 5}, {3, 10, 5, 18, 19}, {11, 18, 6, 22, 23}}},
      {"6-31++G", true, {{1, 2, 3, 3, 3}, {3, 10, 4, 13, 13}, {11, 18, 5, 17, 17}}},
      {"6-31++Gx", true, {{1, 2, 3, 3, 3}, {3, 10, 5, 18, 19}, {11, 18, 6, 22, 23}}},
      {"6-31++Gxx", true, {{1, 2, 4, 6, 6}, {3, 10, 5, 18, 19}, {11, 18, 6, 22, 23}}},
      {"6-21G", false, {{1, 2, 2, 2, 2}, {3, 10, 3, 9, 9}, {11, 18, 4, 13, 13}}},
      {"3-21G", true, {{1, 2, 2, 2, 2}, {3, 10, 3, 9, 9}, {11, 18, 4, 13, 13}, {19, 20, 5, 17, 17},
                       {21, 30, 7, 27, 29}, {31, 36, 6, 22, 23}, {37, 38, 7, 26, 27},
                       {39, 48, 9, 36, 39}, {49, 54, 8, 31, 33}}},
      {"STO-3G", false, {{1, 2, 1, 1, 1}, {3, 10, 2, 5, 5}, {11, 18, 3, 9, 9}, {19, 20, 4, 13, 13},
                         {21, 36, 5, 18, 18}, {37, 38, 6, 22, 22}, {39, 54, 7, 27, 27}}},
  };
}

struct List {
  int32_t nshl = -1, nbf = -1;
  int32_t types[9];
};

List shell_list(const std::string& name, int32_t z) {
  List l;
  // No expected list holds a -7, so an entry the routine leaves alone upsets either the sum or the
  // zero tail.
  for (int32_t& t : l.types) t = -7;  // all nine are written
  const foundation::Text<20> n(name);
  basis::zatmnshl(n.field(), z, l.nshl, foundation::IVec(l.types, 9), l.nbf);
  return l;
}

TEST(ShellLists, CountsOfEveryNameAndElement) {
  for (const NameCounts& nc : expected_counts()) {
    int covered = 0;
    for (const Counts& row : nc.rows) {
      for (int z = row.zlo; z <= row.zhi; ++z, ++covered) {
        for (bool c : {false, true}) {
          if (c && !nc.has_c) continue;
          const std::string name = std::string(nc.name) + (c ? "C" : "");
          const List l = shell_list(name, z);
          EXPECT_EQ(l.nshl, row.nshl) << name << " Z=" << z;
          EXPECT_EQ(l.nbf, c ? row.nbf_c : row.nbf) << name << " Z=" << z;
          int sum = 0;
          for (int k = 0; k < 9; ++k) {
            if (k < l.nshl) sum += l.types[k];
            else EXPECT_EQ(l.types[k], 0) << name << " Z=" << z << " entry " << k + 1;
          }
          EXPECT_EQ(sum, l.nbf) << name << " Z=" << z;
        }
      }
    }
    // The ranges of 6-31G hold 2+8+8+18 = 36 elements, the last zhi; a gap would make the count
    // smaller, an overlap larger.
    EXPECT_EQ(covered, nc.rows.back().zhi) << nc.name;
  }
}

// The "C" form changes d type codes only; everything the other dispatchers
// give is shared.
TEST(ShellLists, TrailingCChangesOnlyDTypes) {
  for (const char* plain : {"6-31G", "6-31Gx", "6-31Gxx", "6-31+Gx", "6-31++Gxx", "3-21G"}) {
    const std::string cform = std::string(plain) + "C";
    // Each family is walked to its last element and no further, since a larger Z stops the run.
    const int zmax = std::string(plain) == "3-21G" ? 54 : std::string(plain).find('+') != std::string::npos ? 18 : 36;
    for (int z = 1; z <= zmax; ++z) {
      const List p = shell_list(plain, z), c = shell_list(cform, z);
      ASSERT_EQ(p.nshl, c.nshl);
      // Iron in 6-31Gx has 1 4 4 4 4 5 5 7, so its "C" list must read 1 4 4 4 4 6 6 7; the zeros
      // past the end are compared too.
      for (int k = 0; k < 9; ++k) EXPECT_EQ(c.types[k], p.types[k] == 5 ? 6 : p.types[k]) << cform << " Z=" << z;
      auto a = basis_test::build_atom(plain, z);
      auto b = basis_test::build_atom(cform, z);
      EXPECT_EQ(a.shells.expnt, b.shells.expnt) << cform << " Z=" << z;
      for (int g = 0; g < 7; ++g) EXPECT_EQ(a.zeta[static_cast<size_t>(g)], b.zeta[static_cast<size_t>(g)]);
    }
  }
}

// Counts and sums do not show the order: 6-31+Gx on carbon must give 1 4 4 5 4, the d shell before
// the diffuse one, though 1 4 4 4 5 has the same total of 18.
TEST(ShellLists, TypeSequences) {
  struct Case {
    const char* name;
    int z;
    std::vector<int> types;
  };
  const Case cases[] = {
      {"6-31GxC", 6, {1, 4, 4, 6}},
      {"6-31Gx", 6, {1, 4, 4, 5}},
      {"6-31Gx", 26, {1, 4, 4, 4, 4, 5, 5, 7}},
      {"6-31GxC", 26, {1, 4, 4, 4, 4, 6, 6, 7}},
      {"6-31Gx", 19, {1, 4, 4, 4, 4, 5, 5, 5}},
      {"6-31Gxx", 1, {1, 1, 3}},
      {"6-31++Gxx", 2, {1, 1, 3, 1}},
      {"6-31+Gx", 6, {1, 4, 4, 5, 4}},
      {"6-31+GxC", 6, {1, 4, 4, 6, 4}},
      {"3-21G", 37, {1, 4, 4, 4, 5, 4, 4}},
      {"3-21GC", 44, {1, 4, 4, 4, 6, 4, 4, 6, 6}},
      {"3-21G", 33, {1, 4, 4, 4, 4, 5}},
      {"STO-3G", 50, {1, 4, 4, 4, 5, 4, 5}},
  };
  for (const Case& c : cases) {
    const List l = shell_list(c.name, c.z);
    EXPECT_EQ(std::vector<int>(l.types, l.types + l.nshl), c.types) << c.name << " Z=" << c.z;
  }
}

}  // namespace
