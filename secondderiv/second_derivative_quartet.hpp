// Second derivatives of the two-electron integrals of one shell quartet with
// respect to the positions of two atoms A and B, over the molecule's basis
// functions, in eV/angstrom^2:
//   d2vint(d,a,b,k,e) = d2(P_a Q_b | R_k S_e)/dR_A,x dR_B,y,  d = x + 3y,
// d2vint(9,7,7,7,7), the direction pair fastest, then the function slots of
// P, Q, R, S in the order of the plain block (integrals/quartet_block.hpp);
// zero beyond each shell's function count.  The quartet block's steps with
// nine components per element: every Cartesian part combination gets the
// kernels of every position X on A and Y on B, summed (a shell that occurs
// twice counts as two centres; for A = B the same-position kernels too).
#pragma once

#include <cstdint>

#include "gradient/derivative_quartet_block.hpp"
#include "integrals/ca2sp_matrix.hpp"
#include "secondderiv/second_derivative_kernels.hpp"

namespace secondderiv {

inline constexpr int kSecondDerivatives = 9;

// One thread's work space for second-derivative blocks.
using SecondDerivativeScratch = gradient::DerivativeBlockScratch<kSecondDerivatives, SecondKernelScratch>;

// d2vint for atoms A and B (1-based); xyz(3,natom) in angstrom.
void scndvint_sub(int32_t A, int32_t B, foundation::CMat xyz, const integrals::BasisView& b, int32_t P, int32_t Q,
                  int32_t R, int32_t S, double* d2vint, SecondDerivativeScratch& scratch);
// The same from shells prepared once (integrals::prepare_shells); with
// UnusedSlots::untouched the slots beyond the function counts keep what they
// held.
void second_derivative_block(int32_t A, int32_t B, foundation::CMat xyz,
                             const integrals::PreparedShell* const shell[4], double* d2vint,
                             SecondDerivativeScratch& scratch,
                             gradient::UnusedSlots unused = gradient::UnusedSlots::zero);

// The second derivatives of one quartet with respect to up to three of its
// atoms, from which translational invariance gives those of the quartet's
// other atom: for the atoms atom[0..count), the blocks d2/dR_a dR_b of the
// pairs a <= b in the order (0,0), (0,1), .., (0,count-1), (1,1), ..., side by
// side per function quartet,
//   out(9t + d, a, b, k, e), out(9 * count(count+1)/2, 7,7,7,7), d = x + 3y
// as in d2vint (x the direction of the first atom of pair t), eV/angstrom^2;
// the slots beyond the function counts keep what they held.  Each block sums
// the kernels of every ordered pair of positions on its two atoms.
inline constexpr int kMaxAtomPairs = 6;
inline constexpr int kAtomPairComponents = kMaxAtomPairs * kSecondDerivatives;
using AtomPairScratch = gradient::DerivativeBlockScratch<kAtomPairComponents, SecondKernelScratch>;
void atom_pair_blocks(const int32_t* atom, int count, foundation::CMat xyz,
                      const integrals::PreparedShell* const shell[4], double* out, AtomPairScratch& scratch);

// dd2buf(10,10,10,10,3,3): along each index whose part is 2 (S slowest, P
// fastest), position 1 moves to position 4, in each of the nine direction pairs.
void shiftdd2eri(int32_t part_S, int32_t part_R, int32_t part_Q, int32_t part_P, double* dd2buf);
// tmpsvi(9,10,10,10,10): x, y, z to y, z, x along each flagged index.
void reordertmpsvi(int32_t flag_S, int32_t flag_R, int32_t flag_Q, int32_t flag_P, double* tmpsvi);
// tmpsvi(9,10,10,10,10): transform `t` along index `index` (1 P .. 4 S), the
// other indices within counts (quartet order).
void rottmpsvi(int index, integrals::SphericalTransform t, const int32_t* counts, double* tmpsvi);

}  // namespace secondderiv
