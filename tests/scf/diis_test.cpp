// Pulay's DIIS on the two-electron potential: the commutator error, the
// extrapolation that cancels opposite errors, the reset of an ill-conditioned
// subspace, and when the damped iteration hands over to it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scf/diis.hpp"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;

// Two functions, S = X = 1, T + Vne = 0, so F = gamma; P = diag(1, 0) in both
// spins.  gamma = diag(d) + off-diagonal a gives the error [F, P] with
// off-diagonal elements -a, a.
struct TwoLevel {
  std::vector<double> S{1, 0, 0, 1}, zero{0, 0, 0, 0}, rho{1, 0, 0, 0, 1, 0, 0, 0};
  std::vector<double> gamma(double d0, double d1, double a) const { return {d0, a, a, d1, d0, a, a, d1}; }
  void push(scf::Diis& diis, const std::vector<double>& g) const {
    diis.push(CMat(S.data(), 2, 2), CMat(zero.data(), 2, 2), CMat(zero.data(), 2, 2), CMat(S.data(), 2, 2),
              CArr3(g.data(), 2, 2, 2), CArr3(rho.data(), 2, 2, 2));
  }
};

TEST(Diis, OppositeErrorsAverageAndDependentIteratesReset) {
  const TwoLevel t;
  scf::Diis diis(2, 2);
  t.push(diis, t.gamma(1.0, 3.0, 0.25));
  EXPECT_DOUBLE_EQ(diis.error(), 0.25);
  t.push(diis, t.gamma(2.0, 5.0, -0.25));
  std::vector<double> out(8);
  diis.extrapolate(Arr3(out.data(), 2, 2, 2));
  const std::vector<double> mean{1.5, 0.0, 0.0, 4.0, 1.5, 0.0, 0.0, 4.0};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i], mean[i], 1e-14) << i;

  // A commuting potential has no error; two equal iterates make B singular:
  // the subspace restarts from the newest iterate.
  scf::Diis same(2, 2);
  const std::vector<double> g = t.gamma(1.0, 2.0, 0.0);
  t.push(same, g);
  EXPECT_EQ(same.error(), 0.0);
  t.push(same, g);
  same.extrapolate(Arr3(out.data(), 2, 2, 2));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], g[i]) << i;
}

// Damped iterations whose density change falls geometrically from `first` at
// cycle 2 by `rate` a cycle; the energy falls with it, or rises when `rising`.
// The watch names the cycle after which DIIS takes over, 0 for none; runs for
// finite differences race DIIS only against the iteration limit.
TEST(ConvergenceWatch, HandsOverWhenDampingIsClearlySlowerThanDiis) {
  struct Case {
    const char* what;
    int32_t maxiter;
    double first, rate;
    bool rising;
    int32_t handover;
    bool race_diis = true;
  };
  const Case cases[] = {
      {"brisk damping keeps its path to the end", 60, 1e-2, 0.45, false, 0},
      {"brisk damping, too few cycles left", 12, 1e-2, 0.45, false, 5},
      {"slow damping far from the tolerance", 60, 1e-2, 0.63, false, 5},
      {"slow damping for finite differences", 60, 1e-2, 0.63, false, 0, false},
      {"slow damping for finite differences, too few cycles left", 30, 1e-2, 0.63, false, 5, false},
      {"slow damping a step from the tolerance", 60, 1e-7, 0.63, false, 0},
      {"moderate damping, four decades to go", 60, 1e-3, 0.55, false, 5},
      {"moderate damping, three decades to go", 60, 1e-4, 0.55, false, 0},
      {"stalled", 60, 1e-3, 1.0, false, 5},
      {"energy rising", 60, 1e-2, 0.45, true, 3},
  };
  for (const Case& c : cases) {
    scf::ConvergenceWatch watch(c.maxiter, 1e-9, 1e-8, c.race_diis);
    int32_t handover = 0;
    for (int32_t iscf = 2; iscf <= c.maxiter && handover == 0; ++iscf) {
      const double fall = std::pow(c.rate, iscf - 2);
      if (watch.failing(iscf, (c.rising ? 1e-3 : -1e-3) * fall, c.first * fall)) handover = iscf;
    }
    EXPECT_EQ(handover, c.handover) << c.what;
  }
}

}  // namespace
