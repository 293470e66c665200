// A rotation by `angle` about `axis` (Rodrigues) as a column-major frame.
#pragma once

#include <array>
#include <cmath>

#include "scf/atom_frame.hpp"

namespace scf_test {

// The axis may have any non-zero length, since the by-value copy is normalised here; a zero axis
// would divide by zero.
inline scf::Frame rotation(double angle, std::array<double, 3> axis) {
  const double r = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  for (double& a : axis) a /= r;
  const double c = std::cos(angle), s = std::sin(angle);
  scf::Frame R{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) R[i + 3 * j] = (i == j ? c : 0.0) + (1 - c) * axis[i] * axis[j];
  // A quarter turn about z gives R(0,1) = -1 and R(1,0) = 1, so x turns into y.
  R[0 + 3 * 1] -= s * axis[2], R[1 + 3 * 0] += s * axis[2];
  R[0 + 3 * 2] += s * axis[1], R[2 + 3 * 0] -= s * axis[1];
  R[1 + 3 * 2] -= s * axis[0], R[2 + 3 * 1] += s * axis[0];
  return R;
}

}  // namespace scf_test
