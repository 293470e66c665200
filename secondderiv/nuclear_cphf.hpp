// Coupled-perturbed Hartree-Fock response of a converged state (stored
// integrals) to the displacement of one atom A along x, y and z.
//
// Per spin s, with h^k = dT/dR_Ak + dV/dR_Ak, S^k = dS/dR_Ak and
// G^k_s = dgmat(k,:,:,s), the skeleton matrix
//   V_s = h^k + G^k_s - (J[P_a S^k P_a] + J[P_b S^k P_b] - K[P_s S^k P_s])
// and the amplitudes U_s(k,a,i) solve
//   U_s(k,a,i) = (F_s,ai - e_i S^k_ai)/(e_i - e_a),
//   F_s = V_s + J_a + J_b - K_s,  J_s, K_s of D_s = X + X^T, X = C_v U_s C_o^T,
// a symmetric linear system (positive definite for a stable state), solved
// per direction k by conjugate gradients preconditioned by the gaps e_a - e_i
// from U = 0, until the summed squared change that the plain update above
// would make is below 1e-12.  A search direction of non-positive curvature
// (an unstable state), or 500 iterations, is failure.
// From the F of the solution the MO derivative density and energy-weighted density
//   P_ij = -S^k_ij, P_ai = P_ia = U_ai;  W_ij = F_ij - (e_i + e_j) S^k_ij,
//   W_ai = W_ia = e_i U_ai  (U_ai recomputed from F undamped)
// go to the AO basis: gdmtr(k,:,:,s) = C P C^T, gwmtr = C W C^T; the dipole
// derivative is gmurow = grad_mu_ele + Zatom(A) on the diagonal.
//
// Equal spin densities take the one-spin form (V = h^k + G^k_1 - 2J[Q] +
// K[Q], F = V + 2J - K) and copy spin 1 into spin 2.  A response that cannot
// be formed (a spin without virtual orbitals, an occupied-virtual gap below
// 1e-8 eV) and a failed iteration return 1 with every output zero, so that
// the caller differentiates by displaced SCF runs instead.
//
// With the Raman bit (propmask 4..7) the polarizability derivative galrow
// follows from the converged amplitudes and the field response
// (secondderiv/raman_polarizability.hpp); otherwise it stays zero.
//
// Units: gdmtr 1/angstrom, gwmtr eV/angstrom, gmurow e, galrow angstrom^2.
#pragma once

#include <cstdint>
#include <span>

#include "secondderiv/cphf_system.hpp"

namespace secondderiv {

// The rows of atom A: gdmtr, gwmtr (3,n,n,2), gmurow (3,3), galrow (3,3,3).
struct AtomResponse {
  Arr4 gdmtr, gwmtr;
  Mat gmurow;
  Arr3 galrow;
};

// dgmat (3,n,n,2): derivative two-electron matrices of A with exchange
// fraction 1.  Return cphf_fail: 0 success, 1 no response (outputs zero).
int32_t graddmtr_hf_cphf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                         const RamanFieldInputs& raman, const AtomResponse& out);
// The one-spin form with nalpha occupied orbitals in both spins.
int32_t graddmtr_hf_cphf_rhf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                             const RamanFieldInputs& raman, const AtomResponse& out);
// The two-spin iteration without the restricted test (the oracle of the
// one-spin form in tests).  `iterations`, when given, receives the count.
int32_t graddmtr_hf_cphf_uhf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                             const RamanFieldInputs& raman, const AtomResponse& out, int32_t* iterations = nullptr);

// One atom of a joint solve: its dgmat block, Raman field inputs and rows.
struct AtomRequest {
  int32_t iatom;
  CArr4 dgmat;
  RamanFieldInputs raman;
  AtomResponse out;
};

// graddmtr_hf_cphf of several atoms at once: every iteration makes one pass
// over the integrals for the trial densities of all atoms still iterating,
// and each atom converges or fails as it would alone.  fails[a] receives
// atom a's cphf_fail.
void graddmtr_hf_cphf_atoms(int32_t propmask, const CphfSystem& sys, std::span<const AtomRequest> atoms,
                            int32_t* fails);

}  // namespace secondderiv
