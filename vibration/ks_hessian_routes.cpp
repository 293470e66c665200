#include "vibration/ks_hessian_routes.hpp"

namespace vibration {

DensityRoute ks_route(secondderiv::IntegralMode mode, const secondderiv::DisplacedSetup& setup,
                      const HessianMolecule& molecule) {
  secondderiv::DisplacedSetup started = setup;
  started.reference = {molecule.rho, molecule.qmt};
  const foundation::CMat xyz = molecule.direct.xyz;
  if (mode == secondderiv::IntegralMode::stored)
    return [started, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
      secondderiv::graddmtr_ks(iatom, started, xyz, out);
    };
  return [started, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
    secondderiv::graddmtr_ks_direct(iatom, started, xyz, out);
  };
}

}  // namespace vibration
