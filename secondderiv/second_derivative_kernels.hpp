// Second derivatives of a contracted Cartesian electron-repulsion block with
// respect to the centres of two shells X and Y of the quartet, in atomic units.
//
// Block layout dd2buf(n,n,n,n,3,3), element (k4,k3,k2,k1,p,q): k_s the
// Cartesian component (canonical order, normalised like x^l) of shell s of the
// call, the fourth shell's fastest, p the direction of X's centre and q that
// of Y's centre.  The values are added to what the block holds.
//
// X is differentiated by the Gaussian rule around the first-derivative kernel
// of Y (gradient::d2eri):
//   d/dX_p [t] = 2 alpha [t + 1_p] - t_p [t - 1_p],
// one first-derivative call with X raised by one unit (coefficients times
// 2 alpha) and, for l_X >= 1, one with X lowered; the factors
// sqrt((2t_p+1)/(2l+1)) and t_p sqrt((2l-1)/(2t_p-1)) carry the component
// normalisations between the degrees l+1, l and l-1.  X = Y gives the second
// derivative in one centre.
#pragma once

#include <cstdint>
#include <vector>

#include "gradient/derivative_kernels.hpp"

namespace secondderiv {

// Whether X's own component count chooses the output of X's index: with
// `by_count`, a count of 2l+1 (2 <= l <= 5) gives the real solid harmonics of
// X in slots 1..2l+1; otherwise (and always with `cartesian`) X covers its
// (l+1)(l+2)/2 normalised Cartesian components.
enum class XOutput { cartesian, by_count };

// Work space of one thread, allocated on first use and reused: the
// first-derivative kernel's scratch, the first-derivative block d1work
// (m^4 x 3), the coefficient copy and, for solid-harmonic output, a Cartesian
// block like dd2buf.
struct SecondKernelScratch {
  gradient::KernelScratch first;
  std::vector<double> d1work, coef, cartesian;
};

// The kernel of X and Y (0..3 for shells i, j, k, l).  Arguments as
// gradient::d2eri with dd2buf (n^4 x 9) first, then n, m (extent of d1work),
// m2 (extent of the first-derivative kernel's int2elec block), np (mxprsh)
// and the cutoff.  No argument checks: see check_dd2eri.
template <int X, int Y, XOutput Out>
void dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
            const int32_t* l, const int32_t* ncomp, int64_t n, int64_t m, int64_t m2, int64_t np, double cut,
            SecondKernelScratch& scratch);

// The kernel's argument limits; stops the run with a message naming the
// violated limit.  l_X in 0..5; every count within n and m; X's raised count
// within m; what the first-derivative call integrates (X raised twice when
// X = Y) within m2; primitive counts within 0..np.
void check_dd2eri(int x, int y, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t n, int64_t m,
                  int64_t m2, int64_t np);

using Dd2eriKernel = void (*)(double*, const double*, const double*, const double*, const int32_t*, const int32_t*,
                              const int32_t*, int64_t, int64_t, int64_t, int64_t, double, SecondKernelScratch&);

// kernel_table[X][Y]: the instantiation with the output of the exported
// kernel of that name (solid-harmonic X for X = k with Y in {k, l}, and for
// X = l); the quartet driver passes Cartesian counts, for which both agree.
extern const Dd2eriKernel kernel_table[4][4];

}  // namespace secondderiv
