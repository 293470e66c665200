// Axis-frame driver for quartets of s, p and d shells (typed C++ interface).
#pragma once

#include <cstdint>

namespace integrals::eri {

// Arguments as int2elec; every l(s) in 0..2; V zero outside the quartet's
// elements on entry.
void int2phmd(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut);

}  // namespace integrals::eri
