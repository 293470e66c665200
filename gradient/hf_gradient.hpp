// Hartree-Fock energy gradient of one atom A, eV/angstrom:
//   g_c = sum_pq [ P_a(p,q) (dT_c + dV_c + dG_c,a/2)(p,q)
//                + P_b(p,q) (dT_c + dV_c + dG_c,b/2)(p,q) - (W_a + W_b)(p,q) dS_c(p,q) ]
// with the derivative one-electron matrices of gradmtrx, dG the derivative
// Coulomb minus full exchange of gradvdrctxch (xfrac 1), P = rho and W = qmt
// (the energy-weighted density, eV); full matrices, no symmetry factor.
// grademol_hf_sub adds the nuclear repulsion of gradenuc.  Scratch lives for
// one call; the parallel regions are inside gradmtrx and gradvdrctxch.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"
#include "gradient/derivative_primitives.hpp"

namespace gradient {

// What the gradient of a converged Hartree-Fock density reads: the atoms
// (Zatom(natom), xyz(3,natom) inside `direct`), the basis and the kept shell
// pairs of the geometry, rho and qmt (n,n,2).
struct HfGradientInput {
  int32_t natom;
  foundation::CIVec Zatom;
  DirectBasis direct;
  foundation::CArr3 rho, qmt;
};

Triple gradeele_hf(int32_t iatom, const HfGradientInput& in);
// The same contraction with xfrac times the exchange in dG (the Kohn-Sham
// one- and two-electron terms).
Triple density_derivative_term(int32_t iatom, const HfGradientInput& in, double xfrac);
Triple grademol_hf_sub(int32_t iatom, const HfGradientInput& in);

// The one-electron part of gradeele_hf: the dT, dV and dS terms.
Triple one_electron_term(int32_t iatom, const HfGradientInput& in);
// grad(3,natom) += one_electron_term of every atom, in one pass.
void one_electron_gradient(const HfGradientInput& in, foundation::Mat grad);

// grad(3,natom) = density_derivative_term of every atom, the two-electron
// part of all atoms from one screened pass over the quartets
// (gradient/two_electron_gradient.hpp; equal to the per-atom sums within its
// screen).  The Kohn-Sham gradient's one- and two-electron terms.
void density_derivative_all(const HfGradientInput& in, double xfrac, foundation::Mat grad);
// grad(3,natom) = grademol_hf_sub of every atom, by density_derivative_all.
void grademol_hf_all(const HfGradientInput& in, foundation::Mat grad);

}  // namespace gradient
