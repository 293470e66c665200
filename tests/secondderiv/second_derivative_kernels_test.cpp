// Second-derivative electron-repulsion kernels: central differences of the
// first-derivative kernels, the translational sum rules, the symmetry of
// mixed derivatives, accumulation, the solid-harmonic output and the stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gradient/gradient.h"
#include "integrals/ca2sp_matrix.hpp"
#include "secondderiv/secondderiv.h"
#include "support/expect_stop.h"

namespace {

using FirstKernel = void (*)(double*, const double*, const double*, const double*, const int32_t*, const int32_t*,
                             const int32_t*, const int32_t*, const int32_t*, const int32_t*, const double*);
using SecondKernel = void (*)(double*, const double*, const double*, const double*, const int32_t*, const int32_t*,
                              const int32_t*, const int32_t*, const int32_t*, const int32_t*, const int32_t*,
                              const double*);
const FirstKernel kFirst[4] = {ish_d2eri, jsh_d2eri, ksh_d2eri, lsh_d2eri};
const SecondKernel kSecond[4][4] = {{iish_dd2eri, ijsh_dd2eri, iksh_dd2eri, ilsh_dd2eri},
                                    {jish_dd2eri, jjsh_dd2eri, jksh_dd2eri, jlsh_dd2eri},
                                    {kish_dd2eri, kjsh_dd2eri, kksh_dd2eri, klsh_dd2eri},
                                    {lish_dd2eri, ljsh_dd2eri, lksh_dd2eri, llsh_dd2eri}};

constexpr int32_t kPrim = 3;  // mxprsh
constexpr double kCut = 30.0;
constexpr double kStepBohr = 1e-4;

int ncart(int l) { return (l + 1) * (l + 2) / 2; }

double largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// A quartet of contracted Cartesian shells on four distinct centres (bohr),
// one to three primitives per shell.
struct Quartet {
  std::array<int32_t, 4> l, nprim, ncomp;
  double expnt[4][kPrim] = {}, coef[4][kPrim] = {}, xyz[4][3];
  int32_t ddim, wdim, idim;

  explicit Quartet(std::array<int32_t, 4> ls) : l(ls) {
    const double centres[4][3] = {{0.1, -0.2, 0.3}, {0.8, 0.3, -0.2}, {-0.4, 0.6, 0.7}, {0.5, -0.7, 0.9}};
    const double e[kPrim] = {1.1, 0.6, 0.25}, c[kPrim] = {0.4, 0.7, 0.3};
    int lmax = 0;
    for (int s = 0; s < 4; ++s) {
      nprim[s] = 1 + (s + l[s]) % kPrim;
      ncomp[s] = ncart(l[s]);
      lmax = std::max(lmax, l[s]);
      for (int p = 0; p < nprim[s]; ++p) {
        expnt[s][p] = e[p] * (1.0 + 0.15 * s);
        coef[s][p] = c[p] * (1.0 - 0.1 * s);
      }
      for (int k = 0; k < 3; ++k) xyz[s][k] = centres[s][k];
    }
    ddim = ncart(lmax);
    wdim = ncart(lmax + 1);
    idim = ncart(lmax + 2);
  }
  int64_t block() const { return int64_t{ddim} * ddim * ddim * ddim; }

  std::vector<double> second(int x, int y, double fill = 0.0) const {
    std::vector<double> d(9 * block(), fill);
    kSecond[x][y](d.data(), &expnt[0][0], &coef[0][0], &xyz[0][0], nprim.data(), l.data(), ncomp.data(), &ddim,
                  &wdim, &idim, &kPrim, &kCut);
    return d;
  }
  // First derivative in Y's centre with centre X moved by h along p.
  std::vector<double> first(int y, int x, int p, double h) const {
    Quartet moved = *this;
    moved.xyz[x][p] += h;
    std::vector<double> d(3 * block(), 0.0);
    kFirst[y](d.data(), &moved.expnt[0][0], &moved.coef[0][0], &moved.xyz[0][0], nprim.data(), l.data(),
              ncomp.data(), &ddim, &wdim, &kPrim, &kCut);
    return d;
  }
};

const std::array<int32_t, 4> kCases[] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}, {1, 1, 1, 1}};

}  // namespace

// Every (X, Y) against the central difference of Y's first-derivative kernel
// with X's centre moved; s to f in every slot, one to three primitives.
TEST(SecondDerivativeKernels, CentralDifferencesOfTheFirstDerivativeKernels) {
  for (const auto& ls : kCases) {
    const Quartet q(ls);
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y) {
        const std::vector<double> d = q.second(x, y);
        const double scale = largest(d);
        ASSERT_GT(scale, 1e-5) << "X " << x << " Y " << y << " l " << ls[0] << ls[1] << ls[2] << ls[3];
        for (int p = 0; p < 3; ++p) {
          const std::vector<double> plus = q.first(y, x, p, kStepBohr), minus = q.first(y, x, p, -kStepBohr);
          for (int c = 0; c < 3; ++c)
            for (int64_t e = 0; e < q.block(); ++e) {
              const double fd = (plus[e + c * q.block()] - minus[e + c * q.block()]) / (2.0 * kStepBohr);
              ASSERT_NEAR(d[e + (p + 3 * c) * q.block()], fd, 1e-6 * scale)
                  << "l " << ls[0] << ls[1] << ls[2] << ls[3] << " X " << x << " Y " << y << " p " << p << " q " << c
                  << " @" << e;
            }
        }
      }
  }
}

