// The axis-frame driver's tables and kernels, and concurrent use of int2elec.
#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <random>
#include <vector>

#include "integrals/eri/class_kernels.h"
#include "integrals/eri/eri.h"
#include "integrals/eri/quartet_fixture.hpp"
#include "support/expect_stop.h"

namespace {

using eri_test::make_shell;
using eri_test::Shell;

// Two-electron integrals are unchanged by the pair swaps (12) (34) and
// (12|34) -> (34|12); each caller order of one quartet therefore holds the
// same numbers at permuted positions of V.  This runs every class through
// every permutation code of the class table.
TEST(Int2phmd, EveryShellOrderGivesThePermutedBlock) {
  const std::array<std::array<double, 3>, 4> r{{{0.1, -0.2, 0.3}, {1.0, 0.4, -0.5}, {-0.6, 1.1, 0.7}, {0.8, -0.9, 1.4}}};
  for (int idx = 0; idx < 81; ++idx) {
    const std::array<int, 4> l{idx / 27, idx / 9 % 3, idx / 3 % 3, idx % 3};
    std::array<Shell, 4> sh;
    for (int s = 0; s < 4; ++s) sh[s] = make_shell(l[s], r[s], {2.0 + s, 0.4 + 0.1 * s});
    const auto base = eri_test::call_int2elec(sh, {}, 6);
    // Orders: swap within bra, within ket, and the two pairs.
    const int orders[4][4] = {{1, 0, 2, 3}, {0, 1, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};
    for (const auto& o : orders) {
      std::array<Shell, 4> p{sh[o[0]], sh[o[1]], sh[o[2]], sh[o[3]]};
      const auto v = eri_test::call_int2elec(p, {}, 6);
      int n[4], c[4];
      for (int s = 0; s < 4; ++s) n[s] = eri_test::ncart(l[s]);
      for (c[0] = 0; c[0] < n[0]; ++c[0])
        for (c[1] = 0; c[1] < n[1]; ++c[1])
          for (c[2] = 0; c[2] < n[2]; ++c[2])
            for (c[3] = 0; c[3] < n[3]; ++c[3]) {
              const double x = base.at(c[0], c[1], c[2], c[3]);
              const double y = v.at(c[o[0]], c[o[1]], c[o[2]], c[o[3]]);
              ASSERT_NEAR(x, y, 1e-14 * (1.0 + std::fabs(x))) << "l " << l[0] << l[1] << l[2] << l[3];
            }
    }
  }
}

TEST(Int2phmd, PairScreenKeepsAPairAtTheLimit) {
  // One primitive each; a b |AB|^2 / (a + b) = 1 exactly with a = b = 2,
  // |AB| = 1.  With cut = 1 the pair stays in the sums, just below it the
  // quartet is zero.
  const std::array<std::array<double, 3>, 4> r{{{0, 0, 0}, {0, 0, 1}, {0.2, 0.3, 0.1}, {0.2, 0.3, 0.1}}};
  std::array<Shell, 4> sh;
  for (int s = 0; s < 4; ++s) sh[s] = make_shell(s == 1, r[s], {2.0});
  const auto kept = eri_test::call_int2elec(sh, {}, 3, 1.0);
  EXPECT_NE(kept.at(0, 2, 0, 0), 0.0);
  const auto dropped = eri_test::call_int2elec(sh, {}, 3, std::nextafter(1.0, 0.0));
  for (double x : dropped.v) ASSERT_EQ(x, 0.0);
}

TEST(Int2phmd, PpppKernelSplitsIntoLoopsAndGeometry) {
  // One bra and one ket record of a (pp|pp) quartet in a hand-made frame:
  // int2pppp2's accumulators times the CD monomials, rotated by the identity
  // frame, equal int2pppp's store.
  const double p = 1.7, q = 2.3, ab = 0.9, a = 0.8, c = 1.1;
  const double bra[5] = {p, 0.5 / p, -a * ab / p, (p - a) * ab / p, 3.0};
  const double ket[5] = {q, 0.5 / q, -c / q, (q - c) / q, 0.7};
  const double cdloc[2] = {0.6, -0.4};
  const double ketcen[3] = {0.3 + (q - c) / q * cdloc[0], 0.5, -0.2 + (q - c) / q * cdloc[1]};
  const double axmat[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const int32_t npair[2] = {1, 1}, maxdim = 3, perm = 1;
  std::vector<double> v(81), acc(729, 0.0);
  int2pppp(v.data(), bra, ket, ketcen, cdloc, axmat, npair, &maxdim, &perm);
  int2pppp2(acc.data(), bra, ket, ketcen, npair);
  for (int k = 0; k < 81; ++k) {
    double s = 0.0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) s += acc[(i + 3 * j) * 81 + k] * std::pow(cdloc[0], i) * std::pow(cdloc[1], j);
    ASSERT_NEAR(v[k], s, 1e-14 * (1 + std::fabs(s)));
  }
  // No pairs on one side: zeros.
  const int32_t none[2] = {1, 0};
  int2pppp(v.data(), bra, ket, ketcen, cdloc, axmat, none, &maxdim, &perm);
  for (double x : v) ASSERT_EQ(x, 0.0);
}

TEST(Int2elec, ConcurrentCallsGiveTheSerialBlocks) {
  std::mt19937 gen(12345);
  std::uniform_real_distribution<double> pos(-1.5, 1.5), ex(0.1, 8.0);
  std::uniform_int_distribution<int> lpick(0, 2), kpick(1, 3);
  const int n = 10000;
  std::vector<std::array<Shell, 4>> quartets(n);
  for (auto& sh : quartets)
    for (int s = 0; s < 4; ++s) {
      std::vector<double> e(kpick(gen));
      for (auto& x : e) x = ex(gen);
      sh[s] = make_shell(lpick(gen), {pos(gen), pos(gen), pos(gen)}, e);
    }
  quartets[7][0].l = 3;  // one quartet on the Rys path
  std::vector<std::vector<double>> serial(n), parallel(n);
  for (int i = 0; i < n; ++i) serial[i] = eri_test::call_int2elec(quartets[i]).v;
#pragma omp parallel for num_threads(8) schedule(dynamic, 1)
  for (int i = 0; i < n; ++i) parallel[i] = eri_test::call_int2elec(quartets[i]).v;
  for (int i = 0; i < n; ++i) ASSERT_EQ(serial[i], parallel[i]) << "quartet " << i;
}

}  // namespace

namespace {

// Both engines on one quartet, the exported entry points called directly.
std::vector<double> run_engine(bool rys, const std::array<Shell, 4>& sh, const int32_t* nc,
                               double cut = 30.0, int32_t md = 6) {
  const int32_t mx = 6;
  int32_t np[4], l[4];
  std::vector<double> ex(24, 0.0), co(24, 0.0), xyz(12), v(size_t(md) * md * md * md, 0.0);
  for (int s = 0; s < 4; ++s) {
    np[s] = static_cast<int32_t>(sh[s].expnt.size());
    l[s] = sh[s].l;
    for (int i = 0; i < np[s]; ++i) ex[s * 6 + i] = sh[s].expnt[i], co[s * 6 + i] = sh[s].coef[i];
    for (int x = 0; x < 3; ++x) xyz[3 * s + x] = sh[s].centre[x];
  }
  if (rys)
    int2rys(v.data(), ex.data(), co.data(), xyz.data(), np, l, nc, &md, &mx, &cut);
  else
    int2phmd(v.data(), ex.data(), co.data(), xyz.data(), np, l, nc, &md, &mx, &cut);
  return v;
}

TEST(Int2phmd, AxisAndRysPathsAgreeOnEveryClass) {
  const std::array<std::array<double, 3>, 4> r{{{0.1, -0.2, 0.3}, {1.0, 0.4, -0.5}, {1.0, 0.4, -0.5}, {0.8, -0.9, 1.4}}};
  for (int idx = 0; idx < 81; ++idx) {
    const std::array<int, 4> l{idx / 27, idx / 9 % 3, idx / 3 % 3, idx % 3};
    std::array<Shell, 4> sh;
    for (int s = 0; s < 4; ++s) sh[s] = make_shell(l[s], r[s], {4.0 - 0.5 * s, 0.3 + 0.05 * s});
    for (bool pure : {false, true}) {
      int32_t nc[4];
      for (int s = 0; s < 4; ++s) nc[s] = (pure && l[s] == 2) ? 5 : eri_test::ncart(l[s]);
      const auto axis = run_engine(false, sh, nc), rys = run_engine(true, sh, nc);
      double big = 0.0, dev = 0.0;
      for (size_t i = 0; i < axis.size(); ++i) {
        big = std::max(big, std::fabs(rys[i]));
        dev = std::max(dev, std::fabs(axis[i] - rys[i]));
      }
      EXPECT_LT(dev, 3e-13 * big) << "l " << l[0] << l[1] << l[2] << l[3] << (pure ? " pure" : "");
    }
  }
}

TEST(Int2rys, PairAtTheCutIsDropped) {
  // a b |AB|^2 / (a + b) = 1 exactly: the Rys path drops the pair at cut 1
  // (the screen keeps only values below cut) and keeps it just above.
  const std::array<std::array<double, 3>, 4> r{{{0, 0, 0}, {0, 0, 1}, {0.2, 0.3, 0.1}, {0.2, 0.3, 0.1}}};
  std::array<Shell, 4> sh;
  for (int s = 0; s < 4; ++s) sh[s] = make_shell(s == 0 ? 3 : 0, r[s], {2.0});
  const int32_t nc[4] = {10, 1, 1, 1};
  for (double x : run_engine(true, sh, nc, 1.0, 10)) ASSERT_EQ(x, 0.0);
  const auto kept = run_engine(true, sh, nc, std::nextafter(1.0, 2.0), 10);
  EXPECT_NE(kept[9 * 1000], 0.0);  // zzz along AB
}

TEST(Int2phmd, EnginesRefuseQuartetsOutsideTheirRange) {
  const std::array<std::array<double, 3>, 4> r{{{0, 0, 0}, {0, 0, 1}, {0.2, 0.3, 0.1}, {0.2, 0.3, 0.1}}};
  std::array<Shell, 4> sh;
  for (int s = 0; s < 4; ++s) sh[s] = make_shell(s == 0 ? 3 : 0, r[s], {2.0});
  const int32_t nc[4] = {10, 1, 1, 1};
  // An f shell is beyond the axis-frame driver; ten components need maxdim 10.
  EXPECT_STOPS(run_engine(false, sh, nc, 30.0, 10), "angular momentum outside 0 .. 2");
  EXPECT_STOPS(run_engine(true, sh, nc, 30.0, 6), "maxdim below ncomp");
}

}  // namespace
