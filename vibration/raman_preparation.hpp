// The response of a converged Hartree-Fock molecule (stored integrals) to a
// uniform electric field, prepared once per Hessian for the polarizability
// derivatives of every atom.  Per spin s and field directions d, d1, d2
// (spin before the field indices, n = nbas):
//   mokppa (va,na,3), mokppb (vb,nb,3)  field amplitudes U_s(a,i,d)
//   pe  (n,n,2,3)    field-derivative densities
//   epq (n,n,2,3)    MO field response matrices
//   pee (n,n,2,3,3)  C_v T C_v^T,  T(a,b) = sum_i U(a,i,d1)U(b,i,d2) + U(a,i,d2)U(b,i,d1)
//   wee (n,n,2,3,3)  the same with T weighted by e_i, plus Y + Y^T,
//                    Y = C_v M C_o^T, M(a,k) = sum_i E(i,k,d1)U(a,i,d2) + E(i,k,d2)U(a,i,d1)
//   gpe, gpee        J[X_alpha] + J[X_beta] - K[X_s] of pe and pee
// The field equations are solved coupled-perturbed, with the finite-field
// fallback when they fail.
#pragma once

#include <cstdint>
#include <vector>

#include "response/finite_field.hpp"
#include "secondderiv/nuclear_cphf.hpp"

namespace vibration {

struct RamanField {
  std::vector<double> mokppa, mokppb, pe, epq, pee, wee, gpe, gpee;
  // The arrays as the nuclear response reads them (dgpe, dgpee absent).
  secondderiv::RamanFieldInputs inputs() const;
};

// `f` describes the molecule for the finite-field fallback.
RamanField raman_preparation(const response::FieldScf& f, int32_t nalpha, int32_t nbeta,
                             const scf::StoredIntegrals& in, foundation::CMat eorb, foundation::CArr3 corb);

}  // namespace vibration
