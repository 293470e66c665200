// Second-order Moller-Plesset correlation energy of an unrestricted
// Hartree-Fock reference from the stored integrals, in eV:
//   Emp2 = sum_s 1/2 sum_{ij in occ s} sum_{ab in vir s} (ia|jb)[(ia|jb) - (ib|ja)] / D
//        + sum_{ia in alpha} sum_{jb in beta} (ia|jb)^2 / D,   D = e_i + e_j - e_b - e_a,
// all electrons correlated, every orbital above the occupied ones virtual.
// The opposite-spin sum is formed twice with weight 1/2, once from each ket
// spin.  Only the occupied-virtual MO pairs are transformed (mo_transform.hpp):
// O(o n^4) work and c (o v) + (o v)^2 reals of memory, c = n(n+1)/2.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "response/mo_transform.hpp"

namespace response {

struct Mp2Parts {
  double aa = 0.0, ab_alpha_ket = 0.0, ab_beta_ket = 0.0, bb = 0.0;
  double total() const { return ((aa + ab_alpha_ket) + ab_beta_ket) + bb; }
};

// eorb (n,2), corb (n,n,2): occupied orbitals first in each spin.
Mp2Parts mp2_parts(int32_t nalpha, int32_t nbeta, const PackedIntegrals& v, foundation::CMat eorb,
                   foundation::CArr3 corb);

// The total; a non-finite value (a zero denominator, bad orbitals) stops.
double moller_plesset_2nd(int32_t nalpha, int32_t nbeta, const PackedIntegrals& v, foundation::CMat eorb,
                          foundation::CArr3 corb);

// Full transform for library callers: movint(pq2i(p,q), pq2i(r,s), J) = (pq|rs)
// with p, q orbitals of spin J (1, 2) and r, s of spin sigma.  movint (c,c,2)
// is overwritten completely.
void rotatevint_sub(const PackedIntegrals& v, foundation::CArr3 corb, int32_t sigma, foundation::Arr3 movint);

}  // namespace response
