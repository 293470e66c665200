// Integral-direct builds over the quartet loop of the derivative Fock builds
// (gradient/derivative_quartet_loop.hpp):
//
// Second derivative of the two-electron Fock part at fixed density with
// respect to atoms I and J, in eV/angstrom^2:
//   d2gmat(k,mu,nu,s) = sum P_tot(l,s') d2(mu nu|l s')/dR_I,i dR_J,j
//                       - xfrac sum P_s(l,s') d2(mu l|nu s')/dR_I,i dR_J,j,
// k = i + 3j, over the quartets with a shell on I, a shell on J and not all
// four on one atom.  d2gmat(9,n,n,2), spin last.
//
// Derivatives with respect to atom A of the Coulomb and exchange matrices of
// twelve general matrices D_ab (no symmetry assumed), in eV/angstrom times
// the unit of D:
//   jmat(c,p,q,a,b) = sum D_ab(r,s) d(pq|rs)/dR_A,c,
//   kmat(c,p,q,a,b) = sum D_ab(r,s) d(pr|qs)/dR_A,c,
// over the quartets with some but not all shells on A.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"

namespace secondderiv {

// rho(n,n,2); xfrac exactly 0 (also -0.0) gives the Coulomb-only build.
void scndvdrctxch(int32_t iatom, int32_t jatom, const gradient::DirectBasis& in, foundation::CArr3 rho, double xfrac,
                  foundation::View<double, 4> d2gmat);
// The Coulomb part alone, written to both spin blocks.
void scndvhartree(int32_t iatom, int32_t jatom, const gradient::DirectBasis& in, foundation::CArr3 rho,
                  foundation::View<double, 4> d2gmat);

// denmat(n,n,3,4) in; jmat, kmat(3,n,n,3,4) out.
void constructjk_wgrd34(int32_t iatom, const gradient::DirectBasis& in, const double* denmat, double* jmat,
                        double* kmat);

}  // namespace secondderiv
