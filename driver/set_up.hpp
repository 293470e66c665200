// The set-up of a run around the SCF: arrays, recentring, output names,
// shells and scale factors per atom, element kinds, atomic grids, header
// blocks, the job dispatch, the shell tables and index maps, and after the
// geometry driver the pair lists and the in-core decision.
#pragma once

#include "driver/run_state.hpp"

namespace driver {

// Up to and including the header blocks and the log header.
void set_up_molecule(Run& r);
// The job name decides the number of geometries ("dryrun" also clears the
// masks and the molecule iteration limits); an unknown job stops.
void dispatch_job(Run& r);
// Shell- and basis-sized arrays, makebasis, the index maps, xyzopt.
void set_up_basis(Run& r);
// Pair lists of the final geometry and the in-core flag.
void build_pair_lists(Run& r);

}  // namespace driver
