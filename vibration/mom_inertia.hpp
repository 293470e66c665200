// Inertia tensor about the centre of mass and its principal moments and axes.
// Masses are rest energies in eV (matom(natom)), positions xyz(3,natom) in
// angstrom, so moments come out in eV*angstrom^2.
#pragma once

#include "foundation/array_view.hpp"

namespace vibration {

// inertia(3,3); pmoment(3) in the eigensolver's descending order; paxis(3,3)
// the matching eigenvectors in its columns.  A NaN element stops the run.
void mom_inertia(foundation::CMat xyz, foundation::CVec matom, foundation::Mat inertia, foundation::Vec pmoment,
                 foundation::Mat paxis);

// A molecule rotates as a linear one when its smallest principal moment is
// at most this fraction of its largest.  The ratio is about (d/L)^2 for
// atoms a distance d off an axis along which the molecule spans L, so
// 1e-6 takes in bends up to about 0.1 degree: the geometries that the
// optimiser leaves for a linear molecule (it keeps a linear start linear to
// within the rounding and grid noise of the forces, 1e-5 angstrom and less)
// with a wide margin, while bent molecules with a hydrogen near the heavy-
// atom axis (HNCS, HNCO, HN3: 4e-3 and above) stay far above it.  A fixed
// distance from the line through two atoms held neither: 1e-4 angstrom
// already gave a "rotation" about the axis with a rotational constant of
// 1e9 1/cm.
inline constexpr double kLinearMomentRatio = 1e-6;

// Whether the principal moments pmoment(3), largest first as mom_inertia
// gives them, are those of a linear molecule (kLinearMomentRatio).
bool linear_moments(foundation::CVec pmoment);

}  // namespace vibration
