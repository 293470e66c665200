// A frame fixed to the molecule around one of its atoms, and the rotation of
// that atom's one-centre block into it.
//
// A free atom of K..Zn is searched in its own axes: its state has a d hole
// along particular lab axes.  Placed as it is among ghosts that turn with the
// molecule, it would land on different states for different orientations of
// the same molecule.  Turned into the frame below, it stands in the same
// relation to the other centres however the molecule is oriented.
//
// The frame of atom i (columns x, y, z, lab axes, R maps frame to lab
// vectors): z points to the nearest other centre (ghosts count; ties within
// kFrameTolerance go to the first in input order); x is the part normal to z
// of the direction to the nearest centre off that line, else (every centre on
// one line, which the basis cannot tell from any turn about it) the lab axis
// least aligned with z made normal to it; y = z x x.  No other centre: the
// lab axes.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/array_view.hpp"

namespace scf {

inline constexpr double kFrameTolerance = 1.0e-6;  // angstrom

using Frame = std::array<double, 9>;  // column-major (3,3)

// xyz (3,natom) in angstrom.
Frame atom_frame(int32_t i, foundation::CMat xyz);

// P (n,n,2) <- U P U^T, U the rotation by R of the real solid harmonics of
// the functions on `atom` (the identity elsewhere): a block that describes a
// state in the frame's axes then describes it turned into the lab.
void rotate_atom_block(const Frame& R, foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                       foundation::CIVec sh2a, int32_t atom, foundation::Arr3 P);

}  // namespace scf
