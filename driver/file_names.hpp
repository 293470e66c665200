// Output file names: every name is filebase plus a fixed ending, where
// filebase = "structure_" + molecule name + "_" + method + "_" + basis name
// (each without trailing blanks) + the whole 20-character suffix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "driver/run_state.hpp"
#include "foundation/input.hpp"

namespace driver {

// All names of a run, in the order result, log, restart, orbital cubes,
// density cubes, potential cubes, spectra, normal modes, excited states.
FileNames build_file_names(const foundation::RunSettings& run);

// What check_not_written calls the start file.
inline constexpr std::string_view kStartFile = "start file";

// Stops before any file is written when `file` (`what`: "input file",
// "parameter file", kStartFile) is one of the files the run writes, which
// would overwrite it (a start file before it is read).  A start file may be
// the run's own restart file, which is written only after it has been read.
void check_not_written(const FileNames& f, std::string_view what, std::string_view file);

// Takes an exclusive lock on the result file, held until the process ends,
// so that two runs never write files of the same names at once: stops when
// another run holds it.  Creates the file when it does not exist.
void hold_file_names(std::string_view result);

// The ending of orbital cube k: "_Orb" and three digits when the run's
// largest orbital number norbskip + norbcube fits in three, else "_Or" and
// four digits, zero-filled.
std::string orbital_cube_ending(int32_t k, int32_t norbskip, int32_t norbcube);

}  // namespace driver
