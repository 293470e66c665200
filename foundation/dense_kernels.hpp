// Small inline vector kernels of the dense linear algebra, and the team size
// for its parallel loops.  Internal to the foundation subsystem.
#pragma once

#include <cstdint>

#include <omp.h>

#include "foundation/teams.hpp"

namespace foundation::detail {

// x . y over [0, len) with four partial sums (independent add chains).
inline double dot(const double* x, const double* y, int64_t len) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  int64_t i = 0;
  for (; i + 3 < len; i += 4) {
    s0 += x[i] * y[i];
    s1 += x[i + 1] * y[i + 1];
    s2 += x[i + 2] * y[i + 2];
    s3 += x[i + 3] * y[i + 3];
  }
  for (; i < len; ++i) s0 += x[i] * y[i];
  return (s0 + s1) + (s2 + s3);
}

// y += alpha x over [0, len).
inline void axpy(double alpha, const double* x, double* y, int64_t len) {
  for (int64_t i = 0; i < len; ++i) y[i] += alpha * x[i];
}

// Threads for a parallel loop of about `work` element updates: one inside
// another parallel region (the callers' per-spin teams) and for small loops.
inline int loop_team(double work) {
  if (omp_in_parallel() || work < 32768.0) return 1;
  return team(kTeam);
}

}  // namespace foundation::detail
