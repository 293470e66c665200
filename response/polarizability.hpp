// Static dipole polarizability of the converged molecule, in angstrom^3, from
// the field derivatives of the density:
//   a(j,i) = - sum_{mu,nu} (dpdf_a + dpdf_b)(mu,nu,j) dipint(mu,nu,i),
//   polar = (a + a^T)/2 [e angstrom^2/V], times e^2/(4 pi eps0) = hbar c / (1/alpha)
// = kHbarC / kInvFineStructure eV angstrom to give angstrom^3.
// Hartree-Fock takes dpdf from the coupled-perturbed iteration (finite field
// when it fails), with stored integrals or integral-direct builds (finite
// fields when a host's direct call brings no orbitals); every functional
// takes it from the six field SCFs.
#pragma once

#include <cstdint>
#include <limits>

#include "foundation/fixed_text.hpp"
#include "grid/xc_integration.hpp"
#include "response/finite_field.hpp"

namespace response {

// polar(3,3) in e angstrom^2/V.
void polarizability(CArr3 dipint, CArr4 dpdf, Mat polar);
// polar *= hbar c, then /= 1/alpha.
void to_cubic_angstrom(Mat polar);

// The response Fock builder of a run's two-electron source: over the stored
// integrals when it holds them, integral-direct (screened with its drctcut)
// otherwise.
ResponseFock response_fock(const scf::TwoElectronSource& src);

// The coupled-perturbed response with the finite-field fallback (`f` serves
// only the fallback).
void dervdmtr_hf(const FieldScf& f, int32_t nalpha, int32_t nbeta, const StoredIntegrals& in, CMat eorb, CArr3 corb,
                 const FieldResponse& out);
void dervdmtr_hf(const FieldScf& f, int32_t nalpha, int32_t nbeta, const ResponseFock& fock, CMat eorb, CArr3 corb,
                 const FieldResponse& out);
// Hartree-Fock: dervdmtr_hf, then the tensor [angstrom^3].
void hf_polarize(const FieldScf& f, int32_t nalpha, int32_t nbeta, const StoredIntegrals& in, CMat eorb, CArr3 corb,
                 Mat polar);
void hf_polarize(const FieldScf& f, int32_t nalpha, int32_t nbeta, const ResponseFock& fock, CMat eorb, CArr3 corb,
                 Mat polar);
// The finite-field route (Kohn-Sham) [angstrom^3].
void field_polarize(const FieldScf& f, Mat polar);

// Everything the entry procedures read.  `stored` or `direct` is set; the grid
// part is read for functionals only, the orbitals and electron counts for
// Hartree-Fock only (absent in a host's direct call).
struct PolarizeInput {
  foundation::CField theory;  // 10 characters
  int32_t hf_maxiter, ks_maxiter;
  double hf_ratio, hf_thresh, ks_ratio, ks_thresh;
  const StoredIntegrals* stored;
  const scf::DirectIntegrals* direct;
  double drctcut;
  grid::ShellsOnAtoms shells;
  int64_t ngrid;
  CMat sxyz;
  foundation::CVec wght;
  foundation::CIMat shpairflag, pp2tp;
  CMat S, T, Vne;
  int32_t north;
  CMat X;
  CArr3 dipint, gamma, rho, qmt, vdx;
  int32_t nalpha, nbeta;
  CMat eorb;
  CArr3 corb;
  // GB: a functional's basis values on the grid are stored only where they
  // fit beside the stored integrals (scf::stores_basis_values); the host's
  // entries give no limit.
  double ramlimit = std::numeric_limits<double>::infinity();
  // The axes of finite fields (see FieldScf), or null: the input axes.
  const foundation::Frame* axes = nullptr;
};

// polarize / polarize_direct: by method, the Hartree-Fock route for "HF",
// "MP2", "RPA", "TDA", else the Kohn-Sham route on the molecular grid.
void polarize(const PolarizeInput& in, Mat polar);

}  // namespace response
