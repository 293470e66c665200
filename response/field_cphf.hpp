// Coupled-perturbed Hartree-Fock response to a uniform static electric field
// along x, y and z, for a converged unrestricted state with stored integrals.
//
// Per spin s the amplitudes U_s(a,i,d) solve, by a damped fixed-point
// iteration (mix 0.8 of the new value, start U = R(dipint)/(e_i - e_a)),
//   U_s(a,i,d) = R_s(a,i,d)/(e_i - e_{nocc+a}),
//   R_s = C_vir^T W_s C_occ,  W_s = dipint + J[P_a] + J[P_b] - K[P_s],
//   P_s = X + X^T,  X = C_vir U_s C_occ^T,
// until the summed squared amplitude change is below 1e-12.  Every iteration
// passes the response densities of all spins and directions through one walk
// of the stored integrals.  When both spins hold the same orbitals one set
// is solved with W = dipint + 2J[P] - K[P].  A spin without occupied or
// virtual orbitals has no amplitudes and no response density; the other spin
// is solved as usual.  From iteration 11 a residual above 1.01 times the
// previous one, or 500 iterations without convergence, is a failure: the
// outputs are zeroed and the result is 1.
//
// Outputs: dpdf(n,n,2,3) = P_s,d; epq(n,n,2,3) = C_s^T W_s,d C_s; ep(n,2,3)
// its diagonal, all from the amplitudes that entered the last iteration.
// Units: U per V/angstrom, W and epq in eV per V/angstrom.
#pragma once

#include <cstdint>

#include "response/field_blocks.hpp"
#include "response/jk_build.hpp"

namespace response {

struct FieldResponse {
  Arr3 Ua, Ub;     // (nvir_a,nalpha,3), (nvir_b,nbeta,3)
  Arr4 dpdf, epq;  // (n,n,2,3)
  Arr3 ep;         // (n,2,3)
};

// The open-shell iteration, or the closed-shell one when isrestricted2 holds.
// Returns cphf_fail (0 or 1).
int32_t dervdmtr_hf_cphf(int32_t nalpha, int32_t nbeta, const StoredIntegrals& in, CArr3 dipint, CMat eorb,
                         CArr3 corb, const FieldResponse& out);

// The closed-shell iteration over the alpha orbitals; both spin slots of
// dpdf, epq and ep receive its values.  U (nvir,nocc,3).
int32_t dervdmtr_cphf_rhf(int32_t nocc, const StoredIntegrals& in, CArr3 dipint, CMat eorb, CArr3 corb, Arr3 U,
                          Arr4 dpdf, Arr4 epq, Arr3 ep);

// The iteration on explicitly chosen orbital sets (1 = closed shell, 2 = the
// two spins), without the restricted test: the oracle of the closed-shell
// branch in tests and the work of both entries.
// `iterations`, when given, receives the number of iterations run.
int32_t field_cphf(int32_t nsets, const int32_t* nocc, const StoredIntegrals& in, CArr3 dipint, CMat eorb,
                   CArr3 corb, Arr3* U, Arr4 dpdf, Arr4 epq, Arr3 ep, int32_t* iterations = nullptr);

}  // namespace response
