/*
 * Runs geometry_search for a molecule of a named type by filling its hooks. SearchPoints supplies
 * the evaluation of a point, while the gradient, the symmetrising by type and the result blocks
 * are added here. The two entry points share host_search and differ only in the direction rule and
 * the step rule; xyz and grad are updated in the caller's arrays.
 */
#include "scf/host_optimizers.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "foundation/resymmetrize.hpp"
#include "foundation/timestamp.hpp"
#include "gradient/whole_molecule_gradient.hpp"
#include "output/optimisation_blocks.hpp"
#include "scf/line_search.hpp"
#include "scf/optimize_point.hpp"
#include "scf/search_points.hpp"
#include "scf/views.hpp"

namespace scf {
namespace {

// Next base step of optimize_steepest, as a multiple of h0, and whether the
// run ends, indexed by 4 F(k-2) + 2 F(k-1) + F(k).
struct StepEntry {
  double factor;
  bool stop;
};
constexpr std::array<StepEntry, 8> kSteepestSteps{{
    {1.0, false}, {10.0, false}, {1.0, false}, {40.0, false},  // F(k-2) no
    {1.0, false}, {10.0, false}, {1.0, false}, {40.0, true},   // F(k-2) yes
}};

// grad (3,natom): the gradient of the whole molecule at the current point,
// by the symmetry of its type.
void whole_molecule_gradient(const OptimizeSetup& in, const OptimizeState& out, CField molname,
                             const detail::SearchPoints& points, foundation::Mat grad) {
  // The pair lists are built anew at each call, from the flags as they stand at the point whose
  // gradient is wanted.
  const detail::PairLists p = detail::make_pair_lists(in, as_const(out.shpairflag));
  if (hartree_fock_family(in.theory)) {
    gradient::grademol_hf(molname, points.hf_input(p), grad);
    foundation::timestamp("Hartree-Fock gradient ok.");
  } else {
    gradient::grademol_ks(molname, points.ks_input(p), grad);
    foundation::timestamp("Kohn-Sham gradient ok.");
  }
}

void host_search(const OptimizeSetup& in, CField molname, bool with_gradient, const OptimizeState& out,
                 DirectionRule update, StepRule step_rule) {
  const bool functional = !hartree_fock_family(in.theory);
  // Without a gradient there is no search direction: the start geometry only.
  const int32_t nopt = with_gradient ? in.nopt : std::min(in.nopt, 1);

  // The hooks refer to points and to other locals of this function by reference, so they are valid
  // only until it returns; geometry_search finishes before that.
  detail::SearchPoints points(in, out, detail::PointDrivers::plain, functional);
  SearchHooks hooks;
  points.attach(hooks);
  if (with_gradient)
    hooks.gradient = [&](foundation::Mat grad) { whole_molecule_gradient(in, out, molname, points, grad); };
  hooks.resymmetrise = [&](foundation::Mat xyz) { foundation::reput(molname.view(), in.Zatom, xyz); };
  hooks.update = std::move(update);
  // With the periodic restart off, polakribiere gives way to steepest descent only after a search
  // that ended in failure. For optimize_steepest both branches give the same direction.
  hooks.periodic_restart = false;
  hooks.step_rule = std::move(step_rule);
  hooks.report = [&](int32_t iopt) {
    // A run limited to the start geometry writes no position, gradient or energy blocks.
    if (nopt <= 1) return;
    output::write_posi(in.natom, out.xyz.data(), iopt, in.resultfile);
    output::write_grad(in.natom, out.grad.data(), in.resultfile);
    output::write_emol(out.etot, out.enuc, in.resultfile);
  };
  geometry_search({in.natom, nopt, in.maxpts, in.optstep, in.curvtol}, hooks, out.xyz, out.grad);
}

}  // namespace

// The oldest entry, f[0], is not read. Failures at k-1 and k but not at k-2 give index 2 + 1 = 3,
// so 40 h0 and another search; a failure at k-2 as well gives index 7, which stops.
StepChoice steepest_step_rule(const FailureHistory& f, double h0) {
  const StepEntry e = kSteepestSteps[4 * f[1] + 2 * f[2] + f[3]];
  return {e.factor * h0, e.stop};
}

void optimize(const OptimizeSetup& in, CField molname, bool with_gradient, const OptimizeState& out) {
  host_search(in, molname, with_gradient, out, polakribiere, standard_step_rule);
}

void optimize_steepest(const OptimizeSetup& in, CField molname, bool with_gradient, const OptimizeState& out) {
  host_search(in, molname, with_gradient, out, steepestdescent, steepest_step_rule);
}

}  // namespace scf
