// The vibration run of a molecule of at least two real atoms: the Hessian with the
// dipole derivatives (and, with the Raman bit, the polarizability
// derivatives), then normal modes, IR intensities, Raman activities, the
// broadened spectrum and the thermochemistry at 298.15 K.  Everything stays
// in the run for the final report.
#pragma once

#include <vector>

#include "driver/run_state.hpp"
#include "foundation/large_buffer.hpp"

namespace driver {

inline constexpr int32_t kSpectrumPoints = 4501;  // 0 to 4500 cm^-1 in steps of 1

// The number of real atoms (Zatom != 0): ghosts have no mass and no modes.
int32_t real_atom_count(const Run& r);

// The vibration run, with the stored integrals vint when the run keeps them
// in core: progress lines, scale factor, Hessian, normal modes (translations
// and rotations projected out), intensities, spectrum, thermochemistry, and
// a progress line with the number of imaginary modes.  Nothing for a single
// real atom (with or without ghosts).
void run_vibration(Run& r, const foundation::LargeVector& vint);

}  // namespace driver
