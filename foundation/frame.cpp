/*
 * Diagonalises a symmetric 3x3 matrix by plane rotations and picks a unit axis normal to a given
 * one. Matrices are column-major, so element (row, column) is at row + 3 * column.
 */
#include "foundation/frame.hpp"

#include <algorithm>
#include <cmath>

namespace foundation {

void symmetric_eigen3(Frame a, Vec3& w, Frame& v) {
  v = kInputAxes;
  for (int sweep = 0; sweep < 50; ++sweep) {
    // Tests the squares of the three elements above the diagonal; the limit is absolute, not
    // scaled to the matrix.
    if (a[3] * a[3] + a[6] * a[6] + a[7] * a[7] < 1.0e-30) break;
    for (int p = 0; p < 2; ++p)
      for (int q = p + 1; q < 3; ++q) {
        const double apq = a[p + 3 * q];
        if (std::fabs(apq) < 1.0e-300) continue;
        const double theta = (a[q + 3 * q] - a[p + 3 * p]) / (2.0 * apq);
        // The smaller root of t^2 + 2 theta t - 1 = 0, a turn of at most 45 degrees. copysign
        // keeps t nonzero at theta = 0: diagonal 2, 2 with off-diagonal 1 gives t = 1 and
        // eigenvalues 1 and 3.
        const double t = std::copysign(1.0, theta) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < 3; ++k) {  // columns p, q
          const double akp = a[k + 3 * p], akq = a[k + 3 * q];
          a[k + 3 * p] = c * akp - s * akq, a[k + 3 * q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {  // rows p, q
          const double apk = a[p + 3 * k], aqk = a[q + 3 * k];
          a[p + 3 * k] = c * apk - s * aqk, a[q + 3 * k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = v[k + 3 * p], vkq = v[k + 3 * q];
          v[k + 3 * p] = c * vkp - s * vkq, v[k + 3 * q] = s * vkp + c * vkq;
        }
      }
  }
  std::array<int, 3> order{0, 1, 2};
  // Sorts indices instead of values, so the eigenvectors can follow in the same order.
  std::sort(order.begin(), order.end(), [&](int i, int j) { return a[i + 3 * i] < a[j + 3 * j]; });
  const Frame u = v;
  for (int c = 0; c < 3; ++c) {
    w[c] = a[order[c] + 3 * order[c]];
    for (int k = 0; k < 3; ++k) v[k + 3 * c] = u[k + 3 * order[c]];
  }
}

Vec3 input_axis_across(const Vec3& u) {
  int least = 0;
  for (int a = 1; a < 3; ++a)
    if (std::fabs(u[a]) < std::fabs(u[least]) - 1e-6) least = a;
  Vec3 axis{};
  axis[least] = 1.0;
  // The chosen component is at most about 0.58, so the normal part cannot vanish before it is
  // normalised.
  return unit(normal_part(axis, u));
}

}  // namespace foundation
