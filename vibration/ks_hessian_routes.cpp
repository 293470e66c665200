#include "vibration/ks_hessian_routes.hpp"

namespace vibration {

DensityRoute ks_stored_route(const secondderiv::DisplacedSetup& setup, foundation::CMat xyz) {
  return [setup, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
    secondderiv::graddmtr_ks(iatom, setup, xyz, out);
  };
}

DensityRoute ks_direct_route(const secondderiv::DisplacedSetup& setup, foundation::CMat xyz) {
  return [setup, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
    secondderiv::graddmtr_ks_direct(iatom, setup, xyz, out);
  };
}

}  // namespace vibration
