// Line-search arithmetic: the parabola fits on known parabolas and their
// failure steps, the step with its saved copy, and the direction updates
// against their defining sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scf/line_search.hpp"
#include "scf/scf.h"

namespace {

using foundation::CMat;
using foundation::Mat;

using Fit = scf::QuadFit (*)(double, double, double, double, double);
struct FitCase {
  Fit fit;
  double fallback;  // step of a failed fit, in units of c
};
// From the first row to the last the fallback halves, so with c = 8 the four failed steps are 8,
// 4, 2 and 1.
const FitCase kFits[] = {{scf::findquadmin3rd, 1.0},
                         {scf::findquadmin5th, 0.5},
                         {scf::findquadmin9th, 0.25},
                         {scf::findquadmin17th, 0.125}};

using Update = void (*)(int32_t, CMat, CMat, Mat);

// Two atoms, vectors (3,2).
const std::vector<double> kG = {0.3, -1.2, 0.5, 0.8, 0.1, -0.4};
// kG stands for the current gradient and kGold for the previous one; with kD as the old direction
// they are shared by the direction tests, which pass copies where an update writes.
const std::vector<double> kGold = {0.7, -0.2, 0.9, -0.1, 0.6, 0.2};
const std::vector<double> kD = {-0.5, 1.1, -0.3, 0.2, -0.9, 0.4};

double dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0.0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

std::vector<double> difference(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r(a.size());
  for (size_t i = 0; i < a.size(); ++i) r[i] = a[i] - b[i];
  return r;
}

// The update overwrites the direction in place. Taking d by value lets each case start from the
// same old direction, and the atom count follows from the length, 6 / 3 = 2.
std::vector<double> updated(Update f, const std::vector<double>& g, const std::vector<double>& gold,
                            std::vector<double> d) {
  const int32_t n = static_cast<int32_t>(g.size() / 3);
  f(n, CMat(g.data(), 3, n), CMat(gold.data(), 3, n), Mat(d.data(), 3, n));
  return d;
}

// The expected direction is built from kG itself, so d must come from an update that was given kG
// as its current gradient.
void expect_direction(const std::vector<double>& d, double beta, const std::vector<double>& dold, const char* what) {
  for (size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], -kG[i] + beta * dold[i], 1e-15) << what << " " << i;
}

}  // namespace

TEST(ParabolaFit, MinimumAheadOfTheLastPoint) {
  // (x - 3)^2 at 0, 1, 2: the minimum lies one step beyond the last point.
  for (const FitCase& f : kFits) {
    // The second difference is 9 - 2*4 + 1 = 2, which puts the minimum (9 - 1) / (2*2) = 2
    // spacings past the middle point, at x = 3. The step counts from the last point, x = 2, hence
    // 1.
    const scf::QuadFit r = f.fit(1e-9, 1.0, 9.0, 4.0, 1.0);
    EXPECT_EQ(r.ok, 1);
    EXPECT_DOUBLE_EQ(r.step, 1.0);
  }
  // Scaled spacing: (x - 7)^2 at 0, 2, 4 gives the step 3.
  const scf::QuadFit r = scf::findquadmin5th(1e-9, 2.0, 49.0, 25.0, 9.0);
  // Here the second difference is 49 - 50 + 9 = 8, and 2 * (49 - 9) / 16 = 5 past the middle point
  // x = 2 gives 7, which is 3 beyond the last point x = 4.
  EXPECT_EQ(r.ok, 1);
  EXPECT_DOUBLE_EQ(r.step, 3.0);
}

TEST(ParabolaFit, NeverStepsBackwards) {
  // The vertex lies 0.5 behind the last point. The step is cut to 0, yet ok stays 1, so a caller
  // can tell this from a failed fit.
  const scf::QuadFit r = scf::findquadmin3rd(1e-9, 1.0, 3.0, 1.0, 1.0);  // minimum at 1.5
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.step, 0.0);
}

TEST(ParabolaFit, FailedFitsProposeOneBaseStep) {
  for (const FitCase& f : kFits) {
    // Curvature 4 not above tol 4; a linear profile (curvature 0, tol 0); a NaN energy.
    struct Profile {
      double tol, E0, E1, E2;
    };
    // The curvature of 4 is twice the second difference 3 - 2*1 + 1 = 2, and equality with tol
    // already counts as failure. Comparisons with NaN are false, so the third profile checks that
    // such an energy still yields a finite fallback step.
    for (const Profile& e : {Profile{4.0, 3.0, 1.0, 1.0}, Profile{0.0, 3.0, 2.0, 1.0}, Profile{1e-9, 3.0, NAN, 1.0}}) {
      const scf::QuadFit r = f.fit(e.tol, 8.0, e.E0, e.E1, e.E2);
      EXPECT_EQ(r.ok, 0);
      EXPECT_EQ(r.step, 8.0 * f.fallback);
    }
  }
}

