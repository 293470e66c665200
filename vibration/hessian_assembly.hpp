// Assembly of the Hessian, the dipole derivatives and the polarizability
// derivatives from the per-atom row blocks (N = natom):
//   hrow(3,3N,N)   block a, element (k,c) = d2E/dx(a,k) dq(c), eV/angstrom^2
//   gmurow(9,N)    block a, element k + 3(c-1) = dmu(c)/dx(a,k), e
//   galrow(27,N)   block a, element k + 3(m-1) = dalpha(m)/dx(a,k), angstrom^2
// into hess(3N,3N), dmu(3N,3), dalpha(3N,9), row 3(a-1)+k.  Every element of
// the outputs is written.
#pragma once

#include "foundation/array_view.hpp"

namespace vibration {

// The upper triangle of the row blocks (columns right of the diagonal and the
// upper half of each atom's own 3x3 block) mirrored: hess is exactly
// symmetric.  N <= 0 writes nothing.
void hrow2hess_half(foundation::CArr3 hrow, foundation::Mat hess);
// Complete row blocks, symmetrised as (B + B^T)/2.
void hrow2hess(foundation::CArr3 hrow, foundation::Mat hess);
void rowgradmu(foundation::CMat gmurow, foundation::Mat dmu);
void rowgradal(foundation::CMat galrow, foundation::Mat dalpha);

}  // namespace vibration
