// Canonical orthogonalisation: X = U s^(-1/2) over the eigenvectors of the
// overlap matrix whose eigenvalues are >= dependcut, so that X^T S X is the
// identity of order north and near-linear dependence is removed.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace integrals {

// S(nbas,nbas) is read, not changed; X(nbas,nbas): columns 1..north are
// u_k / sqrt(s_k) in descending order of s_k, the rest zero.  Stops for
// nbas < 1 or an eigensolver failure.
void orthog_basis(int32_t nbas, foundation::CMat S, double dependcut, int32_t& north, foundation::Mat X);

}  // namespace integrals