TEST(LineSearchStep, SavesThenMoves) {
  // The NaN fill makes an entry that was not saved fail the comparison, since NaN equals nothing.
  std::vector<double> x = {1.0, 2.0, 3.0, -1.0, 0.5, 0.0}, xsave(6, NAN);
  const std::vector<double> x0 = x;
  scf::descent(2, CMat(kD.data(), 3, 2), 0.25, Mat(xsave.data(), 3, 2), Mat(x.data(), 3, 2));
  EXPECT_EQ(xsave, x0);
  // Exact equality holds because scaling by 0.25 is exact in binary, which leaves one rounding, in
  // the addition.
  for (size_t i = 0; i < x.size(); ++i) EXPECT_EQ(x[i], x0[i] + 0.25 * kD[i]);
}

TEST(SearchDirections, UpdatesFollowTheirSums) {
  const std::vector<double> dg = difference(kG, kGold);
  struct Case {
    Update f;
    double beta;
    const char* name;
  };
  // With these vectors pr = 1.79 / 1.75, about 1.02, so both Polak-Ribiere variants expect the
  // same direction here; their difference shows in the next test.
  const double pr = dot(kG, dg) / dot(kGold, kGold);
  const Case cases[] = {{scf::steepestdescent, 0.0, "steepest"},
                        {scf::polakribiere, pr, "PR"},
                        {scf::polakribiere_wreset, std::max(pr, 0.0), "PR reset"},
                        {scf::hestenesstiefel, dot(kG, dg) / dot(kD, dg), "HS"},
                        {scf::daiyuan, dot(kG, kG) / dot(kD, dg), "DY"},
                        {scf::fletcherreeves, dot(kG, kG) / dot(kGold, kGold), "FR"}};
  for (const Case& c : cases) expect_direction(updated(c.f, kG, kGold, kD), c.beta, kD, c.name);
}

TEST(SearchDirections, RestartsAndResets) {
  // Equal gradients: beta = 0.  Zero previous gradient (first iteration): d = -g.
  expect_direction(updated(scf::polakribiere, kG, kG, kD), 0.0, kD, "g = gold");
  // A zero previous gradient makes the denominator gold.gold vanish, and an unguarded quotient
  // would spread infinities or NaN into d.
  const std::vector<double> zero(6, 0.0);
  expect_direction(updated(scf::polakribiere, kG, zero, kD), 0.0, kD, "PR gold = 0");
  expect_direction(updated(scf::fletcherreeves, kG, zero, kD), 0.0, kD, "FR gold = 0");
  // A negative Polak-Ribiere beta is kept by the plain update and reset to 0
  // by the variant.
  const std::vector<double> gold = {0.6, -2.4, 1.0, 1.6, 0.2, -0.8};  // 2 g: N = -g.g < 0
  // With gold = 2 g the numerator is g.(g - 2g) = -g.g and the denominator 4 g.g, so beta = -0.25.
  const double beta = -dot(kG, kG) / dot(gold, gold);
  std::vector<double> dg = difference(kG, gold);
  ASSERT_LT(dot(kG, dg), 0.0);
  expect_direction(updated(scf::polakribiere, kG, gold, kD), beta, kD, "PR negative");
  expect_direction(updated(scf::polakribiere_wreset, kG, gold, kD), 0.0, kD, "PR reset negative");
  // d.(g - gold) = 0 restarts Hestenes-Stiefel and Dai-Yuan.
  const std::vector<double> orthogonal = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  // The old direction is the zero vector, so -g is expected; an unguarded division would give
  // infinity times 0, a NaN that fails the check.
  expect_direction(updated(scf::hestenesstiefel, kG, kGold, orthogonal), 0.0, orthogonal, "HS D = 0");
  expect_direction(updated(scf::daiyuan, kG, kGold, orthogonal), 0.0, orthogonal, "DY D = 0");
}

TEST(SearchDirections, EmptyMoleculeTouchesNothing) {
  double sentinel[3] = {7.0, 8.0, 9.0}, save[3] = {1.0, 2.0, 3.0};
  // The C interface takes scalars by address too. With a count of zero the same buffer can serve
  // as direction and position.
  const int32_t zero = 0;
  const double s = 1.0;
  ::descent(&zero, sentinel, &s, save, sentinel);
  ::polakribiere(&zero, sentinel, sentinel, save);
  EXPECT_EQ(sentinel[0], 7.0);
  EXPECT_EQ(save[2], 3.0);
}

TEST(SearchDirections, CInterfaceMatches) {
  const int32_t n = 2;
  std::vector<double> d = kD;
  ::daiyuan(&n, kG.data(), kGold.data(), d.data());
  EXPECT_EQ(d, updated(scf::daiyuan, kG, kGold, kD));
  const double tol = 1e-9, c = 1.0, E0 = 9.0, E1 = 4.0, E2 = 1.0;
  // NaN and -1 are not results of a successful fit, so outputs left unwritten would be noticed.
  double step = NAN;
  int32_t ok = -1;
  ::findquadmin9th(&tol, &c, &E0, &E1, &E2, &step, &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_DOUBLE_EQ(step, 1.0);
}
