// The Hessian, dipole and polarizability derivatives of one molecule from
// typed inputs: the Hartree-Fock or the Kohn-Sham row blocks, with the
// stored-integral or the integral-direct density route of that method, run
// by the generic plan or, for a catalogue type, by the catalogue engine.
// Every Hessian entry and the command-line run come through here.
#pragma once

#include <optional>
#include <string_view>

#include "secondderiv/displaced_single_point.hpp"
#include "secondderiv/nuclear_cphf.hpp"
#include "vibration/hessian_driver.hpp"

namespace vibration {

enum class HessianMethod { hartree_fock, kohn_sham };

// The Hartree-Fock family ("HF", "MP2", "RPA", "TDA") gets the Hartree-Fock
// Hessian; any other theory name, as a functional, the Kohn-Sham one.
inline HessianMethod hessian_method(std::string_view theory) {
  return hartree_fock_family(theory) ? HessianMethod::hartree_fock : HessianMethod::kohn_sham;
}

// What the Hartree-Fock Hessian with the integrals in core adds: the
// coupled-perturbed system and the arrays of the field SCF of the Raman bit,
// north, X, T, Vne (n,n) and gamma (n,n,2).
struct StoredHartreeFock {
  secondderiv::CphfSystem cphf;
  int32_t north;
  foundation::CMat X, T, Vne;
  foundation::CArr3 gamma;
};

// Views only: the arrays behind them must outlive the call.
struct HessianJob {
  HessianMethod method;
  secondderiv::IntegralMode mode;
  secondderiv::DisplacedSetup setup;  // Kohn-Sham: setup.ks set, with the functional
  HessianMolecule molecule;
  std::optional<StoredHartreeFock> stored_hf;  // Hartree-Fock with stored integrals only
};

// With a catalogue type (its guards passed) the catalogue engine runs after
// the dgmat store.
void molecule_hessian(const HessianJob& job, const HessianOutputs& out, const CatalogueType* type = nullptr);

}  // namespace vibration
