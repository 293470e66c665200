#include "vibration/hf_density_routes.hpp"

#include "vibration/raman_dgpe.hpp"

namespace vibration {

void graddmtr_hf(int32_t iatom, const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                 CArr4 dgmat, const secondderiv::RamanFieldInputs& field, const DensityDerivatives& out) {
  secondderiv::RamanFieldInputs raman = field;
  RamanFieldDerivatives d;
  if (secondderiv::raman_requested(setup.propmask)) {
    d = raman_dgpe(iatom, {sys.ints.pairs, sys.basis, sys.xyz}, field.pe, field.pee);
    raman.dgpe = d.dgpe.data();
    raman.dgpee = d.dgpee.data();
  }
  const int32_t fail =
      secondderiv::graddmtr_hf_cphf(iatom, setup.propmask, sys, dgmat, raman,
                                    {out.gdmtr, out.gwmtr, out.gmurow, foundation::Arr3(out.galrow.data(), 3, 3, 3)});
  if (fail == 1) secondderiv::graddmtr_hf_fint(iatom, setup, sys.xyz, out);
}

DensityRoute stored_route(const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                          const secondderiv::RamanFieldInputs& field) {
  return [sys, setup, field](int32_t iatom, CArr4 dgmat, const DensityDerivatives& out) {
    graddmtr_hf(iatom, sys, setup, dgmat, field, out);
  };
}

DensityRoute direct_route(const secondderiv::DisplacedSetup& setup, foundation::CMat xyz) {
  return [setup, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
    secondderiv::graddmtr_hf_direct(iatom, setup, xyz, out);
  };
}

}  // namespace vibration