// Translational invariance: the four centres of Y (for each X) and of X (for
// each Y) sum to zero; mixed derivatives commute, (X,Y)(p,q) = (Y,X)(q,p).
TEST(SecondDerivativeKernels, SumRulesAndSymmetry) {
  for (const auto& ls : kCases) {
    const Quartet q(ls);
    std::vector<double> d[4][4];
    double scale = 0.0;
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y) {
        d[x][y] = q.second(x, y);
        scale = std::max(scale, largest(d[x][y]));
      }
    const int64_t n = 9 * q.block();
    for (int a = 0; a < 4; ++a) {
      std::vector<double> over_y(n, 0.0), over_x(n, 0.0);
      for (int b = 0; b < 4; ++b)
        for (int64_t e = 0; e < n; ++e) {
          over_y[e] += d[a][b][e];
          over_x[e] += d[b][a][e];
        }
      EXPECT_LT(largest(over_y), 1e-10 * scale) << "sum over Y for X " << a;
      EXPECT_LT(largest(over_x), 1e-10 * scale) << "sum over X for Y " << a;
    }
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y)
        for (int p = 0; p < 3; ++p)
          for (int c = 0; c < 3; ++c)
            for (int64_t e = 0; e < q.block(); ++e)
              ASSERT_NEAR(d[x][y][e + (p + 3 * c) * q.block()], d[y][x][e + (c + 3 * p) * q.block()], 1e-12 * scale)
                  << "X " << x << " Y " << y;
  }
}

// The kernels add to what the block holds and leave the caller's arrays alone.
TEST(SecondDerivativeKernels, AccumulateIntoAFilledBlock) {
  const Quartet q({3, 1, 2, 0});
  const Quartet before = q;
  constexpr double kFill = 0.75;
  for (int x : {0, 3}) {
    const std::vector<double> clean = q.second(x, 1);
    const std::vector<double> filled = q.second(x, 1, kFill);
    for (size_t e = 0; e < clean.size(); ++e) ASSERT_NEAR(filled[e] - kFill, clean[e], 1e-13 * (1.0 + kFill));
  }
  EXPECT_EQ(std::vector<double>(&q.coef[0][0], &q.coef[0][0] + 4 * kPrim),
            std::vector<double>(&before.coef[0][0], &before.coef[0][0] + 4 * kPrim));
  EXPECT_EQ(q.ncomp, before.ncomp);
  EXPECT_EQ(q.l, before.l);
}

// X's own count 5 on the six kernels of the third and fourth centres gives the
// rows 1..5 of matd over their Cartesian output; the ten others ignore it.
TEST(SecondDerivativeKernels, SolidHarmonicOutputOfX) {
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      std::array<int32_t, 4> ls = {1, 0, 1, 1};
      ls[x] = 2;
      Quartet cart(ls);
      const std::vector<double> v = cart.second(x, y);
      Quartet sph = cart;
      sph.ncomp[x] = 5;
      const std::vector<double> w = sph.second(x, y);
      const bool solid = x == 3 || (x == 2 && y >= 2);
      if (!solid) {
        EXPECT_EQ(v, w) << "X " << x << " Y " << y;
        continue;
      }
      const int64_t dd = cart.ddim, axis = x == 3 ? 1 : x == 2 ? dd : x == 1 ? dd * dd : dd * dd * dd;
      for (int64_t e = 0; e < 9 * cart.block(); ++e) {
        if ((e / axis) % dd != 0) continue;  // X's component 1: the base of one line along X's axis
        for (int o = 0; o < 5; ++o) {
          double want = 0.0;
          for (int c = 0; c < 6; ++c) want += ca2sp_matrix::d(o + 1, c + 1) * v[e + c * axis];
          ASSERT_NEAR(w[e + o * axis], want, 1e-12 * (1.0 + std::fabs(want))) << "X " << x << " Y " << y;
        }
      }
    }
}

TEST(SecondDerivativeKernels, StopsOutsideTheLimits) {
  Quartet h6({0, 1, 0, 0});
  h6.l[0] = 6;
  h6.ddim = h6.wdim = h6.idim = 45;
  EXPECT_STOPS(h6.second(0, 1), "Error! This program supports up to h function in calcd2eri");
  Quartet small({2, 1, 0, 0});
  small.ddim = 3;
  EXPECT_STOPS(small.second(0, 1), "Error! dd2eri: Cartesian count of X above ddim");
  Quartet work({2, 1, 0, 0});
  work.wdim = 6;
  EXPECT_STOPS(work.second(0, 1), "Error! dd2eri: raised Cartesian count of X above wdim");
  Quartet twice({2, 1, 0, 0});
  twice.idim = 10;  // X = Y raises the d shell twice, to g
  EXPECT_STOPS(twice.second(0, 0), "Error! dd2eri: Cartesian count of the first-derivative block above idim");
  Quartet count({1, 1, 0, 0});
  count.ncomp[2] = 11;
  EXPECT_STOPS(count.second(0, 1), "Error! dd2eri: component count above ddim, wdim or idim");
  Quartet prims({1, 1, 0, 0});
  prims.nprim[3] = kPrim + 1;
  EXPECT_STOPS(prims.second(0, 1), "Error! dd2eri: nprim outside 0..mxprsh");
}
