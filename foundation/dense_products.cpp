// Dense products on strided matrices (see dense_products.hpp).
#include "foundation/dense_products.hpp"

#include <algorithm>
#include <vector>

#include "foundation/teams.hpp"

namespace foundation {
namespace {

// Multiply-adds below which a product stays on the calling thread: a team
// costs more than it saves.
constexpr int64_t kTeamWork = 1 << 16;

}  // namespace

// T = M R costs k1 k2 cols multiply-adds and L T costs rows k1 cols, far fewer than the direct
// fourfold sum when all dimensions are large.
void triple_product(Strided L, Strided M, Strided R, int64_t rows, int64_t k1, int64_t k2, int64_t cols,
                    StridedOut out) {
  std::vector<double> T(k1 * cols);
  // Total multiply-adds of both phases. With all four dimensions 32 this is 32 * 32 * 64 = 65536,
  // just enough for a team.
  const bool parallel = k1 * cols * (k2 + rows) >= kTeamWork;
#pragma omp parallel if (parallel) num_threads(team(kTeam))
  {
#pragma omp for schedule(static)
    for (int64_t j = 1; j <= cols; ++j) {
      double* t = T.data() + k1 * (j - 1);
      std::fill_n(t, k1, 0.0);
      for (int64_t l = 1; l <= k2; ++l) {
        const double r = R.at(l, j);
        if (r != 0.0)
          for (int64_t i = 1; i <= k1; ++i) t[i - 1] += M.at(i, l) * r;
      }
    }
#pragma omp for schedule(static)
    // The loop above ends in an implicit barrier, so T is complete before any thread reads it
    // here; adding nowait there would break this.
    for (int64_t j = 1; j <= cols; ++j) {
      const double* t = T.data() + k1 * (j - 1);
      for (int64_t i = 1; i <= rows; ++i) {
        double sum = 0.0;
        for (int64_t l = 1; l <= k1; ++l) sum += L.at(i, l) * t[l - 1];
        out.at(i, j) = sum;
      }
    }
  }
}

void add_transpose(StridedOut a, int64_t n) {
  // Starting at i = j visits each pair once. Visiting both (i,j) and (j,i) would add already
  // summed values; the diagonal is simply doubled.
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = j; i <= n; ++i) {
      const double sum = a.at(i, j) + a.at(j, i);
      a.at(i, j) = sum;
      a.at(j, i) = sum;
    }
}

double squared_distance(const double* x, const double* y, int64_t len) {
  double sum = 0.0;
  for (int64_t i = 0; i < len; ++i) {
    const double diff = x[i] - y[i];
    sum += diff * diff;
  }
  return sum;
}

}  // namespace foundation
