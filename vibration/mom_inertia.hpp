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

}  // namespace vibration
