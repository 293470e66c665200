// Checks of the input and parameter values that no later step would catch
// in time: each failure stops the run with its own message before any file is
// written.
#pragma once

#include "driver/run_state.hpp"

namespace driver {

// Atoms closer than 0.01 angstrom, no electrons, an unknown job, iteration
// limits below 0, damping ratios outside (0, 1], thresholds or ovlpcut <= 0,
// dependcut outside (0, 1), and, when cube files are asked for, npcube below 2
// or a cube grid larger than the machine's memory.
void check_run_values(const Run& r);

}  // namespace driver
