// First-derivative electron-repulsion kernels: central differences of
// int2elec, translational invariance, accumulation into a filled block, the
// spherical form of the differentiated shell, and the argument stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gradient/gradient.h"
#include "integrals/ca2sp_matrix.hpp"
#include "integrals/eri/int2elec.hpp"
#include "support/expect_stop.h"

namespace {

using Kernel = void (*)(double*, const double*, const double*, const double*, const int32_t*, const int32_t*,
                        const int32_t*, const int32_t*, const int32_t*, const int32_t*, const double*);
const Kernel kKernels[4] = {ish_d2eri, jsh_d2eri, ksh_d2eri, lsh_d2eri};

constexpr int32_t kPrim = 3;  // mxprsh
constexpr double kCut = 30.0;
constexpr double kStepBohr = 1e-5 / 0.5291772108805446;  // 1e-5 angstrom

int ncart(int l) { return (l + 1) * (l + 2) / 2; }

// A quartet of contracted shells on four distinct centres (bohr).
struct Quartet {
  std::array<int32_t, 4> l, nprim, ncomp;
  double expnt[4][kPrim], coef[4][kPrim], xyz[4][3];
  int32_t mxcomp, maxdim;

  explicit Quartet(std::array<int32_t, 4> ls) : l(ls) {
    const double centres[4][3] = {{0.1, -0.2, 0.3}, {1.3, 0.4, -0.5}, {-0.6, 1.1, 0.9}, {0.7, -1.2, 1.6}};
    const double e[kPrim] = {2.3, 0.9, 0.31}, c[kPrim] = {0.4, 0.7, 0.3};
    int lmax = 0;
    for (int s = 0; s < 4; ++s) {
      nprim[s] = s == 2 ? 2 : kPrim;  // one shell with fewer primitives than mxprsh
      ncomp[s] = ncart(l[s]);
      lmax = std::max(lmax, l[s]);
      for (int p = 0; p < kPrim; ++p) {
        expnt[s][p] = e[p] * (1.0 + 0.15 * s);
        coef[s][p] = c[p] * (1.0 - 0.1 * s);
      }
      for (int c3 = 0; c3 < 3; ++c3) xyz[s][c3] = centres[s][c3];
    }
    mxcomp = ncart(lmax);
    maxdim = ncart(lmax + 1);
  }
  int64_t block() const { return int64_t{mxcomp} * mxcomp * mxcomp * mxcomp; }

  std::vector<double> derivative(int s, double fill = 0.0) const {
    std::vector<double> d(3 * block(), fill);
    kKernels[s](d.data(), &expnt[0][0], &coef[0][0], &xyz[0][0], nprim.data(), l.data(), ncomp.data(), &mxcomp,
                &maxdim, &kPrim, &kCut);
    return d;
  }
  std::vector<double> integrals_at(const double (&centre)[4][3]) const {
    std::vector<double> v(int64_t{maxdim} * maxdim * maxdim * maxdim);
    integrals::eri::int2elec(v.data(), &expnt[0][0], &coef[0][0], &centre[0][0], nprim.data(), l.data(),
                             ncomp.data(), maxdim, kPrim, kCut);
    return v;
  }
  // Central difference of the integrals for centre s moved along c, in the
  // kernel block's layout.
  std::vector<double> central_difference(int s, int c) const {
    double plus[4][3], minus[4][3];
    std::copy(&xyz[0][0], &xyz[0][0] + 12, &plus[0][0]);
    std::copy(&xyz[0][0], &xyz[0][0] + 12, &minus[0][0]);
    plus[s][c] += kStepBohr;
    minus[s][c] -= kStepBohr;
    const std::vector<double> vp = integrals_at(plus), vm = integrals_at(minus);
    std::vector<double> d(block(), 0.0);
    for (int k1 = 0; k1 < ncomp[0]; ++k1)
      for (int k2 = 0; k2 < ncomp[1]; ++k2)
        for (int k3 = 0; k3 < ncomp[2]; ++k3)
          for (int k4 = 0; k4 < ncomp[3]; ++k4) {
            const int64_t from = k4 + maxdim * (k3 + maxdim * (k2 + int64_t{maxdim} * k1));
            d[k4 + mxcomp * (k3 + mxcomp * (k2 + int64_t{mxcomp} * k1))] = (vp[from] - vm[from]) / (2.0 * kStepBohr);
          }
    return d;
  }
};

double largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

}  // namespace

