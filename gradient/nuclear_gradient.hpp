// Nuclear-repulsion part of the energy gradient of one atom A, eV/angstrom:
//   g_c = Z_A sum_{j != A} Z_j (R_j,c - R_A,c) / r_Aj^3,
// converted with hbar*c and 1/alpha.  Zatom(natom) integer charges (0 for
// ghosts), xyz(3,natom) in angstrom.  A pair with a zero charge contributes
// nothing, also when the two atoms coincide (a ghost on top of an atom); two
// charged atoms at one position stop the run naming both.  Re-entrant.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "gradient/derivative_primitives.hpp"

namespace gradient {

Triple gradenuc(int32_t iatom, foundation::CIVec Zatom, foundation::CMat xyz);

}  // namespace gradient
