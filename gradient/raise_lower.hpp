// The centre derivative of an integral over primitives of the form
// (r-X)^l exp(-xi |r-X|^2): d/dX_i f(lmnX) = 2 xi f(lmnX + 1_i) - (lmnX)_i f(lmnX - 1_i),
// the lowered term only for a positive power.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace gradient {

// The centre of the first (a) or second (b) primitive.
enum class Centre { a, b };

inline double combine(double up_factor, double up, double down_factor, double down) {
  return up_factor * up - down_factor * down;
}
inline std::array<double, 3> combine(double up_factor, const std::array<double, 3>& up, double down_factor,
                                     const std::array<double, 3>& down) {
  std::array<double, 3> t;
  for (int j = 0; j < 3; ++j) t[j] = up_factor * up[j] - down_factor * down[j];
  return t;
}

// d/dX_i of f(lmnA, lmnB) for i = x, y, z, X the centre of exponent xi.  f
// gives a double (the result is a first derivative) or a triple (the result
// holds row i of a second-derivative block).
template <Centre X, class F>
auto raise_lower(double xi, const int32_t* lmnA, const int32_t* lmnB, const F& f) {
  using R = std::invoke_result_t<const F&, const int32_t*, const int32_t*>;
  const int32_t* own = X == Centre::a ? lmnA : lmnB;
  const auto at = [&](const int32_t* moved) { return X == Centre::a ? f(moved, lmnB) : f(lmnA, moved); };
  std::array<R, 3> rows{};
  for (int i = 0; i < 3; ++i) {
    int32_t moved[3] = {own[0], own[1], own[2]};
    moved[i] = own[i] + 1;
    const R up = at(moved);
    if (own[i] > 0) {
      moved[i] = own[i] - 1;
      rows[i] = combine(2.0 * xi, up, own[i], at(moved));
    } else {
      rows[i] = combine(2.0 * xi, up, 0.0, R{});
    }
  }
  return rows;
}

}  // namespace gradient
