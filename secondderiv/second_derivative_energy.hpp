// The two-electron part of the second-derivative Hessian term of one row atom
// I against every column atom J, contracted with the reference densities in
// the quartet loop itself:
//   e2(k,J) = 1/2 sum_s sum_{mu,nu} P_s(mu,nu) d2gmat_IJ(k,mu,nu,s),
// d2gmat_IJ the second-derivative Coulomb and exchange matrices of
// scndvdrctxch (xfrac exactly 0 keeps the Coulomb part alone), k = i + 3j
// the direction pair, eV/angstrom^2.  One pass over the quartets with a shell
// on I (not all four on one atom) serves every column atom of the quartet;
// no derivative matrix is formed.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"

namespace secondderiv {

// rho (n,n,2); e2 (9,natom) overwritten, columns J < first_jatom left zero.
void second_derivative_energy_row(int32_t iatom, int32_t first_jatom, const gradient::DirectBasis& in,
                                  foundation::CArr3 rho, double xfrac, foundation::Mat e2);

}  // namespace secondderiv
