// The argument checks shared by the quartet engines of the two-electron integrals.
#pragma once

#include <cstdint>

namespace integrals::eri {

// The argument checks of int2elec for engines that take l(s) <= lmax.
void check_quartet(const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
                   int64_t mxprsh, int lmax);

}  // namespace integrals::eri
