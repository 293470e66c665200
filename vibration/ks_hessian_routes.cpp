#include "vibration/ks_hessian_routes.hpp"

namespace vibration {

DensityRoute ks_route(secondderiv::IntegralMode mode, const secondderiv::DisplacedSetup& setup, foundation::CMat xyz) {
  if (mode == secondderiv::IntegralMode::stored)
    return [setup, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
      secondderiv::graddmtr_ks(iatom, setup, xyz, out);
    };
  return [setup, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
    secondderiv::graddmtr_ks_direct(iatom, setup, xyz, out);
  };
}

}  // namespace vibration
