// The two-electron part of the second-derivative Hessian term, row atom I
// against column atom J, contracted with the reference densities in the
// quartet loop itself:
//   e2(k,J) = 1/2 sum_s sum_{mu,nu} P_s(mu,nu) d2gmat_IJ(k,mu,nu,s),
// d2gmat_IJ the second-derivative Coulomb and exchange matrices of
// scndvdrctxch (xfrac exactly 0 keeps the Coulomb part alone), k = i + 3j
// the direction pair, eV/angstrom^2.  Each quartet with a shell on a wanted
// row atom (not all four on one atom) is visited once: the second
// derivatives with respect to all its atoms but one give those of the last by
// translational invariance, and the contraction serves every atom pair of the
// quartet at once; no derivative matrix is formed.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/array_view.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"

namespace secondderiv {

// e2 (9,natom,natom) overwritten: e2(k,J,I) the block of row atom I and column
// atom J for every atom I in `rows`, the other rows zero.
void second_derivative_energy(std::span<const int32_t> rows, const gradient::DirectBasis& in, foundation::CArr3 rho,
                              double xfrac, foundation::Arr3 e2);

// One row: e2 (9,natom) overwritten, columns J < first_jatom left zero.
void second_derivative_energy_row(int32_t iatom, int32_t first_jatom, const gradient::DirectBasis& in,
                                  foundation::CArr3 rho, double xfrac, foundation::Mat e2);

}  // namespace secondderiv
