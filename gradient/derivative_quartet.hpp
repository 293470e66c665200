// Derivatives of the two-electron integrals of one shell quartet with respect
// to one atom's position, over the molecule's basis functions, in eV/angstrom:
//   dvint(c,a,b,k,d) = d(P_a Q_b | R_k S_d)/dR_A,c,  dvint(3,7,7,7,7),
// c = x, y, z fastest, then the function slots of P, Q, R, S in the order of
// the plain block vquartet (integrals/quartet_block.hpp); zero beyond each
// shell's function count.  The quartet block's steps with three components
// per element: every Cartesian part combination gets the derivative kernels
// of the shells that lie on A, summed (a shell that occurs twice is
// differentiated at both places).
#pragma once

#include <cstdint>

#include "gradient/derivative_kernels.hpp"
#include "gradient/derivative_quartet_block.hpp"
#include "integrals/ca2sp_matrix.hpp"

namespace gradient {

inline constexpr int kFirstDerivatives = 3;

// One thread's work space for derivative blocks.
using DerivativeScratch = DerivativeBlockScratch<kFirstDerivatives, KernelScratch>;

// dvint for atom iatom (1-based); xyz(3,natom) in angstrom.
void gradvint_sub(int32_t iatom, foundation::CMat xyz, const integrals::BasisView& b, int32_t P, int32_t Q, int32_t R,
                  int32_t S, double* dvint, DerivativeScratch& scratch);
// The same from shells prepared once (integrals::prepare_shells).
void derivative_block(int32_t iatom, foundation::CMat xyz, const integrals::PreparedShell* const shell[4],
                      double* dvint, DerivativeScratch& scratch);

// The blocks of up to three atoms atom[0..count) from one pass of the quartet
// block: dvint of atom[a] in components 3a..3a+2, out(3 count,7,7,7,7); the
// slots beyond the function counts keep what they held.
inline constexpr int kMaxBlockAtoms = 3;
using AtomsDerivativeScratch = DerivativeBlockScratch<kFirstDerivatives * kMaxBlockAtoms, KernelScratch>;
void atoms_derivative_block(const int32_t* atom, int count, foundation::CMat xyz,
                            const integrals::PreparedShell* const shell[4], double* out,
                            AtomsDerivativeScratch& scratch);

// dr2eri(10,10,10,10,3): along each index whose part is 2 (S slowest, P
// fastest), position 1 moves to position 4, in each of the three directions.
void shiftdr2eri(int32_t part_S, int32_t part_R, int32_t part_Q, int32_t part_P, double* dr2eri);
// tmpgvi(3,10,10,10,10): x, y, z to y, z, x along each flagged index.
void reordertmpgvi(int32_t flag_S, int32_t flag_R, int32_t flag_Q, int32_t flag_P, double* tmpgvi);
// tmpgvi(3,10,10,10,10): transform `t` along index `index` (1 P .. 4 S), the
// other indices within counts (quartet order).
void rottmpgvi(int index, integrals::SphericalTransform t, const int32_t* counts, double* tmpgvi);

}  // namespace gradient
