// The frame in which a molecule's Lebedev spheres are laid.  Its axes are
// fixed by the molecule itself, so the grid turns with the molecule and no
// result depends on how the input is turned or in which order its atoms are
// listed.  Each geometry of an optimisation lays its atomic grids in its own
// frame, so that its energy is that of a single point there; the displaced
// runs of a Hessian move the points with their atoms without turning them,
// so finite differences see one grid.
#pragma once

#include "foundation/array_view.hpp"
#include "foundation/frame.hpp"

namespace grid {

// Column k is the k-th axis, a unit vector in the input's coordinates; the
// axes are orthonormal and right-handed.
using SphereFrame = foundation::Frame;

// The sphere frame of the centres xyz(3,natom) (angstrom), of nuclear
// charges zatom (0 for a ghost atom) and basis elements zbasis.  The frame
// is the nuclei's; ghost atoms count only beside a lone nucleus (an atom's
// counterpoise run), where the centres alone have a shape.
// - three distinct principal moments: the principal axes;
// - a symmetric top (two moments within 2e-3 of the largest): its unique
//   axis, either way round, along an axis of the spheres, and across it a
//   direction to an atom or to the midpoint of two neighbours of one ring of
//   alike atoms about the axis; a linear molecule, which has none, takes the
//   input axis most nearly perpendicular to its own (no energy depends on
//   it);
// - a spherical top: the same about every direction to an atom of its
//   smallest shell of alike atoms or to the midpoint of two nearest atoms of
//   that shell;
// - a lone atom: the input axes.
// Of those frames the one that keeps the most of the molecule's symmetry on
// the grid is taken, and among equals the one whose cubic moments of the
// atoms in the frame (sum of x^4+y^4+z^4, then of x^2 y^2 z^2, weighted by
// nuclear charge) are largest: a choice that reads neither the turn nor the
// atom order.  Positions within 2e-3 angstrom count as equal, far above the
// rounding of coordinates written to four decimals.
SphereFrame sphere_frame(int natom, foundation::CMat xyz, foundation::CIVec zatom, foundation::CIVec zbasis);

// Lays the atomic grid points xyz(3,npoints), given in the input axes, in
// frame f: each offset s becomes sum_k s_k axis k.
void lay_in_frame(const SphereFrame& f, foundation::Mat xyz);

// Lays the points `laid` (3,npoints), laid in frame `from`, in frame `to`,
// into xyz (which may be `laid` itself).
void lay_again(const SphereFrame& from, const SphereFrame& to, foundation::CMat laid, foundation::Mat xyz);

// What a geometry's frame is found from, with the frame a run's atomic grids
// are laid in.
struct FrameSource {
  int natom;
  foundation::CIVec zatom, zbasis;  // (natom)
  SphereFrame laid;

  SphereFrame at(foundation::CMat xyz) const { return sphere_frame(natom, xyz, zatom, zbasis); }
};

}  // namespace grid
