// The geometry search on model energy surfaces, where every point is known in
// closed form: a parabola reached by one fit, a fitted point that rises and is
// undone, a linear slope walked to the
// last trial point, a surface where every first step rises (rejections, the
// step rule and the early end), a two-atom well where the accepted energies
// must fall, the periodic steepest-descent restart, the step rule's table,
// the largest step count, a zero gradient and a base step that cannot move
// the atoms, and the judgment of how a search ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "scf/geometry_search.hpp"
#include "scf/line_search.hpp"

namespace {

using foundation::CMat;
using foundation::Mat;

// A model surface E(x) with its gradient, on natom atoms, and a record of
// what the search did with it.  The "working set" is the energy of the last
// evaluated point, saved and restored like the SCF state.
struct Model {
  int32_t natom;
  std::function<double(const std::vector<double>&)> energy;
  std::function<std::vector<double>(const std::vector<double>&)> gradient;
  std::vector<double> x;
  double working = 0.0, saved = 0.0;
  int evaluations = 0;
  std::vector<int32_t> reported;
  std::vector<double> reported_energy;

  Model(int32_t n, std::function<double(const std::vector<double>&)> e,
        std::function<std::vector<double>(const std::vector<double>&)> g, std::vector<double> start)
      : natom(n), energy(std::move(e)), gradient(std::move(g)), x(std::move(start)) {}

  scf::SearchHooks hooks() {
    scf::SearchHooks h;
    h.evaluate = [this](int32_t, int32_t) {
      ++evaluations;
      return working = energy(x);
    };
    h.save = [this] { saved = working; };
    h.restore = [this] { working = saved; };
    h.gradient = [this](Mat g) {
      const std::vector<double> v = gradient(x);
      std::copy(v.begin(), v.end(), g.data());
    };
    h.resymmetrise = [](Mat) {};
    h.report = [this](int32_t iopt) {
      reported.push_back(iopt);
      reported_energy.push_back(working);
    };
    h.update = scf::polakribiere;
    return h;
  }

