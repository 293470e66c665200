/*
 * Chooses how a molecule's Hessian gets its density derivatives and passes that choice to the
 * driver that fills the outputs. The method is tested first, then the integral mode. Kohn-Sham
 * jobs go to generic_hessian with a route that handles both modes itself, while Hartree-Fock jobs
 * go to hf_hessian with either a direct route or a stored-integral batch. For the stored batch
 * with the Raman bit, the field response is computed beforehand and handed in.
 */
#include "vibration/molecule_hessian.hpp"

#include <vector>

#include "vibration/catalogue_types.hpp"
#include "vibration/hf_density_routes.hpp"
#include "vibration/ks_hessian_routes.hpp"
#include "vibration/raman_preparation.hpp"

namespace vibration {

namespace {

using secondderiv::IntegralMode;

// With the Raman bit, the molecule's response to a uniform field, once for
// every atom's polarizability derivative.
RamanField field_response(const HessianJob& job, const StoredHartreeFock& s) {
  const secondderiv::DisplacedSetup& st = job.setup;
  scf::TwoElectronSource src;
  // Points into the job's own integrals, the same ones raman_preparation receives below, so the
  // job must stay alive through this call.
  src.stored = &s.cphf.ints;
  const response::FieldScf f{"hf_weext",
                             scf::Method::hf,
                             st.maxiter,
                             st.ratio,
                             st.thresh,
                             src,
                             nullptr,
                             s.cphf.S,
                             s.T,
                             s.Vne,
                             s.north,
                             s.X,
                             s.cphf.dipint,
                             s.gamma,
                             job.molecule.rho,
                             job.molecule.qmt,
                             foundation::CArr3()};
  return raman_preparation(f, st.nalpha, st.nbeta, s.cphf.ints, s.cphf.eorb, s.cphf.corb);
}

// Requires job.stored_hf to hold a value, since it is dereferenced without a test.
void stored_hf_hessian(const HessianJob& job, const HessianOutputs& out, const CatalogueType* type) {
  const StoredHartreeFock& s = *job.stored_hf;
  const bool raman = secondderiv::raman_requested(job.setup.propmask);
  // Declared at function scope so that it lives until hf_hessian returns; without the Raman bit it
  // stays unused and empty inputs are passed instead.
  RamanField field;
  if (raman) field = field_response(job, s);
  hf_hessian(job.molecule,
             stored_batch(s.cphf, started_from(job.setup, job.molecule),
                          raman ? field.inputs() : secondderiv::RamanFieldInputs{}),
             out, type);
}

}  // namespace

void molecule_hessian(const HessianJob& job, const HessianOutputs& out, const CatalogueType* type) {
  // row_atoms gives the route its atoms in advance, which lets it group their runs and derive the
  // last atom from the others.
  if (job.method == HessianMethod::kohn_sham)
    generic_hessian(job.molecule, kohn_sham({job.setup.ks.dfname, 10}),
                    ks_route(job.mode, job.setup, job.molecule, row_atoms(job.molecule, type)), out, type);
  else if (job.mode == IntegralMode::direct)
    hf_hessian(job.molecule, direct_route(started_from(job.setup, job.molecule), job.molecule.direct.xyz), out, type);
  else
    stored_hf_hessian(job, out, type);
}

}  // namespace vibration
