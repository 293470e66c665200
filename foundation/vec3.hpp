// Small 3-vector helpers for geometry in Cartesian space.
#pragma once

#include <array>
#include <cmath>

namespace foundation {

using Vec3 = std::array<double, 3>;

inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline Vec3 unit(const Vec3& a) {
  const double n = std::sqrt(dot(a, a));
  return {a[0] / n, a[1] / n, a[2] / n};
}

// a minus its part along the unit vector axis.
inline Vec3 normal_part(const Vec3& a, const Vec3& axis) {
  const double t = dot(a, axis);
  return {a[0] - t * axis[0], a[1] - t * axis[1], a[2] - t * axis[2]};
}

}  // namespace foundation
