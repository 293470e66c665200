#include "scf/adiis.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "foundation/small_solve.hpp"

namespace scf {

namespace {

// Stationary point of the quadratic on the face spanned by the vertices in
// `face` (a bit set), with the face's coefficients summing to one: the
// bordered system [Ms 1; 1^T 0] [c; -mu] = [-g; 1].  False where it is
// singular or a coefficient is negative (the point lies off the face).
bool face_stationary(const std::vector<double>& g, const std::vector<double>& Ms, int64_t k, uint32_t face,
                     std::vector<double>& c) {
  // Bit b of the face stands for vertex k - 1 - b: the newest vertex alone
  // is the first face tried, and keeps a tie.
  std::vector<int64_t> idx;
  for (int64_t b = 0; b < k; ++b)
    if (face & (1u << b)) idx.push_back(k - 1 - b);
  const auto m = static_cast<int64_t>(idx.size()), d = m + 1;
  std::vector<double> a(d * d, 0.0), r(d, 0.0);
  double scale = 0.0;
  for (int64_t i = 0; i < m; ++i)
    for (int64_t j = 0; j < m; ++j) scale = std::max(scale, std::fabs(Ms[idx[i] + idx[j] * k]));
  for (int64_t i = 0; i < m; ++i) {
    for (int64_t j = 0; j < m; ++j) a[i + j * d] = Ms[idx[i] + idx[j] * k];
    a[i + m * d] = a[m + i * d] = 1.0;
    r[i] = -g[idx[i]];
  }
  r[m] = 1.0;
  std::vector<double> x;
  if (!foundation::solve_small(std::move(a), std::move(r), 1.0e-12 * std::max(scale, 1.0), x)) return false;
  c.assign(k, 0.0);
  for (int64_t i = 0; i < m; ++i) {
    if (!(x[i] >= 0.0)) return false;
    c[idx[i]] = x[i];
  }
  return true;
}

double model(const std::vector<double>& g, const std::vector<double>& Ms, int64_t k, const std::vector<double>& c) {
  double f = 0.0;
  for (int64_t i = 0; i < k; ++i) {
    double q = 0.0;
    for (int64_t j = 0; j < k; ++j) q += Ms[i + j * k] * c[j];
    f += c[i] * (g[i] + 0.5 * q);
  }
  return f;
}

}  // namespace

std::vector<double> simplex_minimum(const std::vector<double>& g, const std::vector<double>& M) {
  const auto k = static_cast<int64_t>(g.size());
  std::vector<double> Ms(k * k);
  for (int64_t i = 0; i < k; ++i)
    for (int64_t j = 0; j < k; ++j) Ms[i + j * k] = 0.5 * (M[i + j * k] + M[j + i * k]);
  std::vector<double> best, c;
  double lowest = std::numeric_limits<double>::infinity();
  for (uint32_t face = 1; face < (1u << k); ++face) {
    if (!face_stationary(g, Ms, k, face, c)) continue;
    const double f = model(g, Ms, k, c);
    if (f < lowest) {
      lowest = f;
      best = c;
    }
  }
  return best;
}

}  // namespace scf
