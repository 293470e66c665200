// The density routes of the Hartree-Fock row blocks:
//   stored:  graddmtr_hf, the coupled-perturbed equations with the stored
//            integrals and, when they fail for an atom, central differences
//            of in-core single points at the atom moved by +-0.001 angstrom;
//   direct:  central differences of integral-direct single points.
// The single points start from the molecule's converged state when the
// setup holds it (started_from), else afresh.
// The routes copy the views they are given; the arrays behind them must
// outlive the route.  With the Raman bit the stored route also needs the
// field response of the molecule (prepared once per Hessian) and builds the
// nuclear derivatives of its two-electron matrices for each atom.
#pragma once

#include <cstdint>
#include <span>

#include "secondderiv/displaced_derivatives.hpp"
#include "secondderiv/nuclear_cphf.hpp"
#include "vibration/hessian_driver.hpp"

namespace vibration {

// gdmtr, gwmtr, gmurow, galrow of atom iatom with the integrals in core;
// dgmat (3,n,n,2) is atom iatom's derivative two-electron matrix, `field` the
// field response (read for propmask 4..7 only; its dgpe, dgpee are built here).
void graddmtr_hf(int32_t iatom, const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                 CArr4 dgmat, const secondderiv::RamanFieldInputs& field, const DensityDerivatives& out);

// graddmtr_hf of several atoms with one joint coupled-perturbed solve (each
// failing atom then by displaced single points); store (3,n,n,2,N) holds
// every atom's dgmat, outs[a] receives atoms[a]'s derivatives.
void graddmtr_hf_atoms(std::span<const int32_t> atoms, const secondderiv::CphfSystem& sys,
                       const secondderiv::DisplacedSetup& setup, DgmatStore store,
                       const secondderiv::RamanFieldInputs& field, std::span<const DensityDerivatives> outs);

DensityBatch stored_batch(const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                          const secondderiv::RamanFieldInputs& field = {});
DensityRoute stored_route(const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                          const secondderiv::RamanFieldInputs& field = {});
// xyz (3,natom) in angstrom: the reference positions.
DensityRoute direct_route(const secondderiv::DisplacedSetup& setup, foundation::CMat xyz);

// The setup with the molecule's converged state (rho and qmt, when both are
// given) as the start of every displaced single point, so that each run
// stays on the solution the Hessian is taken at.
secondderiv::DisplacedSetup started_from(secondderiv::DisplacedSetup setup, const HessianMolecule& molecule);

}  // namespace vibration
