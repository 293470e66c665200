// Binding of the C argument lists of the Hessian entries: each entry copies
// its pointers, by name, into the records below once, and the binders turn
// them into the typed job of molecule_hessian.  Null members are those an
// entry does not receive.
#pragma once

#include <cstdint>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "secondderiv/displaced_binding.hpp"
#include "vibration/molecule_hessian.hpp"

namespace vibration {

// The reference state beside the settings: positions, kept shell pairs,
// rho and qmt (n,n,2).
struct MoleculeArgs {
  const double* xyz;
  const int32_t *NofShPair, *shpairlist;
  const double *rho, *qmt;
};

// The in-core Hartree-Fock additions: the stored integrals and orbitals of
// the coupled-perturbed equations and the field-SCF arrays of the Raman bit.
struct StoredHfArgs {
  const int32_t *north = nullptr, *NofPair = nullptr, *bapairmap = nullptr;
  const double *X = nullptr, *S = nullptr, *T = nullptr, *Vne = nullptr, *dipint = nullptr, *Vint = nullptr,
               *gamma = nullptr, *eorb = nullptr, *corb = nullptr;
};

HessianMolecule bind_molecule(const secondderiv::binding::SetupArgs& s, const MoleculeArgs& m);

// drctcut null in s for the stored jobs.
HessianJob hf_stored_job(const secondderiv::binding::SetupArgs& s, const MoleculeArgs& m, const StoredHfArgs& h);
HessianJob hf_direct_job(const secondderiv::binding::SetupArgs& s, const MoleculeArgs& m);
HessianJob ks_job(secondderiv::IntegralMode mode, const secondderiv::binding::SetupArgs& s, const MoleculeArgs& m,
                  const secondderiv::binding::KsArgs& ks);

// One family's row blocks, typed: the molecule, the method, the dgmat store
// (3,n,n,2,N) and the density route.
struct RowJob {
  HessianMolecule molecule;
  RowMethod method;
  DgmatStore store;
  DensityRoute route;

  // The whole row block (scndemol) or E2 alone (scndeele2) of atom iatom.
  void whole(int32_t iatom, Columns cols, const RowBlock& out) const;
  void response_term(int32_t iatom, Columns cols, const RowBlock& out) const;
};

// The stored Hartree-Fock rows read h without north, X, T, Vne and gamma;
// `field` holds the field-response arrays of the Raman bit.
RowJob hf_stored_rows(const secondderiv::binding::SetupArgs& s, const MoleculeArgs& m, const StoredHfArgs& h,
                      const double* dgstore, const secondderiv::RamanFieldInputs& field);
RowJob hf_direct_rows(const secondderiv::binding::SetupArgs& s, const MoleculeArgs& m, const double* dgstore);
RowJob ks_rows(secondderiv::IntegralMode mode, const secondderiv::binding::SetupArgs& s, const MoleculeArgs& m,
               const secondderiv::binding::KsArgs& ks, const double* dgstore);

// hrow (3,3N), gmurow (3,3), galrow (3,9); gxcrow (3,3N) or null.
// Atom iatom among natom, as passed to the exported procedure at `where`.
inline int32_t atom_arg(const int32_t* iatom, const int32_t* natom,
                        std::source_location where = std::source_location::current()) {
  return foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom, where), where);
}

RowBlock bind_block(const int32_t* natom, double* hrow, double* gmurow, double* galrow, double* gxcrow = nullptr);

HessianOutputs bind_outputs(const int32_t* natom, double* hess, double* dmu, double* dalpha);

// The catalogue type of moltype (20 characters), guarded; null for no name
// (the generic drivers) or a name outside the catalogue.
const CatalogueType* dispatch(const char* moltype, const int32_t* natom, const int32_t* Zatom, const double* xyz);

}  // namespace vibration
