/*
 * Eliminates below the diagonal column by column on its own a and r, then back-substitutes from
 * the last row up, writing x only once every pivot has passed.
 */
#include "foundation/small_solve.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

namespace foundation {

bool solve_small(std::vector<double> a, std::vector<double> r, double pivot_floor, std::vector<double>& x) {
  const auto d = static_cast<int64_t>(r.size());
  for (int64_t col = 0; col < d; ++col) {
    int64_t piv = col;
    for (int64_t row = col + 1; row < d; ++row)
      if (std::fabs(a[row + col * d]) > std::fabs(a[piv + col * d])) piv = row;
    // Negated so that a NaN pivot, for which every comparison is false, is rejected too.
    if (!(std::fabs(a[piv + col * d]) >= pivot_floor)) return false;
    if (piv != col) {
      for (int64_t c = 0; c < d; ++c) std::swap(a[col + c * d], a[piv + c * d]);
      std::swap(r[col], r[piv]);
    }
    for (int64_t row = col + 1; row < d; ++row) {
      // Taken before the inner loop, whose first step (c = col) cancels the entry f is computed
      // from.
      const double f = a[row + col * d] / a[col + col * d];
      for (int64_t c = col; c < d; ++c) a[row + c * d] -= f * a[col + c * d];
      r[row] -= f * r[col];
    }
  }
  x.assign(d, 0.0);
  for (int64_t row = d - 1; row >= 0; --row) {
    double s = r[row];
    for (int64_t c = row + 1; c < d; ++c) s -= a[row + c * d] * x[c];
    x[row] = s / a[row + row * d];
  }
  return true;
}

}  // namespace foundation
