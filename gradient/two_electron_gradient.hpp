// The two-electron part of the energy gradient of every atom in one pass over
// the screened shell quartets, eV/angstrom:
//   g_A,c = 1/2 sum_s sum_pq P_s(p,q) dG_s,c(p,q),
//   dG_s = derivative Coulomb of P_tot - xfrac * derivative exchange of P_s,
// the two-electron part of the per-atom contraction with gradvdrctxch
// (gradient/hf_gradient.hpp), for every atom at once.  Each quartet of kept
// shell pairs that does not lie on one atom is differentiated once for all
// but one of its atoms (the last follows from translational invariance) and
// contracted with the densities into per-thread gradients:
//   f = w [2 P_tot(A,B) P_tot(C,E) - xfrac sum_s (P_s(A,C) P_s(B,E) + P_s(A,E) P_s(B,C))]
// for the function quartet (AB|CE), w its permutation weight.
//
// Screen: a quartet (PQ|RS) is skipped when its Schwarz bound
// sqrt|(PQ|PQ)| sqrt|(RS|RS)| (eV, largest over the functions of each pair)
// times the largest density product it reads, max(|P_tot|(PQ) |P_tot|(RS),
// |xfrac| |P_s|(PR) |P_s|(QS), |xfrac| |P_s|(PS) |P_s|(QR)), stays at or below
// `cut`.  The default, chosen by measurement, keeps the forces within
// 1e-9 hartree/bohr of the unscreened sum (largest differences 2e-10 for
// benzene, 5e-10 for decane, 7e-10 for C20H42 in 6-31G*; 1e-10 eV left
// 1e-8 at decane) and computes about half the quartets at 62 atoms; cut 0
// still skips quartets whose densities are exactly zero.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"

namespace gradient {

inline constexpr double kGradientScreen = 1.0e-11;  // eV

// Of one pass: the unordered pairs of kept shell pairs and the quartets
// computed after the screen.
struct QuartetCount {
  int64_t pairs_of_pairs = 0, computed = 0;
};

// grad(3,natom) overwritten; rho(n,n,2).  One team of 8 over the kept pairs.
QuartetCount two_electron_gradient(const DirectBasis& in, foundation::CArr3 rho, double xfrac, foundation::Mat grad,
                                   double cut = kGradientScreen);

}  // namespace gradient
