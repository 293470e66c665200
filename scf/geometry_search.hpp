// The conjugate-gradient geometry search of the optimisers: iterations of one
// line search each along a direction from the gradient, trial points at
// growing multiples of a base step h with parabola fits through three of
// their energies, the undo of a trial point whose energy rose, and the step
// rule that sets h from the failure history.
//
// The search owns only the sequencing.  What depends on the caller comes in
// as hooks: evaluating a point (integrals and SCF), saving and restoring the
// working set of a point, the gradient, the re-symmetriser applied after each
// step, the direction update and the step rule, and the report of an accepted
// point.  So the same search serves the per-geometry driver and the host
// optimisers.
//
// Iteration k (iopt = 1 .. nopt; a base step that is not positive cannot
// move the atoms, so such a search evaluates the start geometry only):
//  1. line search; at k = 1 only the start geometry is evaluated;
//  2. with a gradient: gold = grad, grad at the accepted point, then the
//     direction: steepest descent when this search was rejected at its first
//     trial point or, with the periodic restart, when k is a multiple of the
//     period 3(natom-1) (1 when that is not positive), else the update rule;
//  3. report(k) for the accepted point;
//  4. the step rule gives the next base step or ends the search; a gradient
//     of exactly zero also ends it (no direction moves the atoms).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "foundation/array_view.hpp"
#include "foundation/units.hpp"

namespace scf {

// Failure history of the last four searches, oldest first: entry 3 is the
// search just ended (k), entry 0 the one three before it (k-3).  A failure is
// a search rejected at its first trial point or with no trial point.
using FailureHistory = std::array<bool, 4>;

struct StepChoice {
  double h;   // base step of the next search
  bool stop;  // the search ends here
};

// Pure function of the history and the base step h0.
using StepRule = std::function<StepChoice(const FailureHistory&, double h0)>;

// The rule of the per-geometry driver: after two failures in a row the next
// step is 40 h0 when the current search failed too, else 10 h0, and four in a
// row end the search; after a failure one or two searches back, 10 h0 when
// the current search failed, else h0; otherwise h0.
StepChoice standard_step_rule(const FailureHistory& f, double h0);

// d from g and gold (3,natom), d updated in place (polakribiere and kin).
using DirectionRule = std::function<void(int32_t natom, foundation::CMat g, foundation::CMat gold, foundation::Mat d)>;

struct SearchHooks {
  // Integrals and SCF at the current geometry; returns Emol [eV].  iopt and
  // isrc label the point (the SCF log prints them).
  std::function<double(int32_t iopt, int32_t isrc)> evaluate;
  // Copy the working set of the current point aside / back.
  std::function<void()> save, restore;
  // grad (3,natom) at the current point [eV/angstrom]; empty: no gradient, the
  // search stops after the start geometry.
  std::function<void(foundation::Mat grad)> gradient;
  // Applied to every new trial geometry (recentring, symmetrising).
  std::function<void(foundation::Mat xyz)> resymmetrise;
  // Called once per iteration for the accepted point.
  std::function<void(int32_t iopt)> report;
  // Called at the end of every search after the first (progress line).
  std::function<void()> search_done;
  DirectionRule update;
  // Steepest descent every 3(natom-1) iterations whatever the update rule.
  bool periodic_restart = true;
  StepRule step_rule = standard_step_rule;
};

struct SearchSettings {
  int32_t natom;
  int32_t nopt;    // iterations, the start geometry included
  int32_t maxpts;  // largest number of trial points of one search
  double h0;       // base step [angstrom^2/eV]
  double tol;      // smallest curvature a parabola fit accepts [eV]
};

// Runs the iterations on xyz (3,natom), in/out; grad (3,natom) out, zeroed
// first.  Returns the number of iterations done.
int32_t geometry_search(const SearchSettings& s, const SearchHooks& hooks, foundation::Mat xyz,
                        foundation::Mat grad);

// The largest force component of a converged optimisation: 4.5e-4
// hartree/bohr, in eV/angstrom (0.023 eV/angstrom).
inline constexpr double kForceTolerance = 4.5e-4 * foundation::kHartree / foundation::kBohr;

// How an optimisation ended.  It converged when it took no step (one
// geometry) or when the largest force component of its last point is within
// kForceTolerance.  A search that the step rule ended with larger forces (its
// line searches no longer lowered the energy) has not converged: its last
// point is no minimum.
struct SearchEnd {
  int32_t steps;         // line searches after the start geometry
  double largest_force;  // largest |component| of the last gradient [eV/angstrom]
  bool converged;
};
// iterations: geometry_search's count; grad (3,natom): the gradient of the
// last point.
SearchEnd search_end(int32_t iterations, foundation::CMat grad);

}  // namespace scf
