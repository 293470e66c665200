// The restart file: the SCF state of the final geometry as three or four
// unformatted sequential records, rho, qmt, gamma and (functionals) vdx, each
// all 2 n^2 doubles (n,n,2) in column-major order, little-endian, framed by a
// 4-byte little-endian length of 16 n^2 bytes before and after.
#pragma once

#include <span>
#include <string_view>

namespace driver {

// Replaces `file` with the records of `arrays` (each 2 n^2 values).
void write_restart(std::string_view file, std::span<const std::span<const double>> arrays);

}  // namespace driver
