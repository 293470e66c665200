// The exported family and range routines are wired to the right family and
// range: each gives what the dispatcher gives for its basis name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "basis/basis.h"
#include "basis_test_support.hpp"

namespace {

using NshlFn = void (*)(const int32_t*, int32_t*, int32_t*, int32_t*);
using ZetaFn = void (*)(const int32_t*, double*);
using LmFn = void (*)(const int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, double*);
using LmRangeFn = void (*)(int32_t*, int32_t*, int32_t*, int32_t*, double*);
using KlmgFn = void (*)(const int32_t*, const double*, double*, double*);

// Radial tables of one atom, laid out as expnt(6,9) and ccoef(6,7,9): primitive fastest, then
// function slot, then shell position. Both start at zero, so entries that neither of two compared
// routines writes are equal, and a nonzero value written by only one of them shows.
struct Radial {
  std::array<double, 54> expnt{};
  std::array<double, 378> ccoef{};
  bool operator==(const Radial&) const = default;
};
// Angular tables for the same nine positions of seven slots: lmsh(2,7,9), kcntr(9), ncart(7,9),
// lmncart(3,3,7,9) and cfcart(3,7,9). The defaulted comparison is exact, the doubles included.
struct Angular {
  std::array<int32_t, 126> lmsh{};
  std::array<int32_t, 9> kcntr{};
  std::array<int32_t, 63> ncart{};
  std::array<int32_t, 567> lmncart{};
  std::array<double, 189> cfcart{};
  bool operator==(const Angular&) const = default;
};

std::string padded(const char* name) { return foundation::padded(name, 20); }

// Seven different factors, so a routine that scales a shell by the wrong one gives other exponents
// than the dispatcher.
const double kZeta[7] = {1.3, 0.9, 1.1, 0.7, 1.2, 0.8, 1.05};

Radial radial_by_name(const char* name, int32_t z) {
  Radial r;
  makeklmg(padded(name).c_str(), &z, kZeta, r.expnt.data(), r.ccoef.data());
  return r;
}
Angular angular_by_name(const char* name, int32_t z) {
  Angular a;
  makelmlmn(padded(name).c_str(), &z, a.lmsh.data(), a.kcntr.data(), a.ncart.data(), a.lmncart.data(),
            a.cfcart.data());
  return a;
}

// One row of the wiring check: its routines must agree with the dispatcher for every Z from 1 to
// zmax. The two range lists run in parallel, and entry i serves the elements kRangeFirst[i] to
// kRangeLast[i].
struct Family {
  const char* name;  // a basis name the family serves
  int zmax;
  ZetaFn zeta;
  LmFn lm;
  KlmgFn klmg;
  std::vector<LmRangeFn> lm_ranges;  // hhe, line, ...: in the order of the ranges
  std::vector<KlmgFn> klmg_ranges;
};

// FAMILY6 pastes the family suffix first, and the rescan then expands RANGES6 with the finished
// name: suffix 631g gives makelmlmn_631g and from it makelmlmn_631g_hhe to makelmlmn_631g_gakr.
#define RANGES6(f) {f##_hhe, f##_line, f##_naar, f##_kca, f##_sczn, f##_gakr}
#define RANGES3(f) {f##_hhe, f##_line, f##_naar}
// The limits 36 here and 18 below are the last elements of the sixth and third range, so zmax and
// the length of the lists must change together.
#define FAMILY6(n, t) {n, 36, zatmzeta_##t, makelmlmn_##t, makeklmg_##t, RANGES6(makelmlmn_##t), RANGES6(makeklmg_##t)}
#define FAMILY3(n, t) {n, 18, zatmzeta_##t, makelmlmn_##t, makeklmg_##t, RANGES3(makelmlmn_##t), RANGES3(makeklmg_##t)}

// First and last Z of each range, in the order of the suffixes hhe, line, naar, kca, sczn, gakr,
// rbsr, ycd, inxe; index 3 is Z = 19 to 20.
const int kRangeFirst[9] = {1, 3, 11, 19, 21, 31, 37, 39, 49};
const int kRangeLast[9] = {2, 10, 18, 20, 30, 36, 38, 48, 54};

TEST(ExportedRoutines, FamilyAndRangeRoutines) {
  const std::vector<Family> families = {
      FAMILY6("6-31G", 631g), FAMILY6("6-31Gx", 631gx), FAMILY6("6-31Gxx", 631gxx),
      FAMILY3("6-31+G", 631tg), FAMILY3("6-31+Gx", 631tgx), FAMILY3("6-31+Gxx", 631tgxx),
      FAMILY3("6-31++G", 631ttg), FAMILY3("6-31++Gx", 631ttgx), FAMILY3("6-31++Gxx", 631ttgxx),
      FAMILY3("6-21G", 621g),
      {"3-21G", 54, zatmzeta_321g, makelmlmn_321g, makeklmg_321g,
       {makelmlmn_321g_hhe, makelmlmn_321g_line, makelmlmn_321g_naar, makelmlmn_321g_kca, makelmlmn_321g_sczn,
        makelmlmn_321g_gakr, makelmlmn_321g_rbsr, makelmlmn_321g_ycd, makelmlmn_321g_inxe},
       {makeklmg_321g_hhe, makeklmg_321g_line, makeklmg_321g_naar, makeklmg_321g_kca, makeklmg_321g_sczn,
        makeklmg_321g_gakr, makeklmg_321g_rbsr, makeklmg_321g_ycd, makeklmg_321g_inxe}},
      {"STO-3G", 54, zatmzeta_sto3g, makelmlmn_sto3g, makeklmg_sto3g, {}, {}},
  };
  for (const Family& f : families) {
    for (int32_t z = 1; z <= f.zmax; ++z) {
      // Neither array is initialised, so both routines have to write all seven factors.
      double zeta[7], by_name[7];
      f.zeta(&z, zeta);
      zatmzeta(padded(f.name).c_str(), &z, by_name);
      for (int g = 0; g < 7; ++g) EXPECT_EQ(zeta[g], by_name[g]) << f.name << " Z=" << z;
      Angular a;
      f.lm(&z, a.lmsh.data(), a.kcntr.data(), a.ncart.data(), a.lmncart.data(), a.cfcart.data());
      EXPECT_EQ(a, angular_by_name(f.name, z)) << f.name << " Z=" << z;
      Radial r;
      f.klmg(&z, kZeta, r.expnt.data(), r.ccoef.data());
      EXPECT_EQ(r, radial_by_name(f.name, z)) << f.name << " Z=" << z;
    }
    // A range's angular routine takes no Z: one filled table has to match every element of the
    // range, while the radial routine is called per element. STO-3G has empty lists and skips this
    // loop.
    for (size_t i = 0; i < f.lm_ranges.size(); ++i) {
      Angular a;
      f.lm_ranges[i](a.lmsh.data(), a.kcntr.data(), a.ncart.data(), a.lmncart.data(), a.cfcart.data());
      for (int32_t z = kRangeFirst[i]; z <= kRangeLast[i]; ++z) {
        EXPECT_EQ(a, angular_by_name(f.name, z)) << f.name << " range " << i << " Z=" << z;
        Radial r;
        f.klmg_ranges[i](&z, kZeta, r.expnt.data(), r.ccoef.data());
        EXPECT_EQ(r, radial_by_name(f.name, z)) << f.name << " range " << i << " Z=" << z;
      }
    }
  }
}

TEST(ExportedRoutines, ShellListRoutines) {
  struct Entry {
    const char* name;
    NshlFn fn;
    int zmax;
  };
  const Entry entries[] = {
      {"6-31++GxxC", zatmnshl_631ttgxxc, 18}, {"6-31++Gxx", zatmnshl_631ttgxx, 18},
      {"6-31++GxC", zatmnshl_631ttgxc, 18},   {"6-31++Gx", zatmnshl_631ttgx, 18},
      {"6-31++GC", zatmnshl_631ttgc, 18},     {"6-31++G", zatmnshl_631ttg, 18},
      {"6-31+GxxC", zatmnshl_631tgxxc, 18},   {"6-31+Gxx", zatmnshl_631tgxx, 18},
      {"6-31+GxC", zatmnshl_631tgxc, 18},     {"6-31+Gx", zatmnshl_631tgx, 18},
      {"6-31+GC", zatmnshl_631tgc, 18},       {"6-31+G", zatmnshl_631tg, 18},
      {"6-31GxxC", zatmnshl_631gxxc, 36},     {"6-31Gxx", zatmnshl_631gxx, 36},
      {"6-31GxC", zatmnshl_631gxc, 36},       {"6-31Gx", zatmnshl_631gx, 36},
      {"6-31GC", zatmnshl_631gc, 36},         {"6-31G", zatmnshl_631g, 36},
      {"6-21G", zatmnshl_621g, 18},           {"3-21GC", zatmnshl_321gc, 54},
      {"3-21G", zatmnshl_321g, 54},           {"STO-3G", zatmnshl_sto3g, 54},
  };
  for (const Entry& e : entries) {
    for (int32_t z = 1; z <= e.zmax; ++z) {
      // The type lists are uninitialised, so comparing all nine codes needs both routines to fill
      // the entries beyond the shell count as well.
      int32_t n1 = 0, b1 = 0, t1[9], n2 = 0, b2 = 0, t2[9];
      e.fn(&z, &n1, t1, &b1);
      zatmnshl(padded(e.name).c_str(), &z, &n2, t2, &b2);
      EXPECT_EQ(n1, n2) << e.name << " Z=" << z;
      EXPECT_EQ(b1, b2) << e.name << " Z=" << z;
      for (int k = 0; k < 9; ++k) EXPECT_EQ(t1[k], t2[k]) << e.name << " Z=" << z;
    }
  }
}

// STO-3G fills the positions of the element's range whatever its own shell
// count (zero factors give zero exponents), and its d shells five slots.
TEST(ExportedRoutines, StoThreeGFillsRangePositions) {
  const int32_t hydrogen = 1, iron = 26;
  double zeta[7];
  Radial r;
  zatmzeta_sto3g(&hydrogen, zeta);
  makeklmg_sto3g(&hydrogen, zeta, r.expnt.data(), r.ccoef.data());
  // Primitive i, slot j, position s lies at (i-1) + 6(j-1) + 42(s-1) in ccoef and at (i-1) +
  // 6(s-1) in expnt, so position 2, slot 4 starts at 42 + 18 = 60.
  EXPECT_EQ(r.expnt[6], 0.0);                     // position 2, zeta(2) = 0
  EXPECT_EQ(r.ccoef[42], -0.09996722919);         // position 2, slot 1
  EXPECT_EQ(r.ccoef[42 + 6 * 3], 0.155916275);    // position 2, slot 4 (p)
  EXPECT_EQ(r.ccoef[84 + 6 * 3], 0.01058760429);  // position 3, slot 4 (p)
  EXPECT_EQ(r.ccoef[126], 0.0);                   // nothing at position 4
  zatmzeta_sto3g(&iron, zeta);
  makeklmg_sto3g(&iron, zeta, r.expnt.data(), r.ccoef.data());
  // Position 5 starts at 4 * 42 = 168, and its five d slots share the same first coefficient.
  for (int j = 0; j < 5; ++j) EXPECT_EQ(r.ccoef[static_cast<size_t>(4 * 42 + 6 * j)], 0.2197679508) << j;
  EXPECT_EQ(r.ccoef[4 * 42 + 6 * 5], 0.0);        // the r^2 slot is never read
  // 3.75 squared is 14.0625, exact in binary, so this grouping rounds the product just once, which
  // matters for an exact comparison.
  EXPECT_EQ(r.expnt[6 * 4], 0.455950469 * (3.75 * 3.75));
}

}  // namespace
