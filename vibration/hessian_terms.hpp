// The two electronic contractions of a Hessian row block of atom i
// (hrow(3,3N), element (k, 3(j-1)+l), k the direction of atom i, l that of
// atom j, eV/angstrom^2), for the column atoms j = i..N (half) or 1..N (full);
// the other columns are left zero.
//
// Second-derivative term with the reference densities P = rho, W = qmt:
//   E1(k,jl) = sum_s sum_{mu,nu} P_s (T'' + V'' + G''_s/2)(k,l,mu,nu)
//              - sum_{mu,nu} (W_a + W_b) S''(k,l,mu,nu),
// the second derivatives d2/dR(i,k) dR(j,l) at fixed densities (scndmtrx;
// the G'' part contracted inside one quartet loop for every column atom,
// secondderiv::second_derivative_energy with the exact-exchange fraction
// xfrac, given for the rows of a whole Hessian at once or made for this row).
//
// Density-response term with the density derivatives of atom i
// (dP = gdmtr, dW = gwmtr, (3,n,n,2)):
//   E2(k,jl) = sum_s sum_{mu,nu} dP_s(k) (dT_j + dV_j + dG_j,s)(l,mu,nu)
//              - sum_{mu,nu} (dW_a + dW_b)(k) dS_j(l,mu,nu),
// with the derivative one-electron matrices of atom j (gradmtrx) and atom j's
// block of the dgmat store (3,n,n,2,N), the derivative two-electron matrices
// of the reference density.
//
// Both run over all n^2 basis pairs; the parallel work lies in the integral
// builders they call.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "gradient/hf_gradient.hpp"
#include "secondderiv/displaced_derivatives.hpp"

namespace vibration {

// Which column atoms a row block covers: j >= i (the generic drivers, which
// mirror the upper block triangle) or every atom (the catalogue drivers).
enum class Columns { half, full };

inline int32_t first_column_atom(Columns c, int32_t iatom) { return c == Columns::half ? iatom : 1; }

// The derivative two-electron matrices of every atom, (3,n,n,2,N), eV/angstrom.
using DgmatStore = foundation::View<const double, 5>;
using CArr4 = foundation::View<const double, 4>;

// The density derivatives of one atom and their by-products, as a density
// route returns them: gdmtr, gwmtr (3,n,n,2) in 1/angstrom and eV/angstrom,
// gmurow (3,3) in e with the nuclear charge on the diagonal, galrow (3,9) in
// angstrom^2.
using DensityDerivatives = secondderiv::DensityDerivatives;

// The molecule the terms read: atoms, basis, kept shell pairs (E1 only) and
// the reference rho, qmt (E1 only), as for the Hartree-Fock gradient.
using HessianMolecule = gradient::HfGradientInput;

// What a whole Hessian makes once for all its row blocks; an empty member is
// made by each row block for itself.
//   g2   the G'' blocks of every atom pair (9,N,N) as secondderiv::
//        second_derivative_energy gives them, complete in the rows of the
//        atoms it was asked for;
//   d1   the derivative one-electron matrices of every atom (3,n,n,2,N):
//        dS in [.,.,.,1,j], dT + dV in [.,.,.,2,j] (one_electron_store).
struct SharedTerms {
  foundation::View<const double, 3> g2;
  foundation::View<const double, 5> d1;
};

// d1 of SharedTerms, (3,n,n,2,N) overwritten.
void one_electron_store(const HessianMolecule& m, foundation::View<double, 5> d1);

// E1 into hrow(3,3N), overwritten; shared.g2 holds row iatom or is empty.
void second_derivative_term(int32_t iatom, const HessianMolecule& m, double xfrac, Columns cols,
                            foundation::Mat hrow, const SharedTerms& shared = {});

// E2 into hrow(3,3N), overwritten, from gdmtr and gwmtr (3,n,n,2).
void density_response_term(int32_t iatom, const HessianMolecule& m, CArr4 gdmtr, CArr4 gwmtr, DgmatStore dgstore,
                           Columns cols, foundation::Mat hrow, const SharedTerms& shared = {});

}  // namespace vibration
