// int2elec against the long-double McMurchie-Davidson reference: every class
// and shell order of s and p shells, d and f quartets, contracted and
// primitive, over geometries with collinear and coincident centres and with
// T on both sides of the asymptotic switch at 40.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "integrals/eri/eri.h"
#include "integrals/eri/quartet_fixture.hpp"
#include "support/expect_stop.h"

namespace {

using eri_test::Shell;
using eri_test::make_shell;
using Centres = std::array<std::array<double, 3>, 4>;

struct Geometry {
  const char* name;
  Centres r;
};

const Geometry kGeometries[] = {
    {"general", {{{0.1, -0.2, 0.3}, {1.0, 0.4, -0.5}, {-0.6, 1.1, 0.7}, {0.8, -0.9, 1.4}}}},
    {"all on one centre", {{{0.3, 0.2, 0.1}, {0.3, 0.2, 0.1}, {0.3, 0.2, 0.1}, {0.3, 0.2, 0.1}}}},
    {"A=B, C=D", {{{0, 0, 0}, {0, 0, 0}, {1.2, -0.4, 0.9}, {1.2, -0.4, 0.9}}}},
    {"collinear along z", {{{0, 0, 0}, {0, 0, 1.3}, {0, 0, 2.1}, {0, 0, -0.7}}}},
    {"collinear along x", {{{0, 0, 0}, {1.1, 0, 0}, {-0.5, 0, 0}, {2.0, 0, 0}}}},
    {"parallel pairs", {{{0, 0, 0}, {0.6, 0.6, 0.6}, {1.0, 0.0, 0.0}, {1.4, 0.4, 0.4}}}},
    {"C=D, AB along x", {{{0.2, 0, 0}, {1.5, 0, 0}, {0.3, 0.9, -0.2}, {0.3, 0.9, -0.2}}}},
    {"C=D, AB along y", {{{0, 0.2, 0}, {0, 1.5, 0}, {0.3, 0.9, -0.2}, {0.3, 0.9, -0.2}}}},
    {"far apart", {{{0, 0, 0}, {0.5, 0.2, 0}, {4.0, 3.0, 2.0}, {4.3, 2.8, 2.4}}}},
};

// Exponent sets: one primitive, three primitives, and a wide spread that
// puts primitive quartets of one ket pair on both sides of T = 40.
const std::vector<double> kOne{0.9};
const std::vector<double> kThree{5.1, 1.2, 0.31};
const std::vector<double> kWide{60.0, 0.05};

std::array<Shell, 4> quartet(std::array<int, 4> l, const Centres& r, const std::vector<double>& e) {
  std::array<Shell, 4> sh;
  for (int s = 0; s < 4; ++s) {
    std::vector<double> ex = e;
    for (auto& x : ex) x *= 1.0 + 0.13 * s;  // differ between shells
    sh[s] = make_shell(l[s], r[s], ex);
  }
  return sh;
}

std::string label(std::array<int, 4> l) {
  const char* k = "spdfghi";
  return std::string{k[l[0]], k[l[1]], '|', k[l[2]], k[l[3]]};
}

// The Boys table carries an absolute error of up to 1e-14; through the
// Hermite sums this gives up to about 2e-13 of the block's largest element.
// All of it is the table's: with the Boys function evaluated exactly in the
// engine, these quartets agree to 1.5e-15 (s, p) and 5e-15 (s, p, d).
TEST(Int2elec, EveryOrderOfSAndPShellsMatchesReference) {
  for (int code = 0; code < 16; ++code) {
    const std::array<int, 4> l{(code >> 3) & 1, (code >> 2) & 1, (code >> 1) & 1, code & 1};
    for (const auto& g : kGeometries)
      for (const auto* e : {&kOne, &kThree, &kWide})
        EXPECT_LT(eri_test::cartesian_deviation(quartet(l, g.r, *e)), 3e-13)
            << label(l) << " " << g.name << " nprim " << e->size();
  }
}

// Every order of s, p and d shells (the 81 caller patterns of the axis-frame
// classes) on a general and a degenerate geometry: two primitives per shell
// (16 primitive quartets, in the molecule's axes) and three (81, in the
// local frame).
TEST(Int2elec, EveryOrderOfSPAndDShellsMatchesReference) {
  const std::vector<double> two{3.3, 0.45};
  for (int idx = 0; idx < 81; ++idx) {
    const std::array<int, 4> l{idx / 27, idx / 9 % 3, idx / 3 % 3, idx % 3};
    for (const auto& g : {kGeometries[0], kGeometries[4], kGeometries[6]})
      for (const auto* e : {&two, &kThree})
        EXPECT_LT(eri_test::cartesian_deviation(quartet(l, g.r, *e)), 3e-13)
            << label(l) << " " << g.name << " nprim " << e->size();
  }
}

// One primitive per shell: the quartets that skip the local frame.
TEST(Int2elec, OnePrimitiveQuartetsOfEveryOrderMatchReference) {
  for (int idx = 0; idx < 81; ++idx) {
    const std::array<int, 4> l{idx / 27, idx / 9 % 3, idx / 3 % 3, idx % 3};
    for (const auto& g : {kGeometries[0], kGeometries[1], kGeometries[4], kGeometries[6]})
      EXPECT_LT(eri_test::cartesian_deviation(quartet(l, g.r, kOne)), 3e-13) << label(l) << " " << g.name;
  }
}

// (ss|ss) on random centres and exponents, one to three primitives per shell.
// Each primitive quartet carries F_0 of T < 40 (at least 0.14) with the
// table's 1e-14 or the exact asymptotic form, so the relative error stays
// below 1e-13.
TEST(Int2elec, SQuartetsOnRandomGeometriesMatchReference) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> pos(-2.5, 2.5), logexp(std::log(0.05), std::log(40.0));
  for (int n = 0; n < 40; ++n) {
    std::array<Shell, 4> sh;
    for (int s = 0; s < 4; ++s) {
      std::vector<double> e(1 + (n + s) % 3);
      for (auto& x : e) x = std::exp(logexp(gen));
      sh[s] = make_shell(0, {pos(gen), pos(gen), pos(gen)}, e);
    }
    EXPECT_LT(eri_test::cartesian_deviation(sh), 1e-13) << "quartet " << n;
  }
}

