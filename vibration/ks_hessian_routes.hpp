// The density routes of the Kohn-Sham row blocks: central differences of
// Kohn-Sham single points (Hartree-Fock start, then the Kohn-Sham SCF) at the
// atom moved by +-0.001 angstrom, with stored integrals or integral-direct
// builds; besides gdmtr, gwmtr, gmurow and galrow they give the
// exchange-correlation response row gxcrow.  The routes copy the views they
// are given; the arrays behind them must outlive the route.
#pragma once

#include "secondderiv/displaced_derivatives.hpp"
#include "vibration/hessian_row_block.hpp"

namespace vibration {

// The route of `mode`; setup.ks set; xyz (3,natom) in angstrom: the
// reference positions.
DensityRoute ks_route(secondderiv::IntegralMode mode, const secondderiv::DisplacedSetup& setup, foundation::CMat xyz);

}  // namespace vibration
