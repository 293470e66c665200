// The polarizability and counterpoise runs of the property mask, on the
// integrals rebuilt at the final geometry (stored Vint or the direct diagonal
// Vjdg, by the in-core flag), and the TDA/RPA excited states on Vint.
#pragma once

#include <vector>

#include "driver/run_state.hpp"
#include "foundation/large_buffer.hpp"

namespace driver {

// Mask values 1, 3, 5, 7: the tensor r.polar.
void run_polarizability(Run& r, const foundation::LargeVector& vint, const foundation::LargeVector& vjdg);
// natom > 1 and mask values 2, 3, 6, 7: r.eatoms_cp.
void run_counterpoise(Run& r, const foundation::LargeVector& vint, const foundation::LargeVector& vjdg);

// The excited states come in two steps.  Before the result file is written:
// the excitation window (r.Ncore .. r.Ndim) and the RAM test, which sets
// r.excite_due or writes the insufficient-RAM block into the result file.
// After the result and cube files are written, so that a failure of the
// excitations keeps every result before them: an empty virtual window stops
// the run with its message; otherwise the excitations, the UV-visible
// spectrum and the excited-state file.
bool plan_excited_states(Run& r);
void run_excited_states(Run& r, const foundation::LargeVector& vint);

}  // namespace driver