TEST(Int2elec, DAndHigherShellsMatchReference) {
  const std::array<int, 4> cases[] = {{2, 0, 0, 0}, {0, 0, 0, 2}, {2, 1, 0, 1}, {1, 2, 2, 0},
                                      {2, 2, 1, 1}, {2, 2, 2, 2}, {3, 0, 0, 0}, {0, 1, 0, 3},
                                      {3, 2, 1, 0}, {3, 3, 1, 1}, {4, 1, 2, 0}, {0, 2, 5, 1},
                                      {6, 0, 0, 1}, {2, 2, 2, 6}};
  for (const auto& l : cases)
    for (const auto& g : {kGeometries[0], kGeometries[3], kGeometries[2], kGeometries[8]}) {
      const auto* e = (l[0] + l[1] + l[2] + l[3] > 8) ? &kOne : &kThree;
      EXPECT_LT(eri_test::cartesian_deviation(quartet(l, g.r, *e)), 1e-12)
          << label(l) << " " << g.name;
    }
}

// Every order of s, p, d and f shells with an f shell, and of s, p and d
// shells with one g shell: the Rys path evaluates each in its own shell
// order, by a compiled loop per class, one primitive quartet at a time or
// several side by side.
TEST(Int2elec, EveryOrderOfShellsUpToFAndOneGMatchesReference) {
  const std::vector<double> two{2.3, 0.4}, one{1.1};
  for (int idx = 0; idx < 625; ++idx) {
    const std::array<int, 4> l{idx / 125, idx / 25 % 5, idx / 5 % 5, idx % 5};
    auto sorted = l;
    std::sort(sorted.begin(), sorted.end());
    if (!(sorted[3] == 3 || (sorted[3] == 4 && sorted[2] <= 2))) continue;
    for (const auto& g : {kGeometries[0], kGeometries[2], kGeometries[3]}) {
      std::array<Shell, 4> sh;
      for (int s = 0; s < 4; ++s) sh[s] = make_shell(l[s], g.r[s], (s + idx) % 2 ? one : two);
      EXPECT_LT(eri_test::cartesian_deviation(sh), 1e-13) << label(l) << " " << g.name;
    }
  }
}

TEST(Int2elec, FourSShellsOnOneCentre) {
  // (ss|ss) of four unit-coefficient s primitives on one centre is
  // 2 pi^2.5 / (p q sqrt(p + q)) with p = q = 2a (normalised: times N^4).
  const double a = 0.8;
  std::array<Shell, 4> sh;
  for (auto& s : sh) s = Shell{0, {0.5, 0.5, 0.5}, {a}, {1.0}};
  const auto c = eri_test::call_int2elec(sh, {}, 3);
  const double p = 2 * a;
  EXPECT_NEAR(c.at(0, 0, 0, 0), 2 * std::pow(M_PI, 2.5) / (p * p * std::sqrt(2 * p)), 1e-14);
  for (size_t i = 1; i < c.v.size(); ++i) ASSERT_EQ(c.v[i], 0.0) << i;
}

