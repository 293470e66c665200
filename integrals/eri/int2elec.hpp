// The quartet entry of the two-electron integrals (typed C++ interface).
#pragma once

#include <cstdint>

namespace integrals::eri {

// Fills V(c4, c3, c2, c1) (extent maxdim per index) with the contracted
// integrals (12|34) for c_s <= ncomp(s), in Hartree; see eri.h.  zero_all:
// set all maxdim^4 elements to 0 first (the exported contract); internal
// callers that read only the ncomp block pass false and save the clearing.
// Stops the run for l outside 0..6, ncomp that does not fit l, maxdim below
// an ncomp, or nprim outside 0..mxprsh.
void int2elec(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut, bool zero_all = true);

}  // namespace integrals::eri
