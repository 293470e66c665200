// Atomic integration grids: Euler-Maclaurin radial shells, each carrying a
// Lebedev sphere whose size depends on the shell, for the elements H..Xe.
// H..Ne have first-row grids (8516 points on 90 shells for H, 10904 for He,
// 8978 on 75 shells for B..O (9110 beside a rare gas), 75 shells for Li, Be
// and F, 100 for Ne; the named generators keep their own). Every atom of a
// molecule that holds an atom beyond neon
// has a core-resolving grid with its spheres set by the distance from the
// nucleus (H and He on 100 shells beside Na..Ar, 150 beside an atom beyond
// argon; Li..Xe on 125; 19000 to 27500 points):
// plain Becke cells leave a tail of each atom's cell over its neighbours'
// cores, which only a fine grid far out from the atom integrates without
// ripples in bond length and orientation.  Hydrogen and helium resolve a
// neighbour's core beyond argon on finer spheres than one up to argon.
// Positions in angstrom relative to the nucleus, weights in angstrom^3
// (Lebedev weight x 4 pi r^2 dr); points shell by shell, innermost first.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace grid {

inline constexpr int kMaxAtomicPoints = 27466;  // points of the largest atomic grid

// The heaviest row among a molecule's atoms, which sets the cores every
// atom's grid must resolve, and in a molecule of H..Ne whether it holds a
// rare gas (He, Ne), whose neighbours are not bonded to it and lie far out
// on B..O's grids; a free atom's grid is its element's own
// (Cores::first_row).
enum class Cores { first_row, rare_gas, beyond_neon, beyond_argon };

// The cores of the molecule of atoms zatom(1..natom).
Cores cores_present(int natom, foundation::CIVec zatom);

// Point count of the atomic grid of element z in a molecule with `cores`;
// stops outside 1..54.
int nsmpl_atom(int z, Cores cores);

// Point counts and offsets of the atoms' grids and their total.
void nsmpl_mole(int natom, foundation::CIVec zatom, foundation::IVec nsmplpt, foundation::IVec naccmpt,
                int32_t& ngrid, Cores cores);

// The atomic grid of element z with radius scale `scale` (angstrom): fills
// xyz(3, N(z)) and w(N(z)).
void grid_atom(int z, double scale, double* xyz, double* w, Cores cores);

// One generator: the grid of `npoints` (3720, 3816, 3760, 5476 or 9700) points
// with radius scale r_scale.
void grid_atmic(int npoints, double r_scale, double* xyz, double* w);

// Zeroes xyz(3,npmax) and w(npmax), then fills the grid of element z; stops
// when npmax is smaller than the grid's point count.
void grid_part(int z, double scale, int npmax, double* xyz, double* w, Cores cores);

// Reorders the first n points of an atomic grid (xyz(3,n), w(n)) cell by
// cell, each cell a compact piece of space of at most kBlockPoints points
// (the shells' points are spread over their spheres), so that the blocks of
// consecutive points of a molecule's grid meet fewer basis functions.
// Called on a grid as built, before it is laid in the molecule's frame, it
// gives one order however the molecule is turned.
void order_in_cells(int n, double* xyz, double* w);

// Euler-Maclaurin radial points r(i) = R i^2/(n+1-i)^2 and dr/di.
void eulermaclaurin(int n, double r_scale, double* r, double* dr);

}  // namespace grid
