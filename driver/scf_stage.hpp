// The two calls of a run into the SCF engine: the free-atom reference
// calculations and the per-geometry driver optimize_mole.
#pragma once

#include "driver/run_state.hpp"
#include "scf/geometry_search.hpp"

namespace driver {

// Free-atom SCF per element kind: fills rhoatom, qmtatom, eatom and eatoms
// and appends the free-atom block to the result file.
void run_free_atoms(Run& r);
// One call of optimize_mole over r.ngeom geometries; on return the SCF
// state, the one-electron set and the energies describe the final geometry.
// Returns how the optimisation ended.
scf::SearchEnd run_optimize_mole(Run& r);

}  // namespace driver
