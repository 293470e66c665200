// The frame in which a molecule's Lebedev spheres are laid.  Its axes are
// fixed by the molecule itself, so the grid turns with the molecule and no
// result depends on how the input is turned.  A run lays its per-element
// atomic grids in the frame of its input geometry once, before the first
// geometry; every later geometry of the run (optimisation steps, the
// displaced runs of a Hessian) moves the points with their atoms without
// turning them, so gradients stay the derivatives of the energy and finite
// differences see one grid.
#pragma once

#include <array>

#include "foundation/array_view.hpp"

namespace grid {

// axis[k] is the k-th axis, a unit vector in the input's coordinates; the
// axes are orthonormal and right-handed.
struct SphereFrame {
  std::array<std::array<double, 3>, 3> axis;
};

// The sphere frame of atoms xyz(3,natom) (angstrom) of kinds kind(natom):
// - three distinct principal moments: the principal axes;
// - a symmetric top (two moments within 1e-4 of the largest, so that the
//   rounding of written coordinates decides nothing): its unique axis along
//   an axis of the spheres or along their diagonal (a planar one: along an
//   axis only), and across it a direction to an atom or to the midpoint of
//   two alike atoms, whichever keeps the most of the molecule's symmetry on
//   the grid (the first such in atom order); a linear molecule, which has
//   none, takes the input axis most nearly perpendicular to its own;
// - a spherical top: the same, over every unique axis towards an atom or
//   the midpoint of two alike atoms;
// - a lone atom: the input axes.
SphereFrame sphere_frame(int natom, foundation::CMat xyz, foundation::CIVec kind);

// Lays the atomic grid points xyz(3,npoints), given in the input axes, in
// frame f: each offset s becomes sum_k s_k axis[k].
void lay_in_frame(const SphereFrame& f, foundation::Mat xyz);

}  // namespace grid
