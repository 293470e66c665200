// Dense linear algebra for C++ callers: the typed forms of the procedures in
// linear_algebra.h.  Arguments and ILL semantics are those of the C interface;
// a matrix argument is a view whose first extent is its leading dimension
// (lda) and whose second extent is at least its column count.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace foundation {

inline constexpr int32_t kIllArguments = 30000;  // ILL for invalid arguments
inline constexpr int32_t kIllNoConvergence = 2;  // QR step limit or non-finite input

// Symmetric eigenproblem A x = w x on the upper triangle of a(1..n,1..n):
// eigenvalues in w(1..n), descending (hoqrvd) or by descending |w| (hoqrud);
// ill != 0 on entry asks for orthonormal eigenvectors in the columns of a.
// work(n) is scratch.  ill on exit: 0, 30000 (n < 2, lda < n, eps <= 0; no
// argument touched) or 2 (non-finite input or no convergence).
void hoqrvd(Mat a, int64_t n, Vec w, Vec work, double eps, int32_t& ill);
void hoqrud(Mat a, int64_t n, Vec w, Vec work, double eps, int32_t& ill);

// Generalised problem A x = w B x (B positive definite) on the upper
// triangles of a and b(1..n,1..n): eigenvalues descending (ghqrvd) or by
// descending |w| (ghqrud); ill != 0 on entry asks for B-orthonormal vectors
// (X^T B X = I) in a.  B's Cholesky factor U is left in its upper triangle;
// eps < 0 skips the factorisation and reuses U; the effective tolerance is
// max(|eps|, 2e-16).  ill on exit: 0, 30000 (n < 2, leading dimension < n,
// eps = 0), 1 (a Cholesky pivot below the tolerance: B not positive definite,
// A untouched) or 2 as for hoqrvd.
void ghqrvd(Mat a, Mat b, int64_t n, Vec w, Vec work, double eps, int32_t& ill);
void ghqrud(Mat a, Mat b, int64_t n, Vec w, Vec work, double eps, int32_t& ill);

// Cholesky factorisation a = U^T U on the upper triangle (row by row; skipped
// when ill != 0 on entry: a then holds U) and solution of a x = b for the nrhs
// columns of b (leading dimension b.extent(1)).  det != 0 on entry returns the
// determinant, 0 stays 0.  ill on exit: 0, 30000 (nrhs < 0, n <= 0, a leading
// dimension < n, eps <= 0) or the column i whose pivot fell below eps (or is
// not a number): a is then partly factorised.
void cholfd(Mat a, int64_t n, Mat b, int64_t nrhs, double& det, double eps, int32_t& ill);

// General real eigenproblem (n >= 3): eigenvalues wr + i wi, a conjugate
// pair at j, j+1 with wi(j) > 0 first; ill on entry 0 keeps the QR order,
// > 0 sorts by descending and < 0 by ascending modulus.  For m > 0 the unit
// eigenvectors vr + i vi of positions 1..m (both members of a pair standing
// at m); vr, vi have leading dimension >= n, vi is also scratch; iwork(2,n)
// and cwork(2,n) are scratch.  Vectors of one repeated eigenvalue (equal to
// within 1000 tol) are orthonormalised among themselves so that they span its
// eigenspace.  ill on exit: 0; 30000 (n < 3, lda < n, m
// outside 0..n, eps <= 0); 1 for the zero matrix (eigenvalues 0, unit
// vectors); 2 for a non-finite input or more than 100 n double-shift steps
// (wr, wi and the m vector columns are then NaN).
void heqrvd(Mat a, int64_t n, Vec wr, Vec wi, Mat vr, Mat vi, int64_t m, double eps, IMat iwork, Mat cwork,
            int32_t& ill);

// Sorts x(1..n): ascending for ill = 0 on entry, descending otherwise; ill on
// exit 0, or 30000 for n < 1.  sortdi moves idx with x; srtvdd moves the
// columns of v (nrow rows, leading dimension v.extent(1) >= nrow) with x,
// using idx(n) and buf(nrow) as scratch.
void sortdk(int64_t n, Vec x, int32_t& ill);
void sortdi(int64_t n, Vec x, IVec idx, int32_t& ill);
void srtvdd(int64_t n, Vec x, Mat v, int64_t nrow, IVec idx, Vec buf, int32_t& ill);

// All eigenvalues of the symmetric a(1..n,1..n) (upper triangle; a is
// destroyed) in w, descending for m >= 0 and ascending for m < 0, with the
// unit eigenvectors of w(1..|m|) in the columns of v (leading dimension >= n);
// vectors of close eigenvalues (closer than 0.001 ||T||) are orthogonalised.
// work(6n) is scratch.  ill on exit: 0; 30000 (n < 2, lda < n, |m| > n,
// eps <= 0); 2 (non-finite input or no convergence).  The zero matrix gives
// zero eigenvalues and unit vectors.
void hqriid(Mat a, int64_t n, Vec w, Mat v, int64_t m, double eps, Vec work, int32_t& ill);

// a(1..n,1..n) replaced by its inverse (LU with partial pivoting).  ill on
// exit: 0; 30000 (n < 1, n > 1000, lda < n, eps <= 0); i when the largest
// pivot candidate of column i is below eps or a value is not finite (a is
// then partly transformed).
void minvd(Mat a, int64_t n, double eps, int32_t& ill);

}  // namespace foundation
