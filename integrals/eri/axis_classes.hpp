// The 21 canonical classes of the axis-frame driver and their shared runner.
#pragma once

#include <cstdint>

#include "integrals/eri/class_codes.hpp"

namespace integrals::eri::axis {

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
