// Pulay's DIIS on the two-electron potential: the commutator error, the
// extrapolation that cancels opposite errors, the reset of an ill-conditioned
// subspace, the energy model's coefficients far from the solution, and when
// the damped iteration hands over to it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scf/adiis.hpp"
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
  EXPECT_DOUBLE_EQ(diis.error(), 0.25 / std::sqrt(2.0));  // four of eight elements +-0.25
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

// The error is a norm of the commutator in the orthonormal basis X: turning
// that basis (as turning the molecule does) leaves it unchanged, where the
// largest element, which DIIS's blend once read, changes.
TEST(Diis, ErrorIsTheSameInEveryOrthonormalBasis) {
  const std::vector<double> S{1, 0, 0, 0, 1, 0, 0, 0, 1}, zero(9, 0.0);
  const std::vector<double> rho{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  const double a = 0.3, b = -0.7;
  const std::vector<double> gamma{2, a, b, a, 5, 0, b, 0, 7, 2, a, b, a, 5, 0, b, 0, 7};
  const double c = std::cos(0.4), s = std::sin(0.4);
  const std::vector<double> turn{c, s, 0, -s * c, c * c, s, s * s, -s * c, c};  // orthogonal, columns
  std::vector<double> errors;
  for (const std::vector<double>* X : {&S, &turn}) {
    scf::Diis diis(3, 3);
    diis.push(CMat(S.data(), 3, 3), CMat(zero.data(), 3, 3), CMat(zero.data(), 3, 3), CMat(X->data(), 3, 3),
              CArr3(gamma.data(), 3, 3, 2), CArr3(rho.data(), 3, 3, 2));
    errors.push_back(diis.error());
  }
  EXPECT_NEAR(errors[1], errors[0], 1e-15);
  EXPECT_NEAR(errors[0], std::sqrt(4 * (a * a + b * b) / 18), 1e-15);
}

// Far from the solution the energy model sets the coefficients: they lie on
// the simplex, so the potential stays within the iterates' hull, where DIIS
// extrapolates beyond it.  Densities and potentials of a two-level model,
// errors far above the model's threshold.
TEST(Diis, EnergyModelKeepsThePotentialWithinTheIterates) {
  const std::vector<double> S{1, 0, 0, 1}, zero{0, 0, 0, 0};
  const double c = std::cos(0.1), s = std::sin(0.1);
  const std::vector<std::vector<double>> rho{{1, 0, 0, 0, 1, 0, 0, 0}, {c * c, c * s, c * s, s * s, c * c, c * s, c * s, s * s}};
  const std::vector<std::vector<double>> gamma{{1, 5, 5, 3, 1, 5, 5, 3}, {1.2, 2.5, 2.5, 3.1, 1.2, 2.5, 2.5, 3.1}};
  std::vector<std::vector<double>> out(2, std::vector<double>(8));
  for (int model = 0; model < 2; ++model) {
    scf::Diis diis(2, 2, model == 1);
    for (int i = 0; i < 2; ++i)
      diis.push(CMat(S.data(), 2, 2), CMat(zero.data(), 2, 2), CMat(zero.data(), 2, 2), CMat(S.data(), 2, 2),
                CArr3(gamma[i].data(), 2, 2, 2), CArr3(rho[i].data(), 2, 2, 2));
    diis.extrapolate(Arr3(out[model].data(), 2, 2, 2));
  }
  bool outside = false;
  for (int e = 0; e < 8; ++e) {
    const double lo = std::min(gamma[0][e], gamma[1][e]), hi = std::max(gamma[0][e], gamma[1][e]);
    EXPECT_GE(out[1][e], lo - 1e-12) << e;
    EXPECT_LE(out[1][e], hi + 1e-12) << e;
    outside = outside || out[0][e] < lo - 1e-6 || out[0][e] > hi + 1e-6;
  }
  EXPECT_TRUE(outside) << "plain DIIS stays within the hull here: the case shows nothing";
}

// The simplex minimiser against a search over a fine grid of the simplex
// (k = 3): interior and edge minima, a vertex, an indefinite and an
// unsymmetric M.
TEST(SimplexMinimum, MatchesASearchOverTheSimplex) {
  struct Case {
    const char* what;
    std::vector<double> g, M;
  };
  const Case cases[] = {
      {"interior", {0.1, -0.2, 0.3}, {2, 0.5, 0, 0.5, 3, 0.2, 0, 0.2, 1}},
      {"edge", {0.0, 0.0, 2.0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"vertex", {-1.0, 0.5, 0.7}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"indefinite", {0.0, 0.1, 0.05}, {-1, 0.3, 0, 0.3, 2, 0, 0, 0, -0.5}},
      {"unsymmetric", {0.2, 0.1, 0.0}, {1, 2, 0, -1, 2, 0.5, 0.3, 0, 1}},
  };
  const auto f = [](const Case& t, const double* c) {
    double v = 0.0;
    for (int i = 0; i < 3; ++i) {
      v += t.g[i] * c[i];
      for (int j = 0; j < 3; ++j) v += 0.5 * c[i] * t.M[i + 3 * j] * c[j];
    }
    return v;
  };
  constexpr int kSteps = 400;
  for (const Case& t : cases) {
    const std::vector<double> c = scf::simplex_minimum(t.g, t.M);
    ASSERT_EQ(c.size(), 3u) << t.what;
    double sum = 0.0;
    for (double x : c) {
      EXPECT_GE(x, 0.0) << t.what;
      sum += x;
    }
    EXPECT_NEAR(sum, 1.0, 1e-14) << t.what;
    double best = 1e300;
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; i + j <= kSteps; ++j) {
        const double p[3] = {double(i) / kSteps, double(j) / kSteps, double(kSteps - i - j) / kSteps};
        best = std::min(best, f(t, p));
      }
    EXPECT_LE(f(t, c.data()), best + 1e-12) << t.what;
    EXPECT_GE(f(t, c.data()), best - 1e-4) << t.what;  // the grid's spacing
  }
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
