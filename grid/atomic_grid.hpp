// Atomic integration grids: Euler-Maclaurin radial shells, each carrying a
// Lebedev sphere whose size depends on the shell, for the elements H..Xe.
// H..Ne have first-row grids (8936 points on 90 shells for H and He, 5436 on
// 50 shells for B..O and Ne, 75 shells for Li, Be and F; the named generators
// keep their own). Every atom of a molecule that holds an atom beyond neon
// has a core-resolving grid with its spheres set by the distance from the
// nucleus (225 shells for H and He, 125 for Li..Xe; 22000 to 34300 points):
// plain Becke cells leave a tail of each atom's cell over its neighbours'
// cores, which only a fine grid far out from the atom integrates without
// ripples in bond length and orientation.
// Positions in angstrom relative to the nucleus, weights in angstrom^3
// (Lebedev weight x 4 pi r^2 dr); points shell by shell, innermost first.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace grid {

inline constexpr int kMaxAtomicPoints = 43158;  // points of the largest atomic grid

// Point count of the atomic grid of element z; stops outside 1..54.
// heavy_present: the molecule holds an atom beyond neon (Z > 10); a free
// atom's grid is its element's with heavy_present false.
int nsmpl_atom(int z, bool heavy_present);

// Whether any of zatom(1..natom) lies beyond neon.
bool heavy_present(int natom, foundation::CIVec zatom);

// Point counts and offsets of the atoms' grids and their total.
void nsmpl_mole(int natom, foundation::CIVec zatom, foundation::IVec nsmplpt, foundation::IVec naccmpt,
                int32_t& ngrid, bool heavy_present);

// The atomic grid of element z with radius scale `scale` (angstrom): fills
// xyz(3, N(z)) and w(N(z)).
void grid_atom(int z, double scale, double* xyz, double* w, bool heavy_present);

// One generator: the grid of `npoints` (3720, 3816, 3760, 5476 or 9700) points
// with radius scale r_scale.
void grid_atmic(int npoints, double r_scale, double* xyz, double* w);

// Zeroes xyz(3,npmax) and w(npmax), then fills the grid of element z; stops
// when npmax is smaller than the grid's point count.
void grid_part(int z, double scale, int npmax, double* xyz, double* w, bool heavy_present);

// Euler-Maclaurin radial points r(i) = R i^2/(n+1-i)^2 and dr/di.
void eulermaclaurin(int n, double r_scale, double* r, double* dr);

}  // namespace grid
