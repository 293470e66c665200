#include "scf/geometry_search.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scf/line_search.hpp"
#include "scf/views.hpp"

namespace scf {

using foundation::CMat;
using foundation::Mat;

StepChoice standard_step_rule(const FailureHistory& f, double h0) {
  const bool k3 = f[0], k2 = f[1], k1 = f[2], k = f[3];
  if (k2 && k1) return {k ? 40.0 * h0 : 10.0 * h0, k3 && k2 && k1 && k};
  if (k1 || k2) return {k ? 10.0 * h0 : h0, false};
  return {h0, false};
}

namespace {

// One line search along d from the accepted point (energy e_current), trial
// points p h while no fit succeeded.  Returns the search's end state b (1: a
// failure) and leaves the accepted point current.
class LineSearch {
 public:
  LineSearch(const SearchSettings& s, const SearchHooks& hooks, Mat xyz, CMat d, double h, int32_t iopt)
      : s_(s), hooks_(hooks), xyz_(xyz), d_(d), h_(h), iopt_(iopt), xsave_(3 * int64_t{s.natom}) {}

  int32_t run(double& e_current) {
    const double E0 = e_current;
    if (s_.maxpts <= 0) return 1;
    int32_t isrc = 1;
    int32_t ok = 0;
    double E1 = 0.0, E2 = 0.0, E4 = 0.0, E8 = 0.0;
    double step = h_;
    for (;;) {
      const double e_prev = e_current;
      hooks_.save();
      descent(s_.natom, d_, step, Mat(xsave_.data(), 3, s_.natom), xyz_);
      hooks_.resymmetrise(xyz_);
      const double E = hooks_.evaluate(iopt_, isrc);
      if (e_prev < E) {  // the energy rose: back to the point the step left
        std::copy(xsave_.begin(), xsave_.end(), xyz_.data());
        hooks_.restore();
        return isrc;
      }
      e_current = E;
      if (ok == 1) return isrc;
      QuadFit fit{};
      switch (isrc) {
        case 1:
          E1 = E;
          isrc = 2;
          if (s_.maxpts == 1) return isrc;
          step = h_;
          continue;
        case 2:
          E2 = E;
          fit = findquadmin3rd(s_.tol, h_, E0, E1, E2);
          break;
        case 4:
          E4 = E;
          fit = findquadmin5th(s_.tol, 2.0 * h_, E0, E2, E4);
          break;
        case 8:
          E8 = E;
          fit = findquadmin9th(s_.tol, 4.0 * h_, E0, E4, E8);
          break;
        case 16:
          fit = findquadmin17th(s_.tol, 8.0 * h_, E0, E8, E);
          break;
        default:
          ++isrc;
          if (isrc > s_.maxpts) return isrc;
          step = h_;
          continue;
      }
      // After the fit at point p = 2, 4, 8 or 16: the fitted step, unless p
      // was the last trial point or the minimum lies at or behind p.
      const int32_t p = isrc;
      ok = fit.ok;
      isrc = p + 1;
      if (s_.maxpts <= p || fit.step == 0.0) return isrc;
      step = fit.step;
    }
  }

 private:
  const SearchSettings& s_;
  const SearchHooks& hooks_;
  Mat xyz_;
  CMat d_;
  double h_;
  int32_t iopt_;
  std::vector<double> xsave_;
};

}  // namespace

int32_t geometry_search(const SearchSettings& s, const SearchHooks& hooks, Mat xyz, Mat grad) {
  std::fill_n(grad.data(), grad.size(), 0.0);
  // No direction without a gradient, and no move without a positive step.
  const int32_t nopt = hooks.gradient && s.h0 > 0.0 ? s.nopt : std::min(s.nopt, 1);
  if (nopt <= 0) return 0;
  const int64_t m = 3 * int64_t{s.natom};
  std::vector<double> d_(m, 0.0), gold_(m, 0.0);
  const Mat d(d_.data(), 3, s.natom), gold(gold_.data(), 3, s.natom);
  const int64_t period = std::max<int64_t>(3 * (int64_t{s.natom} - 1), 1);

  FailureHistory failed{};  // k-3, k-2, k-1, k
  double h = s.h0;
  double e_current = 0.0;
  // The count is tested before it is raised: nopt may be the largest int32_t.
  for (int32_t iopt = 1;; ++iopt) {
    int32_t b = 2;
    if (iopt == 1) {
      e_current = hooks.evaluate(1, 1);
    } else {
      b = LineSearch(s, hooks, xyz, as_const(d), h, iopt).run(e_current);
      if (hooks.search_done) hooks.search_done();
    }
    failed[3] = b == 1;
    if (hooks.gradient) {
      std::copy(grad.data(), grad.data() + m, gold_.begin());
      hooks.gradient(grad);
      if ((hooks.periodic_restart && iopt % period == 0) || (iopt > 1 && b == 1))
        steepestdescent(s.natom, as_const(grad), as_const(gold), d);
      else
        hooks.update(s.natom, as_const(grad), as_const(gold), d);
    }
    if (hooks.report) hooks.report(iopt);
    const StepChoice next = hooks.step_rule(failed, s.h0);
    // A gradient of exactly zero gives no direction that moves the atoms.
    const bool at_rest = hooks.gradient && std::all_of(grad.data(), grad.data() + m, [](double g) { return g == 0.0; });
    if (next.stop || at_rest || iopt == nopt) return iopt;
    h = next.h;
    failed = {failed[1], failed[2], failed[3], false};
  }
}

SearchEnd search_end(int32_t iterations, CMat grad) {
  double largest = 0.0;
  for (int64_t k = 0; k < grad.size(); ++k) largest = std::max(largest, std::fabs(grad.data()[k]));
  const int32_t steps = std::max(iterations - 1, 0);
  return {steps, largest, steps == 0 || largest <= kForceTolerance};
}

}  // namespace scf
