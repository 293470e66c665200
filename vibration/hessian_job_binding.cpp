/*
 * Turns the raw pointer records of the C entries into typed jobs: a HessianJob for a whole
 * Hessian, a RowJob for the row block of one atom. Each builder binds the settings, then the
 * molecule from the same SetupArgs and MoleculeArgs, and then what its family adds, such as
 * coupled-perturbed inputs or a density route. A RowJob is then run through whole or
 * response_term, which pass its parts to the row block functions along with the output views made
 * by bind_block.
 */
#include "vibration/hessian_job_binding.hpp"

#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "vibration/catalogue_engine.hpp"
#include "vibration/hessian_abi_support.hpp"
#include "vibration/hf_density_routes.hpp"
#include "vibration/ks_hessian_routes.hpp"

namespace vibration {

using secondderiv::IntegralMode;
using secondderiv::binding::bind_setup;
using secondderiv::binding::KsArgs;
using secondderiv::binding::SetupArgs;

HessianMolecule bind_molecule(const SetupArgs& s, const MoleculeArgs& m) {
  return bind_molecule(s.natom, s.Zatom, m.xyz, s.nbas, s.nshell, s.shltyp, s.sh2a, m.NofShPair, m.shpairlist, s.tu,
                       s.tp2pp, s.pq2i, s.lmsh, s.kcntr, s.ncart, s.lmncart, s.cfcart, s.expnt, s.ccoef, m.rho, m.qmt,
                       s.where);
}

HessianJob hf_stored_job(const SetupArgs& s, const MoleculeArgs& m, const StoredHfArgs& h) {
  const int64_t n = foundation::count_arg<"nbas">(s.nbas, s.where);
  // The initialiser is positional and must follow the field order of StoredRouteArgs; Vint comes
  // before dipint here, unlike in StoredHfArgs.
  const StoredRouteArgs a{s,      m.xyz,    h.NofPair, m.NofShPair, m.shpairlist, h.bapairmap,
                          h.Vint, h.dipint, h.S,       m.rho,       h.eorb,       h.corb};
  return {HessianMethod::hartree_fock, IntegralMode::stored, bind_setup(s), bind_molecule(s, m),
          StoredHartreeFock{bind_cphf(a), foundation::count_arg<"north">(h.north, n, s.where),
                            foundation::CMat(h.X, n, n), foundation::CMat(h.T, n, n), foundation::CMat(h.Vne, n, n),
                            foundation::CArr3(h.gamma, n, n, 2)}};
}

HessianJob hf_direct_job(const SetupArgs& s, const MoleculeArgs& m) {
  // The empty last member says that the job carries no in-core Hartree-Fock arrays.
  return {HessianMethod::hartree_fock, IntegralMode::direct, bind_setup(s), bind_molecule(s, m), std::nullopt};
}

HessianJob ks_job(IntegralMode mode, const SetupArgs& s, const MoleculeArgs& m, const KsArgs& ks) {
  return {HessianMethod::kohn_sham, mode, bind_setup(s, &ks), bind_molecule(s, m), std::nullopt};
}

// No shared terms are passed on, so the one-electron derivatives and the E1 energy row are worked
// out afresh on each call.
void RowJob::whole(int32_t iatom, Columns cols, const RowBlock& out) const {
  scndemol(iatom, molecule, method, store, route, cols, out);
}

void RowJob::response_term(int32_t iatom, Columns cols, const RowBlock& out) const {
  scndeele2(iatom, molecule, store, route, cols, out);
}

RowJob hf_stored_rows(const SetupArgs& s, const MoleculeArgs& m, const StoredHfArgs& h, const double* dgstore,
                      const secondderiv::RamanFieldInputs& field) {
  const StoredRouteArgs a{s,      m.xyz,    h.NofPair, m.NofShPair, m.shpairlist, h.bapairmap,
                          h.Vint, h.dipint, h.S,       m.rho,       h.eorb,       h.corb};
  const HessianMolecule molecule = bind_molecule(s, m);
  // The same molecule serves the row terms and, through started_from, the setup of the route, so
  // both work from one reference state.
  return {molecule, kHartreeFock, bind_store(dgstore, s.nbas, s.natom),
          stored_route(bind_cphf(a), started_from(bind_setup(s), molecule), field)};
}

RowJob hf_direct_rows(const SetupArgs& s, const MoleculeArgs& m, const double* dgstore) {
  const HessianMolecule molecule = bind_molecule(s, m);
  return {molecule, kHartreeFock, bind_store(dgstore, s.nbas, s.natom),
          direct_route(started_from(bind_setup(s), molecule), molecule.direct.xyz)};
}

RowJob ks_rows(IntegralMode mode, const SetupArgs& s, const MoleculeArgs& m, const KsArgs& ks, const double* dgstore) {
  const HessianJob job = ks_job(mode, s, m, ks);
  // The functional name is taken as exactly 10 characters and needs no terminator.
  return {job.molecule, kohn_sham({ks.DFname, 10}), bind_store(dgstore, s.nbas, s.natom),
          ks_route(mode, job.setup, job.molecule)};
}

RowBlock bind_block(const int32_t* natom, double* hrow, double* gmurow, double* galrow, double* gxcrow) {
  // A null gxcrow becomes an empty Mat instead of a view on a null row.
  return {bind_hrow(hrow, natom), foundation::Mat(gmurow, 3, 3), foundation::Mat(galrow, 3, 9),
          gxcrow ? bind_hrow(gxcrow, natom) : foundation::Mat{}};
}

HessianOutputs bind_outputs(const int32_t* natom, double* hess, double* dmu, double* dalpha) {
  // Widened to 64 bits before the product. For natom = 2, n3 is 6, so hess is 6 by 6, dmu 6 by 3
  // and dalpha 6 by 9.
  const int64_t n3 = 3 * int64_t{foundation::count_arg<"natom">(natom)};
  return {foundation::Mat(hess, n3, n3), foundation::Mat(dmu, n3, 3), foundation::Mat(dalpha, n3, 9)};
}

const CatalogueType* dispatch(const char* moltype, const int32_t* natom, const int32_t* Zatom, const double* xyz) {
  // Without a name the function leaves before natom, Zatom or xyz is looked at.
  if (!moltype) return nullptr;
  const int64_t N = foundation::count_arg<"natom">(natom);
  return catalogue_dispatch(moltype, *natom, foundation::CIVec(Zatom, N), foundation::CMat(xyz, 3, N));
}

}  // namespace vibration
