/*
 * Produces the density derivatives of atoms for the Hessian row blocks, either from
 * coupled-perturbed equations or from displaced single points. The stored path adds the field
 * derivatives when the property mask asks for Raman data, solves, and then looks at a fail flag
 * per atom to decide whether finite differences must replace the result. The route makers wrap
 * these paths in callables of one signature, so a driver need not know which one it runs.
 */
#include "vibration/hf_density_routes.hpp"

#include <vector>

#include "vibration/raman_dgpe.hpp"

namespace vibration {

void graddmtr_hf(int32_t iatom, const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                 CArr4 dgmat, const secondderiv::RamanFieldInputs& field, const DensityDerivatives& out) {
  // A local copy, because field is shared by all atoms while dgpe and dgpee belong to this one.
  secondderiv::RamanFieldInputs raman = field;
  // Declared outside the if, since raman keeps bare pointers into its arrays until the solve is
  // done.
  RamanFieldDerivatives d;
  if (secondderiv::raman_requested(setup.propmask)) {
    d = raman_dgpe(iatom, {sys.ints.pairs, sys.basis, sys.xyz}, field.pe, field.pee);
    raman.dgpe = d.dgpe.data();
    raman.dgpee = d.dgpee.data();
  }
  // galrow is handed over as (3,3,3) on the same 27 numbers as its (3,9) form, so nothing has to
  // be copied back.
  const int32_t fail =
      secondderiv::graddmtr_hf_cphf(iatom, setup.propmask, sys, dgmat, raman,
                                    {out.gdmtr, out.gwmtr, out.gmurow, foundation::Arr3(out.galrow.data(), 3, 3, 3)});
  // Only the value 1 starts the finite differences, which write to the same output arrays.
  if (fail == 1) secondderiv::graddmtr_hf_fint(iatom, setup, sys.xyz, out);
}

void graddmtr_hf_atoms(std::span<const int32_t> atoms, const secondderiv::CphfSystem& sys,
                       const secondderiv::DisplacedSetup& setup, DgmatStore store,
                       const secondderiv::RamanFieldInputs& field, std::span<const DensityDerivatives> outs) {
  const int64_t n = store.extent(2);
  const bool raman = secondderiv::raman_requested(setup.propmask);
  // Sized once before the loop: the requests keep pointers into these arrays, which must stay
  // alive until the joint solve returns.
  std::vector<RamanFieldDerivatives> d(raman ? atoms.size() : 0);
  std::vector<secondderiv::AtomRequest> requests;
  for (size_t a = 0; a < atoms.size(); ++a) {
    secondderiv::RamanFieldInputs inputs = field;
    if (raman) {
      d[a] = raman_dgpe(atoms[a], {sys.ints.pairs, sys.basis, sys.xyz}, field.pe, field.pee);
      inputs.dgpe = d[a].dgpe.data();
      inputs.dgpee = d[a].dgpee.data();
    }
    const DensityDerivatives& out = outs[a];
    // The atom's block starts at its first element in the store. For n = 2 a block holds 3*2*2*2 =
    // 24 numbers.
    requests.push_back({atoms[a], CArr4(store.ptr(1, 1, 1, 1, atoms[a]), 3, n, n, 2), inputs,
                        {out.gdmtr, out.gwmtr, out.gmurow, foundation::Arr3(out.galrow.data(), 3, 3, 3)}});
  }
  // Flags start at 1, so an atom whose flag the solver leaves untouched also goes to finite
  // differences.
  std::vector<int32_t> fails(atoms.size(), 1);
  secondderiv::graddmtr_hf_cphf_atoms(setup.propmask, sys, requests, fails.data());
  for (size_t a = 0; a < atoms.size(); ++a)
    if (fails[a] == 1) secondderiv::graddmtr_hf_fint(atoms[a], setup, sys.xyz, outs[a]);
}

DensityBatch stored_batch(const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                          const secondderiv::RamanFieldInputs& field) {
  // Captured by value, so the callable may outlive the arguments of stored_batch, though not the
  // arrays behind their views.
  return [sys, setup, field](std::span<const int32_t> atoms, DgmatStore store, std::span<const DensityDerivatives> outs) {
    graddmtr_hf_atoms(atoms, sys, setup, store, field, outs);
  };
}

DensityRoute stored_route(const secondderiv::CphfSystem& sys, const secondderiv::DisplacedSetup& setup,
                          const secondderiv::RamanFieldInputs& field) {
  return [sys, setup, field](int32_t iatom, CArr4 dgmat, const DensityDerivatives& out) {
    graddmtr_hf(iatom, sys, setup, dgmat, field, out);
  };
}

DensityRoute direct_route(const secondderiv::DisplacedSetup& setup, foundation::CMat xyz) {
  // The derivative two-electron matrix is ignored, as single points have no use for it.
  return [setup, xyz](int32_t iatom, CArr4, const DensityDerivatives& out) {
    secondderiv::graddmtr_hf_direct(iatom, setup, xyz, out);
  };
}

secondderiv::DisplacedSetup started_from(secondderiv::DisplacedSetup setup, const HessianMolecule& molecule) {
  // Both or neither: a lone rho or qmt leaves the setup's own start in place.
  if (molecule.rho.data() && molecule.qmt.data()) setup.reference = {molecule.rho, molecule.qmt};
  return setup;
}

}  // namespace vibration
