// OpenMP team sizes.  Every parallel region of the program uses one of these
// fixed sizes, capped at omp_get_max_threads() so that OMP_NUM_THREADS=1 gives
// a serial run.
#pragma once

#include <algorithm>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace foundation {

inline constexpr int kTeam = 8;           // loops over points, atoms, pairs, quartets
inline constexpr int kSpinTeam = 2;       // the two spins of the density update
inline constexpr int kSpinInnerTeam = 4;  // nested team inside each spin
inline constexpr int kDipoleTeam = 3;     // electronic dipole-derivative term
inline constexpr int kCountTeam = 2;      // the two grid-integrated electron counts

// Threads to request for a team of nominal size `n`.
inline int team(int n) {
#ifdef _OPENMP
  return std::max(1, std::min(n, omp_get_max_threads()));
#else
  (void)n;
  return 1;
#endif
}

}  // namespace foundation
