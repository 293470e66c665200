// Building blocks of the coupled-perturbed Hartree-Fock response to the
// displacement of one atom A along x, y, z (direction k, first and fastest
// index of every (3,...) array).  Per spin s the orbitals are the columns of
// corb(:,:,s) (occupied 1..nocc, virtual a = orbital nocc+a), their energies
// eorb(:,s) in eV; n = nbas.
//
//   basis transforms, each out(k) = L M(k) R^T for k = 1, 2, 3:
//     projgradn  P_s M P_s          (n,n)    gradn2mo, aofmat2mo  C_v^T M C_o  (v,o)
//     gradn2oc   C_o^T M C_o  (o,o) mouai2ao   C_v U C_o^T        (n,n)
//     make_fqp, make_sqp  C^T M C   (n,n)    mo2ao      C M C^T            (n,n)
//   skeleton   V_s = h^k + G^k_s - (J[Q_1] + J[Q_2] - K[Q_s]),  Q_s = P_s S^k P_s
//   response   F_s = V_s + J_1 + J_2 - K_s  (J_s, K_s of the trial density of spin s)
//   amplitudes U(k,a,i) = (F_ai - e_i S_ai)/(e_i - e_a), damped with U_prev
//   MO derivative density and energy-weighted density from U and S^k.
//
// One kernel does every transform: a half product into an n-sized work
// matrix, a barrier, the second product into the direction-k slice, in a
// team of 8 split over columns in contiguous blocks (every output element is
// written by one thread).  The rest is serial.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "scf/two_electron.hpp"

namespace secondderiv {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;
using CArr4 = foundation::View<const double, 4>;

// Basis transforms (M, out with direction first).  P (n,n,2), corb (n,n,2).
void projgradn(CArr3 P, int32_t s, CArr3 M, Arr3 out);
void gradn2mo(CArr3 corb, int32_t s, CArr3 M, int32_t nvir, int32_t nocc, Arr3 out);
void aofmat2mo(CArr3 corb, int32_t s, CArr3 M, int32_t nvir, int32_t nocc, Arr3 out);
void gradn2oc(CArr3 corb, int32_t s, CArr3 M, int32_t nocc, Arr3 out);
void mouai2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr3 U, Arr3 out);
void make_fqp(CArr3 corb, int32_t s, CArr3 M, Arr3 out);
void make_sqp(CArr3 corb, int32_t s, CArr3 M, Arr3 out);
void mo2ao(CArr3 corb, int32_t s, CArr3 M, Arr3 out);
// The kernel of every transform: out(k) = C_L M(k) C_R^T for k = 1, 2, 3,
// with C_L (C_R) the orbitals of spin s from column `left` (`right`) on, as
// many as M(k) has rows (columns).
void orbital_sandwich(CArr3 corb, int32_t s, int32_t left, int32_t right, CArr3 M, Arr3 out);

// Coulomb and exchange of the k-slices of `count` (3,n,n) arrays D[c], in one
// pass over the stored integrals: J[c](k) = J[D[c](k)], K[c](k) = K[D[c](k)].
void constructjk_slices(const scf::StoredIntegrals& in, int32_t count, const CArr3* D, const Arr3* J,
                        const Arr3* K);

// The same for symmetric slices D[c](k), in about three fifths of the work:
// each integral adds half of the exchange orderings, and K = X + X^T.
void constructjk_symmetric_slices(const scf::StoredIntegrals& in, int32_t count, const CArr3* D, const Arr3* J,
                                  const Arr3* K);

// Skeleton matrices; dgmat (3,n,n,2).
void make_aovmat(const scf::StoredIntegrals& in, CArr3 Q1, CArr3 Q2, CArr3 dtmat, CArr3 dvmat, CArr4 dgmat, Arr3 V1,
                 Arr3 V2);
void make_aovmat_rhf(const scf::StoredIntegrals& in, CArr3 Q, CArr3 dtmat, CArr3 dvmat, CArr4 dgmat, Arr3 V);
// The same from J[Q_s], K[Q_s] built by the caller (for several atoms in one
// pass over the integrals).
void skeleton_from_jk(CArr3 J1, CArr3 K1, CArr3 J2, CArr3 K2, CArr3 dtmat, CArr3 dvmat, CArr4 dgmat, Arr3 V1,
                      Arr3 V2);
void skeleton_from_jk_rhf(CArr3 J, CArr3 K, CArr3 dtmat, CArr3 dvmat, CArr4 dgmat, Arr3 V);
void make_aofmat(CArr3 V1, CArr3 V2, CArr3 J1, CArr3 K1, CArr3 J2, CArr3 K2, Arr3 F1, Arr3 F2);
void make_aofmat_rhf(CArr3 V, CArr3 J, CArr3 K, Arr3 F);
// D(k) <- D(k) + D(k)^T.
void symaddaouai(Arr3 D);

// Amplitudes (3,v,o); eorb (n,2).
void update_mouai(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 F, CArr3 Sv, CArr3 Uprev, double mix,
                  Arr3 Unew);
void mouai1(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 F, CArr3 Sv, Arr3 U);
// Sum of squared differences; an empty spin adds nothing.
double sqrdiff(CArr3 X1, CArr3 X2, CArr3 Y1, CArr3 Y2);
double sqrdiff_rhf(CArr3 X, CArr3 Y);

// MO-basis derivative matrices over all orbital pairs, (3,n,n).
void make_uqp(CMat eorb, int32_t s, CArr3 F, CArr3 Sm, Arr3 U);
void make_pqp(int32_t nocc, CArr3 Sm, CArr3 U, Arr3 P);
void make_wqp(int32_t nocc, CMat eorb, int32_t s, CArr3 F, CArr3 Sm, CArr3 U, Arr3 W);
void make_eqp(CMat eorb, int32_t s, CArr3 A, CArr3 B, Arr3 out);
void make_epp(CMat eorb, int32_t s, CArr3 A, CArr3 B, Mat out);

// Electronic dipole derivative d(k,c) = -sum [(dP_a + dP_b)(k) dipint(c) +
// (P_a + P_b) dmmat(k,c)], e; team of 3 over c.  dipint (n,n,3), rho
// (n,n,2), dmmat (3,n,n,3), gdmtr (3,n,n,2), d (3,3).
void grad_mu_ele(CArr3 dipint, CArr3 rho, CArr4 dmmat, CArr4 gdmtr, Mat d);
// Nuclear part: Zatom(A) on the diagonal.
void grad_mu_nuc(int32_t iatom, foundation::CIVec Zatom, Mat d);

}  // namespace secondderiv
