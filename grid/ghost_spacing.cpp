/*
 * Compares each pair of atoms once and stops the run at the first pair that is too close, so later
 * pairs go unreported.
 */
#include "grid/ghost_spacing.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/stop.hpp"

namespace grid {

void check_ghost_spacing(std::string_view functional, foundation::CIVec Zatom, foundation::CMat xyz,
                         bool counterpoise) {
  const int64_t natom = Zatom.extent(1);
  for (int64_t j = 2; j <= natom; ++j)
    for (int64_t i = 1; i < j; ++i) {
      // True when exactly one of the two is a ghost. Two ghosts pass unchecked at any distance,
      // even in a counterpoise run.
      const bool one_ghost = (Zatom(i) == 0) != (Zatom(j) == 0);
      const bool both_real = Zatom(i) != 0 && Zatom(j) != 0;
      if (!one_ghost && !(counterpoise && both_real)) continue;
      const double dx = xyz(1, j) - xyz(1, i), dy = xyz(2, j) - xyz(2, i), dz = xyz(3, j) - xyz(3, i);
      const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
      // A distance of exactly 0.6 passes. A NaN coordinate makes this comparison false, so such a
      // pair ends in the stop below.
      if (d >= kMinGhostDistance) continue;
      char limit[32], pair[96];
      std::snprintf(limit, sizeof limit, "%g", kMinGhostDistance);
      std::snprintf(pair, sizeof pair, ": atoms %lld and %lld are %.4f angstrom apart.", static_cast<long long>(i),
                    static_cast<long long>(j), d);
      const char* who = one_ghost ? " A ghost atom and an atom" : " Two atoms (ghosts in the counterpoise runs)";
      foundation::stop(std::string(who) + " are closer than " + limit +
                       " angstrom, too close for the integration grid of " + std::string(functional) + pair);
    }
}

}  // namespace grid