TEST(Int2elec, ShellOrderMovesIndices) {
  // p on shell 4 runs over V's first index; on shell 1 over the last.
  const auto& r = kGeometries[0].r;
  std::array<Shell, 4> a{make_shell(0, r[0], kThree), make_shell(0, r[1], kOne),
                         make_shell(0, r[2], kThree), make_shell(1, r[3], kThree)};
  std::array<Shell, 4> b{a[3], a[2], a[1], a[0]};
  const auto va = eri_test::call_int2elec(a), vb = eri_test::call_int2elec(b);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(va.at(0, 0, 0, i), vb.at(i, 0, 0, 0), 1e-15);
}

TEST(Int2elec, UnusedElementsOfALargerBlockAreZero) {
  const auto& r = kGeometries[0].r;
  const auto sh = quartet({2, 1, 0, 2}, r, kThree);
  const auto c = eri_test::call_int2elec(sh, {5, 3, 1, 6}, 15);
  for (int c1 = 0; c1 < 15; ++c1)
    for (int c2 = 0; c2 < 15; ++c2)
      for (int c3 = 0; c3 < 15; ++c3)
        for (int c4 = 0; c4 < 15; ++c4) {
          const bool inside = c1 < 5 && c2 < 3 && c3 < 1 && c4 < 6;
          const double x = c.at(c1, c2, c3, c4);
          if (inside) {
            ASSERT_NE(x, -7.0);
          } else {
            ASSERT_EQ(x, 0.0) << c1 << c2 << c3 << c4;
          }
        }
}

// Pure components from the Cartesian output of the same call, per l: the
// coefficients of S(l, m) over unscaled Cartesian values as written out in
// the formulas of the real solid harmonics (d, f, g in full; h and i in part).
struct PureRow {
  int l, m;
  std::vector<std::pair<std::array<int, 3>, double>> terms;  // (a,b,c) -> coefficient
};

