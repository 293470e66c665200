// The 21 canonical classes of the axis-frame driver and their shared runner.
#pragma once

#include <cstdint>

namespace integrals::eri::axis {

// Angular momenta of the canonical shells 1..4 of class code 1..21.
inline constexpr int kClassL[22][4] = {
    {0, 0, 0, 0},                                              // unused
    {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1},    // ss|ss ss|sp ss|pp sp|sp
    {0, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 2}, {0, 0, 1, 2},    // sp|pp pp|pp ss|sd ss|pd
    {0, 1, 0, 2}, {0, 0, 2, 2}, {0, 1, 1, 2}, {0, 2, 0, 2},    // sp|sd ss|dd sp|pd sd|sd
    {1, 1, 0, 2}, {0, 1, 2, 2}, {0, 2, 1, 2}, {1, 1, 1, 2},    // pp|sd sp|dd sd|pd pp|pd
    {0, 2, 2, 2}, {1, 1, 2, 2}, {1, 2, 1, 2}, {1, 2, 2, 2},    // sd|dd pp|dd pd|pd pd|dd
    {2, 2, 2, 2}};                                             // dd|dd

// Rows of the permutation table: canonical shells 1..4 = caller shells.
inline constexpr int kIntijkl[9][4] = {{0, 0, 0, 0},
                                       {1, 2, 3, 4}, {2, 1, 3, 4}, {1, 2, 4, 3}, {3, 4, 1, 2},
                                       {2, 1, 4, 3}, {3, 4, 2, 1}, {4, 3, 1, 2}, {4, 3, 2, 1}};

// Runs the kernel of class `code` on the records and stores component
// (c1..c4) of the canonical shells at dst[sum_k (c_k - 1) stride[k]].
void run_class(int code, const double* bra, const double* ket, const double* ketcen, int nbra,
               int nket, const double* cdloc, const double* axmat, const int ncomp[4], double* dst,
               const int64_t stride[4]);

// Whether n primitive quartets of class `code` (Cartesian output) are cheaper
// in the molecule's axes than in the local frame.
bool molecular_pays(int code, int64_t n);

// The class kernel in the molecule's axes on records of kMolRecord doubles;
// Cartesian component (c1..c4) of the canonical shells goes to
// dst[sum_k (c_k - 1) stride[k]].
void run_molecular(int code, const double* bra, const double* ket, int nbra, int nket, double* dst,
                   const int64_t stride[4]);

// Strides of V (extent maxdim) for the canonical shells under permutation code perm.
void caller_strides(int perm, int64_t maxdim, int64_t stride[4]);

}  // namespace integrals::eri::axis
