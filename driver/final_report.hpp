// The result blocks of the run in their fixed order, then the cube files.
#pragma once

#include "driver/run_state.hpp"

namespace driver {

void write_final_report(Run& r);
void export_cubes(const Run& r);

}  // namespace driver
