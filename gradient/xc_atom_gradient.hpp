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

}  // namespace gradient
