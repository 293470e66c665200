// Analyses of the final geometry and SCF state that every job reports:
// shape, orbitals, second moments, grid electron count, charges and spin.
#pragma once

#include "driver/run_state.hpp"

namespace driver {

void run_analyses(Run& r);

}  // namespace driver
