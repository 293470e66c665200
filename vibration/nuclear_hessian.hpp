// Second derivative of the nuclear repulsion E = sum_{a<b} Z_a Z_b e^2 / r_ab
// with respect to the positions of atoms i and j, eV/angstrom^2:
//   i != j: block(k,l) = (delta_kl - 3 d_k d_l / r^2) Z_j / r^3 Z_i e^2,
//           d = R_i - R_j;
//   i == j: minus the sum of the i != j blocks of atom i over all other atoms,
//           so every row of the nuclear Hessian sums to zero over the atoms.
// e^2 = kHbarC / kInvFineStructure eV*angstrom (hbar*c times alpha).  Atoms
// with Z = 0 contribute nothing; two charged atoms at one position stop the
// run naming both.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/array_view.hpp"

namespace vibration {

using Block3 = std::array<std::array<double, 3>, 3>;  // [k][l], 0-based

Block3 scndenuc(int32_t iatom, int32_t jatom, foundation::CIVec Zatom, foundation::CMat xyz);

}  // namespace vibration
