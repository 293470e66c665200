// Checks of the input, the parameter file and the restart file that no later
// step would catch in time: each failure stops the run with its own message
// before any file is written.
#pragma once

#include "driver/run_state.hpp"

namespace driver {

// Atoms (ghosts included) closer than 0.01 angstrom, for a functional a ghost
// closer than 0.6 angstrom to an atom (or two atoms, in counterpoise runs),
// no electrons, an unknown job, parameter values outside their accepted
// ranges (README, "Parameter file"), an iteration limit of 0 for the method's
// SCF outside a dryrun, and, when cube files are asked for, npcube below 2 or
// a cube grid larger than the machine's memory.
void check_run_values(const Run& r);

// The checks that need the basis: the MP2 memory, the sizes of the restart
// file and the linear dependence of the basis at the input geometry (fewer
// independent functions than occupied orbitals).  Needs nbas, the per-atom
// shell tables and startflag.
void check_before_files(const Run& r);

}  // namespace driver
