// Coupled-perturbed Hartree-Fock response to a uniform static electric field
// along x, y and z, for a converged unrestricted state, with stored integrals
// or integral-direct builds.
//
// Per direction d the amplitudes U_s(a,i,d) of both spins solve
//   (e_{nocc+a} - e_i) U_s(a,i,d) + G_s(a,i,d) = -(C_vir^T dipint C_occ)_s(a,i,d),
//   G_s = C_vir^T (J[P_a] + J[P_b] - K[P_s]) C_occ,
//   P_s = X + X^T,  X = C_vir U_s C_occ^T,
// a symmetric system, positive definite for a stable state and indefinite
// but still solvable at a saddle point (an unstable state, whose response it
// then is): conjugate gradients from U = 0, preconditioned by the
// orbital-energy gaps, a negative curvature taken as an ordinary step, until the
// summed squared preconditioned residual (the change a plain update
// U <- R/(e_i - e_a) would make) is below 1e-20, so that polarizabilities
// of neighbouring geometries difference cleanly.  (A damped fixed-point
// iteration stalls or diverges where the state is close to an instability,
// as doublet NO2 is along its antisymmetric stretch; conjugate gradients
// converge there in a few tens of iterations.)  Every iteration passes the trial densities of all spins and
// directions through one walk of the stored integrals, or through one
// integral-direct build per direction.  (Unlike SCFs in a finite field, the
// solve keeps the state it starts from: a doublet with a half-filled
// degenerate level has a free rotation of its hole, which a field turns
// toward its own axis, and a field SCF follows that rotation for hundreds of
// cycles without converging.)  When both spins hold
// the same orbitals one set is solved with G = C_vir^T (2J[P] - K[P]) C_occ.
// A spin without occupied or virtual orbitals has no amplitudes and no
// response density; the other spin is solved as usual.  The converged
// amplitudes are checked against the true equations (one more build of the
// response Fock part, now of U itself, which then gives W): the recurrences
// track the residual only as long as every build applies the same linear
// map.  A breakdown (a search direction of zero or non-finite curvature), a
// non-finite residual, 500 iterations without convergence or a true residual
// well above the converged one is a failure: the outputs are zeroed and the
// result is 1.
//
// Outputs: dpdf(n,n,2,3) = P_s,d of the amplitudes; epq(n,n,2,3) =
// C_s^T W_s,d C_s with W_s = dipint + J[P_a] + J[P_b] - K[P_s]; ep(n,2,3)
// its diagonal.
// Units: U per V/angstrom, W and epq in eV per V/angstrom.
#pragma once

#include <cstdint>
#include <functional>

#include "response/field_blocks.hpp"
#include "response/jk_build.hpp"
#include "scf/direct_potential.hpp"

namespace response {

struct FieldResponse {
  Arr3 Ua, Ub;     // (nvir_a,nalpha,3), (nvir_b,nbeta,3)
  Arr4 dpdf, epq;  // (n,n,2,3)
  Arr3 ep;         // (n,2,3)
};

// The response Fock part of the trial densities of one iteration: P and G
// hold nsets blocks of (n,n,3), set after set; G of set k and direction d is
// J[P_1,d] + J[P_2,d] - K[P_k,d] for two sets, 2 J[P_1,d] - K[P_1,d] for one.
using ResponseFock = std::function<void(int32_t nsets, const double* P, double* G)>;
ResponseFock stored_response_fock(const StoredIntegrals& in);
// Screened with drctcut as the SCF's builds are.
ResponseFock direct_response_fock(const scf::DirectIntegrals& in, double drctcut);

// The closed-shell iteration where nalpha == nbeta and both spins have the
// same orbitals, else the open-shell one.
// Returns cphf_fail (0 or 1).
int32_t dervdmtr_hf_cphf(int32_t nalpha, int32_t nbeta, const StoredIntegrals& in, CArr3 dipint, CMat eorb,
                         CArr3 corb, const FieldResponse& out);
int32_t dervdmtr_hf_cphf(int32_t nalpha, int32_t nbeta, const ResponseFock& fock, CArr3 dipint, CMat eorb,
                         CArr3 corb, const FieldResponse& out);

// The closed-shell iteration over the alpha orbitals; both spin slots of
// dpdf, epq and ep receive its values.  U (nvir,nocc,3).  The closed-shell
// branch of dervdmtr_hf_cphf is this procedure.
int32_t dervdmtr_cphf_rhf(int32_t nocc, const StoredIntegrals& in, CArr3 dipint, CMat eorb, CArr3 corb, Arr3 U,
                          Arr4 dpdf, Arr4 epq, Arr3 ep);
int32_t dervdmtr_cphf_rhf(int32_t nocc, const ResponseFock& fock, CArr3 dipint, CMat eorb, CArr3 corb, Arr3 U,
                          Arr4 dpdf, Arr4 epq, Arr3 ep);

// The iteration on explicitly chosen orbital sets (1 = closed shell, 2 = the
// two spins), without the restricted test: the oracle of the closed-shell
// branch in tests and the work of both entries.
// `iterations`, when given, receives the number of iterations run.
int32_t field_cphf(int32_t nsets, const int32_t* nocc, const StoredIntegrals& in, CArr3 dipint, CMat eorb,
                   CArr3 corb, Arr3* U, Arr4 dpdf, Arr4 epq, Arr3 ep, int32_t* iterations = nullptr);
int32_t field_cphf(int32_t nsets, const int32_t* nocc, const ResponseFock& fock, CArr3 dipint, CMat eorb,
                   CArr3 corb, Arr3* U, Arr4 dpdf, Arr4 epq, Arr3 ep, int32_t* iterations = nullptr);

}  // namespace response
