// Field derivatives of the density by central finite differences: the SCF is
// solved again with a uniform field of +0.05 and -0.05 V/angstrom along each
// axis (order +x, -x, +y, -y, +z, -z), each run started from the unperturbed
// state, and dpdf(:,:,s,d) = (P_s(+d) - P_s(-d))/0.1.  The field enters the
// one-electron matrix only: Vne' = Vne + sum_k f_k dipint(:,:,k) (an electron
// at r has the energy +f.r).  A field SCF that ends at its iteration limit
// prints one warning line; its density is still used.
//
// Given a frame fixed to the molecule, the fields lie along its axes and the
// derivatives are turned back to the input axes.  The central differences
// carry an error of the field step squared times the third derivative
// along the field, which is no tensor: along the input axes the
// polarizability's invariants then follow the turn of the input (NO B3LYP:
// 26e-6 angstrom^3 in its mean).
#pragma once

#include <cstdint>

#include "foundation/frame.hpp"
#include "response/field_cphf.hpp"
#include "scf/scf_engine.hpp"

namespace response {

inline constexpr double kFieldStep = 0.05;  // V/angstrom

// The molecule and its converged state, as every field SCF reads them.
struct FieldScf {
  const char* name;  // the field-SCF procedure, for the warning line
  scf::Method method;
  int32_t maxiter;
  double ratio, thresh;
  scf::TwoElectronSource src;
  const scf::KsGrid* grid;  // Kohn-Sham only (its srho is scratch)
  CMat S, T, Vne;
  int32_t north;
  CMat X;
  CArr3 dipint;
  CArr3 gamma, rho, qmt, vdx;  // unperturbed; vdx for integral-direct Kohn-Sham (may be empty otherwise)
  bool close_start = false;    // the field SCFs run as close starts (see scf::ScfControl)
  // Kohn-Sham only, each (n,n,2,6) by field column or empty: start_shift is
  // added to gamma in the first cycle of that field's SCF (a start next to
  // its solution); field_shift receives its converged gamma minus the
  // unperturbed one.
  foundation::View<const double, 4> start_shift{};
  Arr4 field_shift{};
  // The axes of the fields (columns, in the input's coordinates), or null:
  // the input axes.
  const foundation::Frame* axes = nullptr;
};

// One field SCF for the field f(3): converged P, Q (n,n,2); with F and eps
// given also the Fock matrices T + Vne' + gamma and their orbital energies
// (n,2).  `label` names the field in the warning.  Returns how the SCF ended.
scf::ScfOutcome field_scf(const FieldScf& f, const double* field, const char* label, Arr3 P, Arr3 Q, Arr3* F = nullptr,
               Mat* eps = nullptr);

// dpdf (n,n,2,3) from the six field SCFs.
void dervdmtr_finite(const FieldScf& f, Arr4 dpdf);

// The Hartree-Fock fallback: also the finite-difference Fock derivative in the
// unperturbed orbitals, epq = C_s^T dF_s,d C_s, ep = d eps/dF, and the
// undamped amplitudes U_s(a,i,d) = epq(nocc+a,i,s,d)/(e_i - e_a).
void dervdmtr_hf_fint(const FieldScf& f, int32_t nalpha, int32_t nbeta, CMat eorb, CArr3 corb,
                      const FieldResponse& out);

}  // namespace response
