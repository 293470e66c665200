// The exchange-correlation share of the nuclear gradient of one atom A of a
// Kohn-Sham state on the molecular grid, eV/angstrom:
//   g = (weight term + potential term) + grid-motion term,
// the three terms of gradient/xc_gradient.hpp with the exact-exchange
// fraction of the functional.  Without the one-electron, Coulomb, exact
// exchange and overlap terms: the Hessian differentiates it over displaced
// geometries for its exchange-correlation response.  The weight derivatives
// (three arrays of ngrid doubles) live for one call; an unknown functional
// stops in the potential term.
#pragma once

#include <cstdint>

#include "gradient/xc_gradient.hpp"

namespace gradient {

// shells: the basis at the positions of grids.xyz; a2sh (2,natom); shpairflag
// (nshell,nshell); density: rho with baslist and srho on the molecular grid.
Triple gradeele_xc(int32_t iatom, const grid::ShellsOnAtoms& shells, foundation::CIMat a2sh,
                   foundation::CIMat shpairflag, const grid::AtomicGrids& grids, const XcGridDensity& density,
                   foundation::CField dfname);

// gradeele_xc of every atom with Zatom(A) != 0 into g(3,natom), zeros for the
// others, with the same numbers: the functional at the points is computed
// once and shared by the atoms, and the potential terms of all atoms come
// from one pass over the points, the weight derivatives of all atoms from
// another.  Scratch for one call: 6 + 3 natom doubles per point.
void gradeele_xc_all(const grid::ShellsOnAtoms& shells, foundation::CIMat a2sh, foundation::CIMat shpairflag,
                     const grid::AtomicGrids& grids, const XcGridDensity& density, foundation::CField dfname,
                     foundation::CIVec Zatom, foundation::Mat g);

}  // namespace gradient
