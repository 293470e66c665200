/*
 * Goes through the four shells of a quartet in turn and stops with an int2elec message at the
 * first argument out of range.
 */
#include "integrals/eri/quartet_checks.hpp"

#include "foundation/stop.hpp"
#include "integrals/eri/components.hpp"

namespace integrals::eri {

namespace {

// A d shell passes with 6 Cartesian or 5 spherical components; for s and p the two counts
// coincide.
bool ncomp_fits(int l, int ncomp) {
  return ncomp == ncart(l) || (l >= 2 && ncomp == 2 * l + 1);
}

}  // namespace

void check_quartet(const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
                   int64_t mxprsh, int lmax) {
  for (int s = 0; s < 4; ++s) {
    if (l[s] < 0 || l[s] > lmax) {
      if (lmax == kMaxL) foundation::stop(" Error! Subroutine int2elec supports up to g function.");
      foundation::stop_with(" Error! int2elec: angular momentum outside 0 ..", lmax, l[s]);
    }
    if (!ncomp_fits(l[s], ncomp[s]))
      foundation::stop_with(" Error! int2elec: ncomp does not fit l:", ncomp[s], l[s]);
    if (ncomp[s] > maxdim) foundation::stop_with(" Error! int2elec: maxdim below ncomp:", maxdim, ncomp[s]);
    // Zero primitives pass, so an engine must cope with an empty shell.
    if (nprim[s] < 0 || nprim[s] > mxprsh)
      foundation::stop_with(" Error! int2elec: nprim outside 0..mxprsh:", nprim[s], mxprsh);
  }
}

}  // namespace integrals::eri
