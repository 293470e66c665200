// The polarizability and counterpoise runs of the property mask, on the
// integrals rebuilt at the final geometry (stored Vint or the direct diagonal
// Vjdg, by the in-core flag).
#pragma once

#include <vector>

#include "driver/run_state.hpp"
#include "foundation/large_buffer.hpp"

namespace driver {

// Mask values 1, 3, 5, 7: the tensor r.polar.
void run_polarizability(Run& r, const foundation::LargeVector& vint, const foundation::LargeVector& vjdg);
// natom > 1 and mask values 2, 3, 6, 7: r.eatoms_cp.
void run_counterpoise(Run& r, const foundation::LargeVector& vint, const foundation::LargeVector& vjdg);

}  // namespace driver
