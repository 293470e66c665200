// Coulomb and exchange matrices of general (not necessarily symmetric) real
// matrices D over the stored integrals, in eV per unit of D:
//   J(mu,nu) = sum_{la,si} (mu nu|la si) D(la,si)
//   K(mu,nu) = sum_{la,si} (mu la|nu si) D(la,si)
// summed over the integrals of kept basis pairs only.  No factor 2 or spin
// factor.  K of D^T is K(D)^T; J depends only on D + D^T.
//
// One engine serves k matrices at once: it walks Vint once in memory order,
// and every integral updates all k pairs (J_c, K_c); constructjk is k = 1.
// The walk's fixed shares each fill an accumulator of their own (2 n^2 k
// reals), merged in share order (scf/stored_walk.hpp).
#pragma once

#include <cstdint>

#include "scf/two_electron.hpp"

namespace response {

using scf::StoredIntegrals;

// D, J, K (n,n,k), column-major, matrix c at offset c n^2.  J, K overwritten.
void constructjk_many(const StoredIntegrals& in, int64_t k, const double* D, double* J, double* K);

inline void constructjk(const StoredIntegrals& in, const double* D, double* J, double* K) {
  constructjk_many(in, 1, D, J, K);
}

}  // namespace response