std::vector<PureRow> pure_rows() {
  const double s3 = std::sqrt(3.0), s10 = std::sqrt(10.0), s15 = std::sqrt(15.0),
               s6 = std::sqrt(6.0), s35 = std::sqrt(35.0), s70 = std::sqrt(70.0),
               s5 = std::sqrt(5.0);
  return {
      {2, -2, {{{1, 1, 0}, s3}}},
      {2, -1, {{{0, 1, 1}, s3}}},
      {2, 0, {{{0, 0, 2}, 1.0}, {{2, 0, 0}, -0.5}, {{0, 2, 0}, -0.5}}},
      {2, 1, {{{1, 0, 1}, s3}}},
      {2, 2, {{{2, 0, 0}, s3 / 2}, {{0, 2, 0}, -s3 / 2}}},
      {3, -3, {{{2, 1, 0}, 3 * s10 / 4}, {{0, 3, 0}, -s10 / 4}}},
      {3, -2, {{{1, 1, 1}, s15}}},
      {3, -1, {{{0, 1, 2}, s6}, {{2, 1, 0}, -s6 / 4}, {{0, 3, 0}, -s6 / 4}}},
      {3, 0, {{{0, 0, 3}, 1.0}, {{2, 0, 1}, -1.5}, {{0, 2, 1}, -1.5}}},
      {3, 1, {{{1, 0, 2}, s6}, {{3, 0, 0}, -s6 / 4}, {{1, 2, 0}, -s6 / 4}}},
      {3, 2, {{{2, 0, 1}, s15 / 2}, {{0, 2, 1}, -s15 / 2}}},
      {3, 3, {{{3, 0, 0}, s10 / 4}, {{1, 2, 0}, -3 * s10 / 4}}},
      {4, -4, {{{3, 1, 0}, s35 / 2}, {{1, 3, 0}, -s35 / 2}}},
      {4, -3, {{{2, 1, 1}, 3 * s70 / 4}, {{0, 3, 1}, -s70 / 4}}},
      {4, -2, {{{1, 1, 2}, 3 * s5}, {{3, 1, 0}, -s5 / 2}, {{1, 3, 0}, -s5 / 2}}},
      {4, -1, {{{0, 1, 3}, s10}, {{2, 1, 1}, -3 * s10 / 4}, {{0, 3, 1}, -3 * s10 / 4}}},
      {4, 0, {{{4, 0, 0}, 3.0 / 8}, {{2, 2, 0}, 6.0 / 8}, {{0, 4, 0}, 3.0 / 8}, {{2, 0, 2}, -3.0},
              {{0, 2, 2}, -3.0}, {{0, 0, 4}, 1.0}}},
      {4, 1, {{{1, 0, 3}, s10}, {{3, 0, 1}, -3 * s10 / 4}, {{1, 2, 1}, -3 * s10 / 4}}},
      {4, 2, {{{2, 0, 2}, 6 * s5 / 4}, {{0, 2, 2}, -6 * s5 / 4}, {{4, 0, 0}, -s5 / 4}, {{0, 4, 0}, s5 / 4}}},
      {4, 3, {{{3, 0, 1}, s70 / 4}, {{1, 2, 1}, -3 * s70 / 4}}},
      {4, 4, {{{4, 0, 0}, s35 / 8}, {{2, 2, 0}, -6 * s35 / 8}, {{0, 4, 0}, s35 / 8}}},
      {5, 0, {{{4, 0, 1}, 15.0 / 8}, {{2, 2, 1}, 30.0 / 8}, {{0, 4, 1}, 15.0 / 8}, {{2, 0, 3}, -5.0},
              {{0, 2, 3}, -5.0}, {{0, 0, 5}, 1.0}}},
      {5, 5, {{{5, 0, 0}, 3 * std::sqrt(14.0) / 16}, {{3, 2, 0}, -30 * std::sqrt(14.0) / 16},
              {{1, 4, 0}, 15 * std::sqrt(14.0) / 16}}},
      {5, -5, {{{4, 1, 0}, 15 * std::sqrt(14.0) / 16}, {{2, 3, 0}, -30 * std::sqrt(14.0) / 16},
               {{0, 5, 0}, 3 * std::sqrt(14.0) / 16}}},
      {6, 0, {{{6, 0, 0}, -5.0 / 16}, {{4, 2, 0}, -15.0 / 16}, {{2, 4, 0}, -15.0 / 16},
              {{0, 6, 0}, -5.0 / 16}, {{4, 0, 2}, 90.0 / 16}, {{2, 2, 2}, 180.0 / 16},
              {{0, 4, 2}, 90.0 / 16}, {{2, 0, 4}, -120.0 / 16}, {{0, 2, 4}, -120.0 / 16},
              {{0, 0, 6}, 1.0}}},
      {6, 6, {{{6, 0, 0}, std::sqrt(462.0) / 32}, {{4, 2, 0}, -15 * std::sqrt(462.0) / 32},
              {{2, 4, 0}, 15 * std::sqrt(462.0) / 32}, {{0, 6, 0}, -std::sqrt(462.0) / 32}}},
  };
}

int cart_pos(std::array<int, 3> e) {
  const int l = e[0] + e[1] + e[2];
  for (int c = 0; c < eri_test::ncart(l); ++c)
    if (eri_test::cart_exponents(l, c) == e) return c;
  return -1;
}

TEST(Int2elec, PureComponentsAreTheSolidHarmonicsOfTheCartesianOnes) {
  const auto& r = kGeometries[0].r;
  for (int l = 2; l <= 6; ++l) {
    // The shell of interest on position 4 (fastest index), then on position 1.
    for (int pos : {3, 0}) {
      std::array<int, 4> ls{0, 1, 0, 1};
      ls[pos] = l;
      const auto sh = quartet(ls, r, kOne);
      std::array<int, 4> pure{1, 3, 1, 3};
      pure[pos] = 2 * l + 1;
      const auto cart = eri_test::call_int2elec(sh);
      const auto sph = eri_test::call_int2elec(sh, pure, cart.maxdim);
      for (const auto& row : pure_rows()) {
        if (row.l != l) continue;
        for (int j = 0; j < 3; ++j) {
          double expect = 0.0;
          for (const auto& [e, f] : row.terms) {
            const int c = cart_pos(e);
            const double unscaled = (pos == 3 ? cart.at(0, j, 0, c) : cart.at(c, j, 0, 0)) /
                                    double(eri_test::cart_norm(l, c));
            expect += f * unscaled;
          }
          const int o = row.m + l;
          const double got = pos == 3 ? sph.at(0, j, 0, o) : sph.at(o, j, 0, 0);
          EXPECT_NEAR(got, expect, 1e-13 * (1.0 + std::fabs(expect)))
              << "l=" << l << " m=" << row.m << " position " << pos;
        }
      }
    }
  }
}

