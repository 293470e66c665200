// The closest a ghost atom may come to an atom on a functional's molecular
// grid, checked at every geometry the grid is built for: optimisations move
// ghost atoms as they move the others.
#pragma once

#include <string_view>

#include "foundation/array_view.hpp"

namespace grid {

// The fuzzy cells give a ghost atom near a nucleus a share of that nucleus'
// core density, which the ghost's own points, centred off the nucleus, cannot
// integrate.  Measured with B3LYP/6-31G* against a fine-grid peer: a ghost H
// 0.4 angstrom from the O of water is 3e-4 Eh off (0.5 Eh at 0.1), a ghost H
// 0.5 angstrom from the Cl of HCl 1.4e-3 Eh; from 0.6 angstrom on, ghost H, O
// and Cl beside H, O and Cl are as close to the peer as the molecules without
// ghosts.
inline constexpr double kMinGhostDistance = 0.6;  // angstrom

// Stops the run, naming the functional, both atoms and their distance, when a
// ghost atom (Zatom 0) lies closer than kMinGhostDistance to another atom or,
// with `counterpoise` (whose atom runs make every other atom a ghost), when
// any two atoms do.  Zatom (natom), xyz (3,natom) in angstrom.
void check_ghost_spacing(std::string_view functional, foundation::CIVec Zatom, foundation::CMat xyz,
                         bool counterpoise);

}  // namespace grid
