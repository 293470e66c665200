// Atomic integration grids: 50 Euler-Maclaurin radial shells, each carrying a
// Lebedev sphere whose size depends on the shell, for the elements H..Xe.
// Positions in angstrom relative to the nucleus, weights in angstrom^3
// (Lebedev weight x 4 pi r^2 dr); points shell by shell, innermost first.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace grid {

inline constexpr int kRadialShells = 50;
inline constexpr int kMaxAtomicPoints = 9700;

// Point count of the atomic grid of element z; stops outside 1..54.
int nsmpl_atom(int z);

// Point counts and offsets of the atoms' grids and their total.
void nsmpl_mole(int natom, foundation::CIVec zatom, foundation::IVec nsmplpt, foundation::IVec naccmpt,
                int32_t& ngrid);

// The atomic grid of element z with radius scale `scale` (angstrom): fills
// xyz(3, N(z)) and w(N(z)).
void grid_atom(int z, double scale, double* xyz, double* w);

// One generator: the grid of `npoints` (3720, 3816, 3760, 5476 or 9700) points
// with radius scale r_scale.
void grid_atmic(int npoints, double r_scale, double* xyz, double* w);

// Zeroes xyz(3,npmax) and w(npmax), then fills the grid of element z.
void grid_part(int z, double scale, int npmax, double* xyz, double* w);

// Euler-Maclaurin radial points r(i) = R i^2/(n+1-i)^2 and dr/di.
void eulermaclaurin(int n, double r_scale, double* r, double* dr);

}  // namespace grid