TEST(Int2elec, ScreenedPairsLeaveAZeroBlock) {
  // With cut 0 no primitive pair with separated centres survives.
  const auto sh = quartet({1, 0, 1, 1}, kGeometries[0].r, kThree);
  const auto c = eri_test::call_int2elec(sh, {}, 0, 0.0);
  for (double x : c.v) ASSERT_EQ(x, 0.0);
  const auto f = eri_test::call_int2elec(quartet({3, 0, 1, 1}, kGeometries[0].r, kThree), {}, 0, 0.0);
  for (double x : f.v) ASSERT_EQ(x, 0.0);
  // One primitive per shell (the molecule's axes), one pair on one centre:
  // only the other pair is screened.
  const Centres bra_kept{{{0, 0, 0}, {0, 0, 0}, {1.0, 0.2, 0}, {0, 1.1, 0.3}}};
  const Centres ket_kept{{{1.0, 0.2, 0}, {0, 1.1, 0.3}, {0, 0, 0}, {0, 0, 0}}};
  for (const Centres* r : {&bra_kept, &ket_kept})
    for (const auto& l : {std::array<int, 4>{1, 1, 1, 1}, std::array<int, 4>{1, 2, 1, 2}}) {
      const auto m = eri_test::call_int2elec(quartet(l, *r, kOne), {}, 0, 0.0);
      for (double x : m.v) ASSERT_EQ(x, 0.0) << label(l);
    }
}

TEST(Int2elec, CapacityAndAngularMomentumStops) {
  const auto& r = kGeometries[0].r;
  auto sh = quartet({3, 0, 0, 0}, r, kOne);
  EXPECT_STOPS(eri_test::call_int2elec(sh, {}, 29), " Error! Parameter maxdim2 in int2rys is small!");
  EXPECT_STOPS(eri_test::call_int2elec(sh, {}, 29, 30.0, 31), " Error! Parameter mxprsh2 in int2rys is small!");
  EXPECT_STOPS(eri_test::call_int2elec(quartet({1, 0, 0, 0}, r, kOne), {}, 0, 30.0, 31),
               " Error! Parameter mxprsh2 in int2phmd is small!");
  // maxdim 28 and mxprsh 30 are accepted.
  EXPECT_LT(std::fabs(eri_test::call_int2elec(sh, {}, 28, 30.0, 30).at(0, 0, 0, 0)), 1e3);
  sh[0].l = 7;
  EXPECT_STOPS(eri_test::call_int2elec(sh, {1, 1, 1, 1}, 1),
               " Error! Subroutine int2elec supports up to g function.");
}

// The exported Rys work routine leaves its Cartesian block argument in the
// caller's shell order, whatever order it evaluates the quartet in.
TEST(Int2elec, RysWorkRoutineCartesianBlockIsInCallerOrder) {
  constexpr int kMx = 3;
  for (const std::array<int, 4> l : {std::array<int, 4>{0, 3, 2, 1}, {3, 0, 1, 2}, {1, 1, 3, 2}}) {
    const auto sh = quartet(l, kGeometries[0].r, kThree);
    int32_t nprim[4], ll[4], nc[4];
    std::vector<double> expnt(4 * kMx), coef(4 * kMx), xyz(12);
    int64_t ncart_block = 1;
    for (int s = 0; s < 4; ++s) {
      nprim[s] = kMx;
      ll[s] = l[s];
      nc[s] = (l[s] + 1) * (l[s] + 2) / 2;
      ncart_block *= nc[s];
      for (int i = 0; i < kMx; ++i) {
        expnt[s * kMx + i] = sh[s].expnt[i];
        coef[s * kMx + i] = sh[s].coef[i];
      }
      for (int x = 0; x < 3; ++x) xyz[3 * s + x] = sh[s].centre[x];
    }
    const int32_t maxdim = 10, mx = kMx;
    const double cut = 30.0;
    std::vector<double> v(10000), w(ncart_block);
    std::vector<double> pairs(6 * 3 * kMx * kMx);
    double* p = pairs.data();
    const int64_t n = 3 * kMx * kMx;
    int2rys2(v.data(), expnt.data(), coef.data(), xyz.data(), nprim, ll, nc, &maxdim, &mx, &cut,
             w.data(), p, p + n, p + 2 * n, p + 3 * n, p + 4 * n, p + 5 * n, nc);
    const auto ref = reference_block(sh);
    long double big = 0.0L, dev = 0.0L;
    for (int64_t i = 0; i < ncart_block; ++i) {
      big = std::max(big, std::fabs(ref[i]));
      dev = std::max(dev, std::fabs(ref[i] - w[i]));
    }
    EXPECT_LT(double(dev / big), 3e-13) << label(l);
  }
}

}  // namespace
