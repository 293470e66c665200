// The excitation eigenproblems in symmetric form.  A general eigensolver
// on A or (A-B)(A+B) fails on exactly degenerate excitations (atoms,
// molecules of high symmetry): they leave subdiagonal elements of its
// Hessenberg matrix at the rounding level, above its deflation threshold of
// 2e-16 ||A||_1 / n, so its QR steps run into their limit, or end in a 2 x 2
// block whose roots split by about the square root of the rounding.
//   TDA: A is symmetric to rounding; the mean of A and A^T is diagonalised.
//   RPA: with A - B = U^T U (Cholesky; A - B is positive definite for a
//   reference that is stable against complex orbital rotations),
//   (A-B)(A+B) T = E^2 T is similar to U (A+B) U^T z = E^2 z, T = U^T z.
// Both give every eigenpair ordered by increasing |lambda|, as the general
// solver does, and orthonormal z: the vectors of a degenerate root span its
// eigenspace, so the oscillator strengths summed over it are those of the
// exact problem.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace response {

enum class SymmetricEnd { solved, not_converged, not_positive_definite };

// Whether the (n,n) matrix a, symmetric to rounding, is positive definite:
// the Cholesky factorisation of the mean of a and a^T succeeds.  a receives
// the factor U (a = U^T U) in its upper triangle.
bool positive_definite(foundation::Mat a, int64_t n);

// A (n,n) is destroyed; wr (n) and the columns 1..n of V (n, >= n) receive
// the eigenpairs.
SymmetricEnd symmetric_tda_eigenpairs(foundation::Mat A, int64_t n, double* wr, foundation::Mat V);

// AmB (n,n) is destroyed, ApB (n,n) is only read, C (n,n) is scratch; wr (n)
// receives E^2 and V (n, >= n) the vectors T.
SymmetricEnd symmetric_rpa_eigenpairs(foundation::Mat AmB, foundation::CMat ApB, foundation::Mat C, int64_t n,
                                      double* wr, foundation::Mat V);

}  // namespace response
