// Building blocks of the field response (coupled-perturbed Hartree-Fock and
// the Raman field products).  Per spin s the orbitals are the columns of
// corb(:,:,s) (occupied 1..nocc, virtual nocc+1..nocc+nvir), their energies
// eorb(:,s) in eV; field directions d = 1..3 (x, y, z) are always all done.
//
//   AO field derivative of the Fock matrix  W_s = dipint + J_a + J_b - K_s
//   occupied-virtual block                  R(a,i,d) = C_{nocc+a}^T W_d C_i
//   amplitudes                              U(a,i,d) = R(a,i,d)/(e_i - e_{nocc+a})
//   AO response density                     P_d = X_d + X_d^T,  X_d = C_vir U_d C_occ^T
//   orbital-basis Fock derivative           E(p,q,d) = C_p^T W_d C_q
//
// The matrix products run as one two-product kernel: out = L M R with a
// half product into scratch first, in a team of 8 split over columns.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace response {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;

using CArr4 = foundation::View<const double, 4>;

// Wa = dipint + Ja + Jb - Ka, Wb = dipint + Ja + Jb - Kb, all (n,n,3).
void makeaowmat(CArr3 dipint, CArr3 Ja, CArr3 Ka, CArr3 Jb, CArr3 Kb, Arr3 Wa, Arr3 Wb);
// W = dipint + 2J - K.
void makeaowmat_rhf(CArr3 dipint, CArr3 J, CArr3 K, Arr3 W);
// R(nvir,nocc,3) = C_vir^T W_d C_occ.
void aowmat2mo(CArr3 corb, int32_t s, CArr3 W, int32_t nvir, int32_t nocc, Arr3 R);
// X(n,n,3) = C_vir U_d C_occ^T, not symmetrised.
void mokpp2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr3 U, Arr3 X);
// X_d <- X_d + X_d^T.
void symaddaokpp(Arr3 X);
// Unew = mix R/(e_i - e_a) + (1 - mix) Uold.
void umokpp(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 R, CArr3 Uold, double mix, Arr3 Unew);
// U = R/(e_i - e_a), undamped.
void makemokpp(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 R, Arr3 U);
// Sum of squared changes over both spins; an empty spin adds nothing.
double sqdf(CArr3 Uold_a, CArr3 Uold_b, CArr3 Unew_a, CArr3 Unew_b);
double sqdf_rhf(CArr3 Uold, CArr3 Unew);
// E(n,n,3) = C^T W_d C over all orbitals of spin s.
void make_wpq(CArr3 corb, int32_t s, CArr3 W, Arr3 E);
// e(i,d) = A(i,i,d).
void pick_epp(CArr3 A, Mat e);

// Raman field products of one spin (U (nvir,nocc,3), symmetric in (d,e)):
//   Mkk(a,b,d,e)  = sum_i U(a,i,d)U(b,i,e) + U(a,i,e)U(b,i,d)
//   Mekk(a,b,d,e) = the same weighted by e_i
//   Mejk(a,k,d,e) = sum_j U(a,j,d)E(j,k,e) + U(a,j,e)E(j,k,d),  E = epq of the spin
// and their AO forms A = C_vir M C_vir^T and A = Y + Y^T, Y = C_vir Mejk C_occ^T.
void make_mokpkp(int32_t nvir, int32_t nocc, CArr3 U, Arr4 Mkk);
void make_moekpkp(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 U, Arr4 Mekk);
void make_moejkp(int32_t nvir, int32_t nocc, CArr3 U, CArr3 E, Arr4 Mejk);
void mokpkp2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr4 M, Arr4 A);
void moejkp2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr4 M, Arr4 A);

}  // namespace response
