// The density routes of the Hartree-Fock row blocks:
//   stored:  graddmtr_hf, the coupled-perturbed equations with the stored
//            integrals and, when they fail for an atom, central differences
//            of in-core single points at the atom moved by +-0.001 angstrom;
//   direct:  central differences of integral-direct single points.
// The routes copy the views they are given; the arrays behind them must
// outlive the route.  The Raman bit stops the run.
#pragma once

#include <cstdint>

#include "secondderiv/displaced_derivatives.hpp"
#include "secondderiv/nuclear_cphf.hpp"
#include "vibration/hessian_row_block.hpp"

namespace vibration {

// gdmtr, gwmtr, gmurow, galrow of atom iatom with the integrals in core;
// dgmat (3,n,n,2) is atom iatom's derivative two-electron matrix.
void graddmtr_hf(int32_t iatom, const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                 CArr4 dgmat, const DensityDerivatives& out);

DensityRoute stored_route(const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup);
// xyz (3,natom) in angstrom: the reference positions.
DensityRoute direct_route(const secondderiv::DisplacedSetup& setup, foundation::CMat xyz);

}  // namespace vibration
