#include "vibration/hf_density_routes.hpp"

namespace vibration {

void graddmtr_hf(int32_t iatom, const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                 CArr4 dgmat, const DensityDerivatives& out) {
  secondderiv::refuse_raman(setup.propmask);
  const int32_t fail =
      secondderiv::graddmtr_hf_cphf(iatom, setup.propmask, sys, dgmat, {},
                                    {out.gdmtr, out.gwmtr, out.gmurow, foundation::Arr3(out.galrow.data(), 3, 3, 3)});
  if (fail == 1) secondderiv::graddmtr_hf_fint(iatom, setup, sys.xyz, out);
}

DensityRoute stored_route(const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup) {
  return [sys, setup](int32_t iatom, CArr4 dgmat, const DensityDerivatives& out) {
    graddmtr_hf(iatom, sys, setup, dgmat, out);
  };
}

DensityRoute direct_route(const secondderiv::DisplacedSetup& setup, foundation::CMat xyz) {
  return [setup, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
    secondderiv::graddmtr_hf_direct(iatom, setup, xyz, out);
  };
}

}  // namespace vibration