  int32_t run(int32_t nopt, int32_t maxpts, double h0, double tol = 1.0e-9) {
    std::vector<double> g(3 * natom);
    scf::SearchHooks h = hooks();
    return scf::geometry_search({natom, nopt, maxpts, h0, tol}, h, Mat(x.data(), 3, natom), Mat(g.data(), 3, natom));
  }
};

// E = 2 (x1 - 1)^2 on one atom: the first search (steepest descent) meets
// the exact minimum by its parabola fit through 0, h and 2h.
TEST(GeometrySearch, ParabolaFitReachesTheMinimum) {
  Model m(1, [](const std::vector<double>& x) { return 2.0 * (x[0] - 1.0) * (x[0] - 1.0); },
          [](const std::vector<double>& x) { return std::vector<double>{4.0 * (x[0] - 1.0), 0.0, 0.0}; },
          {0.0, 0.0, 0.0});
  EXPECT_EQ(m.run(2, 50, 0.05), 2);
  // d = -g = 4: points 0.2 and 0.4 (E 1.28, 0.72), fit to x = 1.
  EXPECT_NEAR(m.x[0], 1.0, 1.0e-12);
  EXPECT_EQ(m.evaluations, 1 + 3);
  EXPECT_EQ(m.reported, (std::vector<int32_t>{1, 2}));
}

// E = (x1 - 1)^2 + 50 max(0, x1 - 0.5)^3: the parabola through 0, 0.2 and
// 0.4 sends the fitted step to x1 = 1, where the energy has risen; that
// point is undone and the search keeps the one at 0.4, with its energy.
TEST(GeometrySearch, RisingFittedPointIsUndone) {
  const auto f = [](const std::vector<double>& x) {
    const double over = std::max(0.0, x[0] - 0.5);
    return (x[0] - 1.0) * (x[0] - 1.0) + 50.0 * over * over * over;
  };
  Model m(1, f,
          [](const std::vector<double>& x) {
            const double over = std::max(0.0, x[0] - 0.5);
            return std::vector<double>{2.0 * (x[0] - 1.0) + 150.0 * over * over, 0.0, 0.0};
          },
          {0.0, 0.0, 0.0});
  m.run(2, 50, 0.1);
  EXPECT_NEAR(m.x[0], 0.4, 1.0e-15);
  EXPECT_EQ(m.evaluations, 1 + 3);
  EXPECT_EQ(m.reported_energy.back(), f(m.x));
}

// E = -x1: no curvature, so no fit succeeds and the search walks in steps
// of h to its last trial point and keeps it.
TEST(GeometrySearch, LinearSlopeWalksToTheLastTrialPoint) {
  Model m(1, [](const std::vector<double>& x) { return -x[0]; },
          [](const std::vector<double>&) { return std::vector<double>{-1.0, 0.0, 0.0}; }, {0.0, 0.0, 0.0});
  m.run(2, 7, 0.1);
  EXPECT_NEAR(m.x[0], 0.7, 1.0e-12);
  EXPECT_EQ(m.evaluations, 1 + 7);
}

// E = |x|^2 with an enormous base step: every first trial point rises and
// is undone, the step grows by the rule, and the fourth failure in a row ends
// the search after iteration 5, at the start geometry, bit for bit.
TEST(GeometrySearch, FirstPointRejectionsEndTheSearchEarly) {
  const std::vector<double> start{0.3, -0.2, 0.1};
  Model m(1,
          [](const std::vector<double>& x) { return x[0] * x[0] + x[1] * x[1] + x[2] * x[2]; },
          [](const std::vector<double>& x) { return std::vector<double>{2 * x[0], 2 * x[1], 2 * x[2]}; },
          start);
  EXPECT_EQ(m.run(10, 50, 1.0e3), 5);
  EXPECT_EQ(m.x, start);
  EXPECT_EQ(m.evaluations, 1 + 4);
  EXPECT_EQ(m.reported, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  for (double e : m.reported_energy) EXPECT_EQ(e, m.reported_energy[0]);
}

// Two atoms in an anisotropic well: conjugate directions with restarts, the
// energies of the accepted points never rise, one report per iteration, and
// the geometry ends near the minimum.
TEST(GeometrySearch, AcceptedEnergiesNeverRise) {
  const double k[6] = {1.0, 3.0, 0.5, 2.0, 0.7, 4.0};
  Model m(2,
          [&](const std::vector<double>& x) {
            double e = 0.0;
            for (int i = 0; i < 6; ++i) e += 0.5 * k[i] * (x[i] - 0.1 * i) * (x[i] - 0.1 * i);
            return e + 0.3 * x[0] * x[4];
          },
          [&](const std::vector<double>& x) {
            std::vector<double> g(6);
            for (int i = 0; i < 6; ++i) g[i] = k[i] * (x[i] - 0.1 * i);
            g[0] += 0.3 * x[4];
            g[4] += 0.3 * x[0];
            return g;
          },
          {0.5, -0.4, 0.9, 0.0, 1.2, -0.3});
  EXPECT_EQ(m.run(25, 50, 0.02), 25);
  ASSERT_EQ(m.reported.size(), 25u);
  for (size_t i = 0; i < m.reported.size(); ++i) EXPECT_EQ(m.reported[i], static_cast<int32_t>(i + 1));
  for (size_t i = 1; i < m.reported_energy.size(); ++i) EXPECT_LE(m.reported_energy[i], m.reported_energy[i - 1]);
  const std::vector<double> g = m.gradient(m.x);
  for (double c : g) EXPECT_LT(std::fabs(c), 1.0e-4);
}

// The update rule is skipped for steepest descent at every 3(natom - 1)-th
// iteration with the periodic restart, and never without it (no search of
// this well is rejected at its first point).
TEST(GeometrySearch, PeriodicRestartOnlyWhenAsked) {
  for (bool periodic : {true, false}) {
    Model m(2,
            [](const std::vector<double>& x) {
              double e = 0.0;
              for (int i = 0; i < 6; ++i) e += (i + 1) * x[i] * x[i];
              return e;
            },
            [](const std::vector<double>& x) {
              std::vector<double> g(6);
              for (int i = 0; i < 6; ++i) g[i] = 2.0 * (i + 1) * x[i];
              return g;
            },
            {0.5, -0.4, 0.9, 0.1, 1.2, -0.3});
    std::vector<int32_t> updated;  // iterations whose direction came from the update rule
    scf::SearchHooks h = m.hooks();
    h.update = [&](int32_t n, CMat g, CMat gold, Mat d) {
      updated.push_back(static_cast<int32_t>(m.reported.size()) + 1);
      scf::polakribiere(n, g, gold, d);
    };
    h.periodic_restart = periodic;
    std::vector<double> g(6);
    scf::geometry_search({2, 7, 50, 0.01, 1e-9}, h, Mat(m.x.data(), 3, 2), Mat(g.data(), 3, 2));
    const std::vector<int32_t> want =
        periodic ? std::vector<int32_t>{1, 2, 4, 5, 7} : std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(updated, want);
  }
}

// Without a gradient there is no direction: the start geometry only.
TEST(GeometrySearch, NoGradientEvaluatesTheStartOnly) {
  Model m(1, [](const std::vector<double>& x) { return x[0]; }, {}, {0.0, 0.0, 0.0});
  std::vector<double> g(3);
  scf::SearchHooks h = m.hooks();
  h.gradient = nullptr;
  EXPECT_EQ(scf::geometry_search({1, 5, 50, 0.1, 1e-9}, h, Mat(m.x.data(), 3, 1), Mat(g.data(), 3, 1)), 1);
  EXPECT_EQ(m.evaluations, 1);
}

// The largest int32_t step count runs until the step rule ends the search or
// the gradient is exactly zero (no direction moves the atoms); a base step of
// zero or below cannot move them either: the start only.
TEST(GeometrySearch, StepCountAndBaseStepEdges) {
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t nopt;
    double h0;
    std::vector<double> start;
    int32_t iterations, evaluations;
  };
  const Case cases[] = {
      {kLargest, 1.0e3, {0.3, -0.2, 0.1}, 5, 1 + 4},
      {kLargest, 0.1, {0.0, 0.0, 0.0}, 1, 1},
      {kLargest, 0.0, {0.3, -0.2, 0.1}, 1, 1},
      {10, -0.1, {0.3, -0.2, 0.1}, 1, 1},
  };
  for (const Case& c : cases) {
    Model m(1,
            [](const std::vector<double>& x) { return x[0] * x[0] + x[1] * x[1] + x[2] * x[2]; },
            [](const std::vector<double>& x) { return std::vector<double>{2 * x[0], 2 * x[1], 2 * x[2]}; },
            c.start);
    EXPECT_EQ(m.run(c.nopt, 50, c.h0), c.iterations) << c.nopt << " " << c.h0;
    EXPECT_EQ(m.evaluations, c.evaluations) << c.nopt << " " << c.h0;
    EXPECT_EQ(m.x, c.start);
  }
}

// Converged: no step taken, or the largest force component within the
// tolerance (boundary included), however the search ended; the largest force
// is the largest magnitude of any component, of either sign.
TEST(GeometrySearch, EndJudgment) {
  const double tol = scf::kForceTolerance;
  struct Case {
    int32_t iterations;
    std::vector<double> grad;  // (3,2)
    int32_t steps;
    double largest;
    bool converged;
  };
  const Case cases[] = {
      {1, {0, 0, 1.0, 0, 0, -1.0}, 0, 1.0, true},
      {8, {0, 0, 1.0, 0, 0, -1.0}, 7, 1.0, false},  // stalled far from a minimum
      {31, {0, 0, 1.0, 0, -2.5, -1.0}, 30, 2.5, false},
      {31, {0.01, 0, 0, 0, 0, -tol}, 30, tol, true},
      {31, {0.01, 0, 0, 0, 0, -1.0001 * tol}, 30, 1.0001 * tol, false},
      {std::numeric_limits<int32_t>::max(), {0, 0, 0, 0, 0, 0}, std::numeric_limits<int32_t>::max() - 1, 0.0,
       true},
  };
  for (const Case& c : cases) {
    const scf::SearchEnd e = scf::search_end(c.iterations, CMat(c.grad.data(), 3, 2));
    EXPECT_EQ(e.steps, c.steps) << c.iterations;
    EXPECT_EQ(e.largest_force, c.largest) << c.iterations;
    EXPECT_EQ(e.converged, c.converged) << c.iterations;
  }
  // 4.5e-4 hartree/bohr.
  EXPECT_NEAR(tol, 0.0231399, 1.0e-7);
}

TEST(GeometrySearch, StepRuleTable) {
  struct Case {
    scf::FailureHistory f;  // k-3, k-2, k-1, k
    double factor;
    bool stop;
  };
  const Case cases[] = {
      {{false, false, false, false}, 1.0, false}, {{false, false, false, true}, 1.0, false},
      {{false, false, true, false}, 1.0, false},  {{false, false, true, true}, 10.0, false},
      {{false, true, false, false}, 1.0, false},  {{false, true, false, true}, 10.0, false},
      {{false, true, true, false}, 10.0, false},  {{false, true, true, true}, 40.0, false},
      {{true, true, true, false}, 10.0, false},   {{true, true, true, true}, 40.0, true},
      {{true, false, false, true}, 1.0, false},
  };
  for (const Case& c : cases) {
    const scf::StepChoice s = scf::standard_step_rule(c.f, 0.002);
    EXPECT_EQ(s.h, c.factor * 0.002) << c.f[0] << c.f[1] << c.f[2] << c.f[3];
    EXPECT_EQ(s.stop, c.stop);
  }
}

}  // namespace
