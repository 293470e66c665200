// The density routes of the Kohn-Sham row blocks: central differences of
// Kohn-Sham single points (started from the converged reference state) at the
// atom moved by +-0.001 angstrom, with stored integrals or integral-direct
// builds; besides gdmtr, gwmtr, gmurow and galrow they give the
// exchange-correlation response row gxcrow.  The routes copy the views they
// are given; the arrays behind them must outlive the route.
#pragma once

#include <cstdint>
#include <vector>

#include "secondderiv/displaced_derivatives.hpp"
#include "vibration/hessian_row_block.hpp"

namespace vibration {

// The route of `mode`; setup.ks set; the molecule's positions and converged
// rho and qmt are the reference geometry and the start of every displaced SCF.
// With the Raman bit the route first runs the field SCFs of the reference
// geometry, whose potential shifts start the displaced field SCFs.  `asked`:
// the atoms the Hessian will ask for, in that order, whose runs may then go
// side by side in groups of atoms (empty: each atom alone).
DensityRoute ks_route(secondderiv::IntegralMode mode, const secondderiv::DisplacedSetup& setup,
                      const HessianMolecule& molecule, std::vector<int32_t> asked = {});

}  // namespace vibration
