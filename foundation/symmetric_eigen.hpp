// Building blocks of the symmetric eigensolvers shared by hoqrvd/hoqrud,
// ghqrvd/ghqrud and hqriid.  Internal to the foundation subsystem.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace foundation::detail {

// Order of the final sort of the symmetric solvers.
enum class EigenKey { value, modulus };

// Householder reduction of the upper triangle of a(1..n,1..n) to tridiagonal
// form, one row at a time (n >= 2).  On exit d(1..n) is the diagonal, e(r)
// (r = 1..n-1) couples rows r and r+1 and e(n) = 0; row r < n-1 keeps its
// reflector u in a(r, r+1..n) and H = s*u1 in a(r,r) (I - u u^T/H is the
// reflector; a(r,r) keeps the diagonal element when the row needed none).
// The strictly lower triangle is neither read nor written.
void householder_tridiagonal(Mat a, int64_t n, Vec d, Vec e);

// The whole symmetric solver: reduction, QR iteration with eigenvector
// accumulation when ill != 0 on entry, and the sort by `key`.
void symmetric_eigen(Mat a, int64_t n, Vec w, Vec work, double eps, int32_t& ill, EigenKey key);

}  // namespace foundation::detail
