// The geometry optimisers a host calls for a molecule of a named type.  They
// run the search of optimize_mole (geometry_search.hpp) over the plain SCF
// drivers and starts: no restart file, no step file, two-electron integrals
// and, for a functional, the grid and the Kohn-Sham SCF at every point.
// Every trial geometry is rebuilt by reput from the type name (a name reput
// does not know stops the run at the first step), and with the gradient the
// whole molecule's gradient comes from grademol_hf or grademol_ks, which use
// the type's symmetry.  For nopt > 1 each accepted point appends its
// position, gradient and energy blocks to the result file.
//
// optimize: Polak-Ribiere directions, steepest descent only after a search
// rejected at its first trial point (no periodic restart), and the step rule
// of optimize_mole (four such searches in a row end the run).
// optimize_steepest: steepest descent always, and its own step rule (three
// such searches in a row end the run).
// Without the gradient there is no direction: the start geometry only,
// whatever nopt.
#pragma once

#include "foundation/fixed_text.hpp"
#include "scf/geometry_search.hpp"
#include "scf/optimize_mole.hpp"

namespace scf {

// The step rule of optimize_steepest, from the failures of the last three
// searches: the current one failed after a failure, 40 h0 (a third failure in
// a row ends the run); it failed alone, 10 h0; otherwise h0.
StepChoice steepest_step_rule(const FailureHistory& f, double h0);

// `in` as optimize_mole reads it, except job, startfile, startflag and
// restartfile, which are not read; molname: 20 characters.
void optimize(const OptimizeSetup& in, CField molname, bool with_gradient, const OptimizeState& out);
void optimize_steepest(const OptimizeSetup& in, CField molname, bool with_gradient, const OptimizeState& out);

}  // namespace scf
