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
// for the function quartet (AB|CE), w its permutation weight.  Quartets the
// joint kernels take are contracted over the kernels' components with the
// densities turned to them (derivative_joint_block.hpp), the rest over the
// functions of their turned blocks.
//
// Screen: a quartet (PQ|RS) is skipped when the bound of its derivative for
// any one atom (atom_bound of the pair factors below, eV/angstrom) times the
// largest density product it reads, max(|P_tot|(PQ) |P_tot|(RS),
// |xfrac| |P_s|(PR) |P_s|(QS), |xfrac| |P_s|(PS) |P_s|(QR)), stays at or
// below `cut`; a quartet on one atom (bound zero) is always skipped.  How
// close the default keeps the forces to the unscreened sum, as measured with
// bench_gradient: docs/numerics.md, "Screens of the gradient".
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"
#include "integrals/quartet_block.hpp"

namespace gradient {

inline constexpr double kGradientScreen = 2.0e-10;  // eV/angstrom

// Of one pass: the unordered pairs of kept shell pairs and the quartets
// computed after the screen.
struct QuartetCount {
  int64_t pairs_of_pairs = 0, computed = 0;
};

// The screening factors of a kept shell pair (PQ): its Schwarz factor
// S = sqrt max|(pq|pq)| (eV^1/2) and, for the centre X of P and that of Q,
// D_X = sqrt max|(d_Xc[pq] | d_Xc[pq])| (eV^1/2/angstrom), the Coulomb norm of
// the pair differentiated at X, largest over functions and directions c
// (from central differences of first-derivative blocks, good to 1e-5).  By
// Cauchy-Schwarz in the Coulomb metric |d_Xc (pq|rs)| <= D_X(PQ) S(RS): the
// plain factors alone bound a derivative integral neither tightly nor safely,
// since tight exponents make it much larger than the integral (2 alpha r).
struct PairFactors {
  double schwarz = 0.0;
  std::array<double, 2> centre{};
};
// Of the kept pairs o = 1..NofShPair at o-1; shells from integrals::prepare_shells.
std::vector<PairFactors> pair_factors(const DirectBasis& in, const std::vector<integrals::PreparedShell>& shells);

// The bound of the derivative of a quartet for any one atom, b[k] the bound
// of centre k's derivative (P, Q, R, S on atom[k]: D of its pair times S of
// the other pair): an atom's is the sum over its centres or, by translational
// invariance, over the other centres, whichever is smaller.
double atom_bound(const int32_t (&atom)[4], const double (&b)[4]);

// grad(3,natom) overwritten; rho(n,n,2).  One team of 8 over the kept pairs.
QuartetCount two_electron_gradient(const DirectBasis& in, foundation::CArr3 rho, double xfrac, foundation::Mat grad,
                                   double cut = kGradientScreen);

}  // namespace gradient
