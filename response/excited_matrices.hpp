// Matrices of singly excited states of a closed-shell Hartree-Fock reference
// (alpha orbitals C = corb(:,:,1), energies e = eorb(:,1)) in the window of
// occupied orbitals Ncore+1..Nocc and virtual orbitals Nocc+1..Nocc+Nvir.
// Compound index ia = (i - Ncore - 1) Nvir + (a - Nocc), virtual fastest.
//   singlet A   = d(e_a - e_i) + 2(ia|jb) - (ij|ab)     triplet A   = d(e_a - e_i) - (ij|ab)
//   A - B       = d(e_a - e_i) + (ib|ja) - (ij|ab)      (both spins)
//   singlet A+B = d(e_a - e_i) + 4(ia|jb) - (ij|ab) - (ib|ja)
//   triplet A+B = d(e_a - e_i) - (ij|ab) - (ib|ja)
// Column jb is what the J/K build gives for the unit excitation D = c_b c_j^T,
// transformed to the window: J -> (ia|jb), K -> (ij|ab), K^T -> (ib|ja).  The
// window integrals are formed here by the partial four-index transformation
// of mo_transform.hpp (equal to rounding, and far cheaper than Ndim J/K
// builds).  The matrices are symmetric only to rounding and are not
// symmetrised.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "response/jk_build.hpp"

namespace response {

struct Window {
  int32_t Ncore, Nocc, Nvir;
  int64_t nocc() const { return int64_t{Nocc} - Ncore; }
  int64_t ndim() const { return nocc() * Nvir; }
};

enum class Method { tda, rpa };
enum class Spin { singlet, triplet };

// Number of alpha orbital energies strictly below -140 eV.
int32_t count_ncore(int64_t n, foundation::CMat eorb);

// TDA: m1 = A (m2 not read).  RPA: m1 = A - B, m2 = A + B.  (Ndim, Ndim) each.
void excitation_matrices(Method method, Spin spin, const StoredIntegrals& in, foundation::CMat eorb, foundation::CMat C,
                         Window w, foundation::Mat m1, foundation::Mat m2);

// D (n,n) = C_vir X C_occ^T over the window; X (Nvir, Nocc - Ncore).
void mokpp2aokppab(foundation::CMat C, Window w, foundation::CMat X, foundation::Mat D);
// Mmo (n,n) = C^T M C over all orbitals.
void makemowmat(foundation::CMat C, foundation::CMat M, foundation::Mat Mmo);
// out (Nvir, Nocc - Ncore) = <a|M|i> over the window.
void makemodpli(foundation::CMat C, foundation::CMat M, Window w, foundation::Mat out);
// R = P Q for (Ndim, Ndim) matrices, columns of R split over a team of 8.
void makempmat(int64_t ndim, foundation::CMat P, foundation::CMat Q, foundation::Mat R);

}  // namespace response
