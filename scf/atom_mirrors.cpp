/*
 * Labels each function with the coordinates it is odd in, measures or clears matrix elements
 * between functions of unlike labels, and reduces a grid to its points without a negative
 * coordinate. The labels come first: both matrix routines compare them pair by pair, reading them
 * from index 0 while the matrices count from 1. The grid reduction is independent of the labels
 * and either succeeds for the whole grid or returns an empty result, which FreeAtom takes as the
 * signal to keep every point.
 */
#include "scf/atom_mirrors.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "basis/shell_templates.hpp"
#include "scf/spherical_average.hpp"

namespace scf {

Parities function_parities(foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh) {
  const int64_t n = pp2tp.extent(2);
  Parities out(n, 0);
  // A point where no real harmonic up to f vanishes (the least, |Y| =
  // 0.0044, of d and f) and its three mirror images: a component odd in a
  // coordinate changes sign there.
  constexpr double x = 0.3141, y = 0.5772, z = 0.8183;
  for (int64_t i = 1; i <= n; ++i) {
    const int32_t sh = pp2tp(1, i), slot = pp2tp(2, i), l = lmsh(1, slot, sh), m = lmsh(2, slot, sh);
    // The r2 component and s functions keep label 0, even under all three mirrors.
    if (m == kR2Component || l == 0) continue;
    const double v = basis::slot_polynomial(l, m, x, y, z);
    const std::array<double, 3> images{basis::slot_polynomial(l, m, -x, y, z), basis::slot_polynomial(l, m, x, -y, z),
                                       basis::slot_polynomial(l, m, x, y, -z)};
    // An odd power of a coordinate flips the sign of the product with v: a component proportional
    // to xy gives bits 0 and 1, so label 3.
    for (int k = 0; k < 3; ++k)
      if (images[k] * v < 0.0) out[i - 1] |= uint8_t(1u << k);
  }
  return out;
}

double mixed_parity_size(std::span<const uint8_t> parity, foundation::CArr3 P) {
  const int64_t n = P.extent(1);
  double largest = 0.0;
  for (int64_t s = 1; s <= P.extent(3); ++s)
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i)
        if (parity[i - 1] != parity[j - 1]) largest = std::max(largest, std::fabs(P(i, j, s)));
  return largest;
}

void drop_mixed_parity(std::span<const uint8_t> parity, foundation::Arr3 P) {
  const int64_t n = P.extent(1);
  for (int64_t s = 1; s <= P.extent(3); ++s)
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i)
        if (parity[i - 1] != parity[j - 1]) P(i, j, s) = 0.0;
}

OctantGrid octant_of(foundation::CMat xyz, foundation::CVec w) {
  const int64_t npoint = xyz.extent(2);
  using Key = std::array<double, 3>;
  const auto magnitudes = [&](int64_t p) {
    return Key{std::fabs(xyz(1, p)), std::fabs(xyz(2, p)), std::fabs(xyz(3, p))};
  };
  // Points grouped by the magnitudes of their coordinates: each group must
  // hold every sign pattern once, with one weight.
  std::vector<int64_t> order(npoint);
  std::iota(order.begin(), order.end(), int64_t{1});
  // Sorting by magnitudes makes mirror images neighbours. Magnitudes and weights are compared
  // exactly, so images differing by one rounding count as different points.
  std::sort(order.begin(), order.end(), [&](int64_t a, int64_t b) { return magnitudes(a) < magnitudes(b); });
  std::vector<double> images(npoint + 1, 0.0);
  for (int64_t first = 0; first < npoint;) {
    const Key key = magnitudes(order[first]);
    int64_t last = first;
    uint8_t seen = 0;
    while (last < npoint && magnitudes(order[last]) == key) {
      const int64_t p = order[last];
      if (w(p) != w(order[first])) return {};
      uint8_t signs = 0;
      for (int k = 0; k < 3; ++k)
        if (xyz(k + 1, p) < 0.0) signs |= uint8_t(1u << k);
      // One bit of seen per sign pattern: a point negative in x and z has signs 5 and sets bit 32,
      // and meeting that pattern again means a duplicate point.
      if (seen & (1u << signs)) return {};
      seen |= uint8_t(1u << signs);
      ++last;
    }
    const int nonzero = (key[0] != 0.0) + (key[1] != 0.0) + (key[2] != 0.0);
    // A zero coordinate never sets a sign bit, so distinct patterns in the right number are the
    // complete set: magnitudes (1, 0, 2) need 4 points.
    if (last - first != (int64_t{1} << nonzero)) return {};
    for (int64_t q = first; q < last; ++q) images[order[q]] = static_cast<double>(last - first);
    first = last;
  }
  OctantGrid out;
  for (int64_t p = 1; p <= npoint; ++p) {
    if (xyz(1, p) < 0.0 || xyz(2, p) < 0.0 || xyz(3, p) < 0.0) continue;
    for (int k = 1; k <= 3; ++k) out.xyz.push_back(xyz(k, p));
    out.w.push_back(w(p) * images[p]);
  }
  return out;
}

}  // namespace scf
