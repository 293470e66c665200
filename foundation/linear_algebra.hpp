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

}  // namespace foundation
