// The first steps of a run: command line, built-in defaults, the input and
// parameter files, and the checks and adjustments of the settings made
// before anything is allocated or written.
#pragma once

#include "driver/run_state.hpp"

namespace driver {

// The notice of an MP2 run asked for a gradient, an optimisation or a
// vibrational analysis, on standard output and in the result file.
inline constexpr std::string_view kMp2AsEnergy = "MP2 has no gradient: the job runs as energy.";

// Fills r.input, r.param, the settings and the atom list; every refusal
// stops the run before any file is written.
void read_settings(int argc, char** argv, Run& r);

// The methods the program knows: the Hartree-Fock family and the functionals.
bool is_known_method(std::string_view theory);

}  // namespace driver
