// Orthonormal frames in Cartesian space and the small symmetric eigenproblem
// that principal axes come from.
#pragma once

#include <array>

#include "foundation/vec3.hpp"

namespace foundation {

// A 3x3 matrix, column-major; as a frame, column k is the k-th axis (a unit
// vector in the input's coordinates), so the matrix maps frame coordinates
// to input ones.
using Frame = std::array<double, 9>;

inline constexpr Frame kInputAxes = {1, 0, 0, 0, 1, 0, 0, 0, 1};

inline Vec3 axis_of(const Frame& f, int k) { return {f[3 * k], f[3 * k + 1], f[3 * k + 2]}; }

inline Frame frame_of(const Vec3& x, const Vec3& y, const Vec3& z) {
  return {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
}

// Components of v along the axes of f: f^T v.
inline Vec3 in_frame(const Frame& f, const Vec3& v) {
  return {dot(axis_of(f, 0), v), dot(axis_of(f, 1), v), dot(axis_of(f, 2), v)};
}

// Eigenvalues w (ascending) and eigenvectors (the columns of v) of the
// symmetric matrix a, by cyclic Jacobi rotations.
void symmetric_eigen3(Frame a, Vec3& w, Frame& v);

// The input axis least along the unit vector u (ties within 1e-6 go to the
// first), made normal to u and of unit length: an axis across u where
// nothing else singles one out.
Vec3 input_axis_across(const Vec3& u);

}  // namespace foundation
