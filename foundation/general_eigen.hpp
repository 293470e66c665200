// Eigenvectors of the general real eigensolver by inverse iteration.
// Internal to the foundation subsystem.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace foundation::detail {

// Eigenvectors of the eigenvalues (wr, wi) at positions 1..m (a complex pair
// at positions j, j+1, positive imaginary part first, filled together) by
// inverse iteration on the Hessenberg matrix h, which keeps the multipliers of
// the reduction below its subdiagonal with the pivot rows in iwork(1,.).
// Output as heqrvd returns it: vr + i vi, unit length.  eps_eff =
// max(eps, 2e-16) scales the start vectors, tol replaces small pivots.  The
// vectors are independent and computed over a team of threads (own scratch
// each) when the call is not inside a parallel region.
void general_eigenvectors(Mat h, int64_t n, Vec wr, Vec wi, Mat vr, Mat vi, int64_t m, double eps_eff,
                          double tol, IMat iwork);

}  // namespace foundation::detail
