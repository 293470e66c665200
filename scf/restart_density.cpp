/*
 * Judges whether a start density can be used, from its electron count and occupation numbers per
 * spin. restart_counts gathers these in the given basis, rescaled_occupations stretches them to a
 * whole number of electrons, and usable_start checks that the stretched range stays within 0 to 1,
 * give or take kUsableSlack.
 */
#include "scf/restart_density.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/dense_products.hpp"
#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"

namespace scf {

namespace {

constexpr double kEigenTolerance = 1.0e-30;

// The eigenvalues of X^T S rho_s S X, descending.
std::vector<double> occupation_numbers(foundation::CMat S, foundation::CMat X, int32_t north, foundation::CArr3 rho,
                                       int s) {
  const int64_t n = S.extent(1), m = north;
  const foundation::Strided s_(S.data(), 1, n), x(X.data(), 1, n);
  const foundation::Strided p(&rho(1, 1, s), 1, n);
  std::vector<double> sps(n * n), a(m * m), w(m), work(m);
  foundation::triple_product(s_, p, s_, n, n, n, n, {sps.data(), 1, n});
  foundation::triple_product(x.t(), {sps.data(), 1, n}, x, m, n, n, m, {a.data(), 1, m});
  // A 1x1 matrix is its own eigenvalue; with north = 0 the result is empty, which restart_counts
  // skips.
  if (m <= 1) return a;
  int32_t ill = 0;
  foundation::hoqrvd(foundation::Mat(a.data(), m, m), m, foundation::Vec(w.data(), m), foundation::Vec(work.data(), m),
                     kEigenTolerance, ill);
  if (ill != 0) foundation::stop("Eigensolver failed in restart_counts: the start density has no occupation numbers.");
  return w;
}

}  // namespace

RestartCounts restart_counts(foundation::CMat S, foundation::CMat X, int32_t north, foundation::CArr3 rho) {
  const int64_t n = S.extent(1);
  RestartCounts c;
  for (int s = 1; s <= 2; ++s) {
    // Sums to the trace of rho S, the electron count of this spin.
    double t = 0.0;
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i) t += rho(i, j, s) * S(j, i);
    c.trace[s - 1] = t;
    const std::vector<double> w = occupation_numbers(S, X, north, rho, s);
    c.whole[s - 1] = std::count_if(w.begin(), w.end(), [](double v) { return v > kOccupied; });
    if (w.empty()) continue;
    const auto [lo, hi] = std::minmax_element(w.begin(), w.end());
    c.lowest[s - 1] = *lo;
    c.highest[s - 1] = *hi;
  }
  return c;
}

std::array<double, 2> rescaled_occupations(const RestartCounts& c) {
  std::array<double, 2> range{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (int s = 0; s < 2; ++s) {
    // A whole count of 5 over a trace of 4.9 scales by 1.0204, taking an occupation of 0.99 to
    // 1.0102; a spin with nothing counted stays unscaled.
    const double scale = c.whole[s] > 0 ? static_cast<double>(c.whole[s]) / c.trace[s] : 1.0;
    if (!std::isfinite(scale)) return {std::nan(""), std::nan("")};
    // Both ends are tried for minimum and maximum, since a negative trace makes the scale negative
    // and swaps them.
    for (double v : {c.lowest[s] * scale, c.highest[s] * scale}) {
      range[0] = std::min(range[0], v);
      range[1] = std::max(range[1], v);
    }
  }
  return range;
}

// The NaN pair of a non-finite scale fails both comparisons, so such a density is refused.
bool usable_start(const RestartCounts& c) {
  const std::array<double, 2> r = rescaled_occupations(c);
  return r[0] >= -kUsableSlack && r[1] <= 1.0 + kUsableSlack;
}

}  // namespace scf
