// First derivatives of a contracted Cartesian electron-repulsion block with
// respect to the centre of one shell of the quartet, in atomic units.
//
// Block layout dr2eri(mxcomp,mxcomp,mxcomp,mxcomp,3), element (k4,k3,k2,k1,c):
// k_i the Cartesian component (canonical order, normalised like x^l) of the
// i-th shell of the call, the fourth shell's fastest, and c = x, y, z of the
// displacement slowest: int2elec's block with the direction appended.  The
// derivative is added to what the block holds, so several calls on one block
// sum the derivatives of several centres.
//
// Each component a of the differentiated shell (exponents alpha) gains
//   d/dA_c = 2 alpha [a + 1_c] - a_c [a - 1_c]
// from two int2elec calls, one with the shell raised by one unit of angular
// momentum (coefficients times 2 alpha) and one lowered; the factors
// sqrt((2a_c+1)/(2l+1)) and a_c sqrt((2l-1)/(2a_c-1)) carry the component
// normalisations between the degrees l+1, l and l-1.
#pragma once

#include <cstdint>
#include <vector>

namespace gradient {

// Work space of a kernel call, owned by one thread and reused across calls:
// the int2elec block (maxdim^4) and the coefficient copy (mxprsh,4).  It
// grows to the largest request and never shrinks.
struct KernelScratch {
  std::vector<double> block, coef;
};

// Adds d/dA_s of the quartet block to dr2eri, s = 0..3 the differentiated
// shell of the call.  Arguments as int2elec: expnt, coef (mxprsh,4), xyz
// (3,4) in bohr, nprim(4), l(4), ncomp(4) (read for the other three shells;
// the differentiated shell covers all its Cartesian components, unless
// ncomp(s) = 2l+1 with 2 <= l <= 5, which turns its index into real solid
// harmonics afterwards).  Stops the run when l(s) is outside 0..5 or a count
// exceeds mxcomp, maxdim or mxprsh.  Re-entrant.
void d2eri(int s, double* dr2eri, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
           const int32_t* l, const int32_t* ncomp, int64_t mxcomp, int64_t maxdim, int64_t mxprsh, double cut,
           KernelScratch& scratch);

}  // namespace gradient
