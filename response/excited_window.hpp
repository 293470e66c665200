// The orbital window of the excited states: occupied orbitals Ncore+1..Nocc,
// the core (alpha levels below -140 eV) left out, and at most 30 virtual
// orbitals Nocc+1..Nocc+Nvir.  A window edge never cuts a set of degenerate
// orbitals: where the level just inside an edge and the one just outside it
// lie within kDegenerateLevels, the whole set stays outside (the virtual
// window ends before it, the core takes it in).  A cut set would leave only
// some rotation of it in the window, which the eigensolver picks by rounding,
// so degenerate excited states would come out unequal and vary from run to
// run.  A set at the window's start that is larger than 30 (31 He atoms far
// apart) is taken whole instead, so the window is never emptied by the rule.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "foundation/units.hpp"
#include "response/excited_matrices.hpp"

namespace response {

inline constexpr int32_t kMaxVirtual = 30;
// 1e-5 hartree: far above the spread of a converged degenerate set (rounding
// and the SCF's convergence leave ~1e-9 eV), far below real level gaps.
inline constexpr double kDegenerateLevels = 1e-5 * foundation::kHartree;  // eV

// levels: the alpha orbital energies (eV), ascending; nocc occupied orbitals.
// Only the first north levels are orbitals, core and virtual alike: the slots
// above north are placeholders of a linearly dependent basis.
Window excitation_window(foundation::CVec levels, int32_t nocc, int32_t north);

}  // namespace response
