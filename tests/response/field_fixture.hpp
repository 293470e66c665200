// Converged Hartree-Fock molecules with their stored integrals (every pair
// kept, as the SCF ran them) and orbitals: the ground of the field-response
// tests.  Built once per molecule.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "response/finite_field.hpp"
#include "tests/response/integral_system.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace response_test {

struct ConvergedHf {
  scf_test::Molecule mol;
  IntegralSystem sys;
  std::vector<double> eorb, corb;  // (n,2), (n,n,2)
  int64_t n() const { return mol.nbas; }
  foundation::CMat orbital_energies() const { return foundation::CMat(eorb.data(), n(), 2); }
  foundation::CArr3 orbitals() const { return foundation::CArr3(corb.data(), n(), n(), 2); }
  foundation::CArr3 dipint() const { return foundation::CArr3(mol.dipint.data(), n(), n(), 3); }
  // The field SCFs with the stored integrals of `in` (kept alive by the caller).
  response::FieldScf field_scf(const scf::StoredIntegrals& in) const;
};

const ConvergedHf& water_631gs();  // water, 6-31G* (six d)
const ConvergedHf& o2_triplet();   // O2 at +-0.6037 angstrom on z, 6-31G* (six d), UHF
const ConvergedHf& heh_doublet();  // HeH at 1.5 angstrom on z, STO-3G: no alpha virtual
const ConvergedHf& no2_distorted();  // doublet NO2, 6-31G* (six d), UHF, one O 0.05 angstrom off its minimum
// CH, 3-21G, UHF at its minimum (1.1188 angstrom): a saddle point, whose
// orbital Hessian has negative eigenvalues (the pi hole rotates freely).
const ConvergedHf& ch_doublet();

// The field equations of a two-spin state in dense form: the orbital Hessian
// A, column by column through the stored response Fock matrices, and the
// right-hand sides b (one column per direction).  Rows are (spin, a, i), the
// virtual index a running fastest.
struct DenseSystem {
  std::vector<std::array<int64_t, 3>> rows;
  std::vector<double> A, b;  // (N,N), (N,3)
};
DenseSystem dense_system(const ConvergedHf& hf);

}  // namespace response_test
