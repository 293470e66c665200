// Vector kernels of the dense linear algebra and the team size of its
// parallel loops.  Internal to the foundation subsystem.  The kernels work on
// four elements at a time (with an AVX2 clone where the CPU has it); sums are
// formed in four-lane partial sums, which changes only the rounding.
#pragma once

#include <cstdint>

#include <omp.h>

#include "foundation/teams.hpp"

namespace foundation::detail {

// x . y over [0, len).
double dot(const double* x, const double* y, int64_t len);

// y += alpha x over [0, len).
void axpy(double alpha, const double* x, double* y, int64_t len);

// Threads for a parallel loop of about `work` element updates: one inside
// another parallel region (the callers' per-spin teams) and for loops too
// small to repay waking a team (a few milliseconds of work).
inline int loop_team(double work) {
  if (omp_in_parallel() || work < 8388608.0) return 1;
  return team(kTeam);
}

}  // namespace foundation::detail
