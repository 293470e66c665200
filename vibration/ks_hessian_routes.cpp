#include "vibration/ks_hessian_routes.hpp"

#include <memory>
#include <vector>

namespace vibration {

DensityRoute ks_route(secondderiv::IntegralMode mode, const secondderiv::DisplacedSetup& setup,
                      const HessianMolecule& molecule) {
  secondderiv::DisplacedSetup started = setup;
  started.reference = {molecule.rho, molecule.qmt};
  const foundation::CMat xyz = molecule.direct.xyz;
  // The shifts live as long as the route.
  auto shifts = std::make_shared<std::vector<double>>();
  if (secondderiv::raman_requested(setup.propmask)) {
    *shifts = secondderiv::reference_field_shifts(mode, started, xyz);
    const int64_t n = setup.nbas;
    started.reference.field_shift = scf::CArr4(shifts->data(), n, n, 2, 6);
  }
  if (mode == secondderiv::IntegralMode::stored)
    return [started, xyz, shifts](int32_t iatom, CArr4, const DensityDerivatives& out) {
      secondderiv::graddmtr_ks(iatom, started, xyz, out);
    };
  return [started, xyz, shifts](int32_t iatom, CArr4, const DensityDerivatives& out) {
    secondderiv::graddmtr_ks_direct(iatom, started, xyz, out);
  };
}

}  // namespace vibration