// Every kernel against central differences of int2elec, for every component
// and direction; each shell position sees s to f, and one quartet reaches the
// largest differentiable shell (h, raised to i).  The block starts filled, so
// the derivative must be added to what it holds.
TEST(DerivativeKernels, CentralDifferencesOfTheIntegrals) {
  const std::array<int32_t, 4> cases[] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}, {5, 0, 1, 4}};
  constexpr double kFill = 0.25;
  for (const auto& ls : cases) {
    const Quartet q(ls);
    for (int s = 0; s < 4; ++s) {
      std::vector<double> d = q.derivative(s, kFill);
      for (double& x : d) x -= kFill;
      const double scale = largest(d);
      ASSERT_GT(scale, 1e-3);
      for (int c = 0; c < 3; ++c) {
        const std::vector<double> fd = q.central_difference(s, c);
        for (int64_t e = 0; e < q.block(); ++e)
          ASSERT_NEAR(d[e + c * q.block()], fd[e], 1e-6 * scale)
              << "l " << ls[0] << ls[1] << ls[2] << ls[3] << " shell " << s << " direction " << c << " @" << e;
      }
    }
  }
}

TEST(DerivativeKernels, TheFourCentresSumToZero) {
  for (const auto& ls : {std::array<int32_t, 4>{2, 1, 3, 0}, std::array<int32_t, 4>{1, 1, 2, 2}}) {
    const Quartet q(ls);
    std::vector<double> sum(3 * q.block(), 0.0);
    double scale = 0.0;
    for (int s = 0; s < 4; ++s) {
      const std::vector<double> d = q.derivative(s);
      scale = std::max(scale, largest(d));
      for (size_t e = 0; e < d.size(); ++e) sum[e] += d[e];
    }
    EXPECT_LT(largest(sum), 1e-11 * scale);
  }
}

// ncomp(s) = 2l+1 turns the differentiated d or f shell into its real
// functions: the rows of matd and matf over the normalised Cartesian
// derivatives, the remaining positions unnormalised.
TEST(DerivativeKernels, SphericalDifferentiatedShell) {
  for (int32_t lsph : {2, 3}) {
    Quartet cart({1, lsph, 0, 1});
    const std::vector<double> v = cart.derivative(1);
    Quartet sph = cart;
    sph.ncomp[1] = 2 * lsph + 1;
    const std::vector<double> w = sph.derivative(1);
    const int n = ncart(lsph);
    const double tail_norm[2][4] = {{1.0}, {std::sqrt(5.0), std::sqrt(5.0), 1.0}};  // zz; yyz, yzz, zzz
    const int64_t mc = cart.mxcomp;
    for (int c = 0; c < 3; ++c)
      for (int k1 = 0; k1 < 3; ++k1)
        for (int k4 = 0; k4 < 3; ++k4) {
          const auto at = [&](int k2) { return k4 + mc * (mc * (k2 + mc * (k1 + mc * c))); };
          for (int j = 0; j < n; ++j) {
            double want = 0.0;
            if (j < 2 * lsph + 1) {
              for (int k = 0; k < n; ++k)
                want += (lsph == 2 ? ca2sp_matrix::d(j + 1, k + 1) : ca2sp_matrix::f(j + 1, k + 1)) * v[at(k)];
            } else {
              want = v[at(j)] / tail_norm[lsph - 2][j - 2 * lsph - 1];
            }
            ASSERT_NEAR(w[at(j)], want, 1e-12 * (1.0 + std::fabs(want))) << "l " << lsph << " position " << j + 1;
          }
        }
  }
}

TEST(DerivativeKernels, StopsOutsideTheContract) {
  Quartet q({0, 1, 0, 0});
  q.l[0] = 6;  // an i shell would need a k shell raised from it
  q.mxcomp = q.maxdim = 36;
  EXPECT_STOPS(q.derivative(0), "Error! This program supports up to h function in calcd2eri");
  Quartet few({2, 1, 0, 0});
  few.mxcomp = 3;  // the differentiated d shell has six components
  EXPECT_STOPS(few.derivative(0), "calcd2eri: Cartesian count above mxcomp");
  Quartet raised({2, 1, 0, 0});
  raised.maxdim = 6;  // the raised f shell needs ten
  EXPECT_STOPS(raised.derivative(0), "calcd2eri: raised Cartesian count above maxdim");
  Quartet prims({1, 1, 0, 0});
  prims.nprim[3] = kPrim + 1;
  EXPECT_STOPS(prims.derivative(0), "calcd2eri: nprim outside 0..mxprsh");
}
