// optimize_mole: the geometry search around the evaluation of one point.  The
// search itself is geometry_search and the saved and restored points are
// those of search_points.hpp; this file supplies the rest of its hooks: the
// Hartree-Fock or Kohn-Sham gradient of the whole molecule, recentring of
// every trial geometry, and the optimisation blocks of each accepted point
// (the result file, or for more than 20 atoms the step file named after it),
// and the judgment of how the search ended.
#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/reference_geometries.hpp"
#include "foundation/stop.hpp"
#include "foundation/timestamp.hpp"
#include "gradient/hf_gradient.hpp"
#include "gradient/ks_gradient.hpp"
#include "output/formatter.hpp"
#include "output/optimisation_blocks.hpp"
#include "scf/geometry_search.hpp"
#include "scf/line_search.hpp"
#include "scf/optimize_point.hpp"
#include "scf/search_points.hpp"
#include "scf/views.hpp"

namespace scf {
namespace {

constexpr int32_t kStepFileAtoms = 20;  // more atoms: the blocks go to the step file

// The result file name with its last three characters (trailing blanks
// ignored) replaced by "opt".
std::string step_file_name(std::string_view result) {
  while (!result.empty() && result.back() == ' ') result.remove_suffix(1);
  if (result.size() < 3)
    foundation::stop_with(" The result file name needs at least three characters to name the optimisation step file:",
                          std::string(result));
  return std::string(result.substr(0, result.size() - 3)) + "opt";
}

// grad (3,natom): the Hartree-Fock gradient of every atom at the current
// point; the two-electron part of all atoms in one pass.
void hartree_fock_gradient(const OptimizeSetup& in, const OptimizeState& out, const detail::SearchPoints& points,
                           foundation::Mat grad) {
  const detail::PairLists p = detail::make_pair_lists(in, as_const(out.shpairflag));
  gradient::grademol_hf_all(points.hf_input(p), grad);
  foundation::timestamp("Hartree-Fock gradient ok.");
}

// grad (3,natom): the Kohn-Sham gradient of every atom at the current point
// from the grid, baslist and srho that point's SCF left.
void kohn_sham_gradient(const OptimizeSetup& in, const OptimizeState& out, const detail::SearchPoints& points,
                        foundation::Mat grad) {
  const detail::PairLists p = detail::make_pair_lists(in, as_const(out.shpairflag));
  gradient::grademol_ks_all(points.ks_input(p), grad);
  foundation::timestamp("Kohn-Sham gradient ok.");
}

}  // namespace

SearchEnd optimize_mole(const OptimizeSetup& in, const OptimizeState& out) {
  std::fill_n(out.grad.data(), out.grad.size(), 0.0);
  const bool functional = !hartree_fock_family(in.theory);
  const bool with_gradient = detail::gradient_job(in.job);
  // Without a gradient there is no search direction: the start geometry only.
  const int32_t nopt = with_gradient ? in.nopt : std::min(in.nopt, 1);
  const bool step_file = nopt > 1 && in.natom > kStepFileAtoms;
  const std::string blocks = step_file ? step_file_name(in.resultfile) : std::string(in.resultfile);
  if (step_file) output::TextFile(blocks, output::FileStart::truncate);  // emptied, then appended to

  // A functional keeps the basis functions on the grid of the accepted point:
  // the Kohn-Sham gradient reads them after the search has moved on or come back.
  detail::SearchPoints points(in, out, detail::PointDrivers::mole, functional && !in.job.equals("dryrun"));
  SearchHooks hooks;
  points.attach(hooks);
  if (with_gradient && functional)
    hooks.gradient = [&](foundation::Mat grad) { kohn_sham_gradient(in, out, points, grad); };
  else if (with_gradient)
    hooks.gradient = [&](foundation::Mat grad) { hartree_fock_gradient(in, out, points, grad); };
  hooks.resymmetrise = [&](foundation::Mat xyz) { foundation::reputmol(in.Zatom, xyz); };
  hooks.update = polakribiere;
  hooks.report = [&](int32_t iopt) {
    if (nopt <= 1) return;
    output::write_posi(in.natom, out.xyz.data(), iopt, blocks);
    if (step_file)
      output::write_grad_wmax(in.natom, out.grad.data(), blocks);
    else
      output::write_grad(in.natom, out.grad.data(), blocks);
    output::write_emol(out.etot, out.enuc, blocks);
  };
  const int32_t iterations =
      geometry_search({in.natom, nopt, in.maxpts, in.optstep, in.curvtol}, hooks, out.xyz, out.grad);
  return search_end(iterations, as_const(out.grad));
}

bool hartree_fock_family(CField theory) {
  return theory.equals("HF") || theory.equals("MP2") || theory.equals("RPA") || theory.equals("TDA");
}

}  // namespace scf
