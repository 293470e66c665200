// Chunks of blocks of about equal work.
#include "grid/block_plan.hpp"

#include <algorithm>

#include "grid/point_blocks.hpp"

namespace grid {

std::vector<int64_t> BlockPlan::chunks(int64_t n) const {
  const int64_t nb = blocks();
  std::vector<double> work(static_cast<size_t>(nb) + 1, 0.0);
  for (int64_t b = 0; b < nb; ++b) {
    const double na = static_cast<double>(start[b + 1] - start[b]);
    // The added 1 gives a block without functions some work too, so work rises strictly.
    work[b + 1] = work[b] + static_cast<double>(detail::block(b, ngrid).size()) * (na * na + 1.0);
  }
  std::vector<int64_t> bounds{0};
  for (int64_t c = 1; c < n; ++c) {
    const double share = work[nb] * static_cast<double>(c) / static_cast<double>(n);
    const int64_t b = std::lower_bound(work.begin(), work.end(), share) - work.begin();
    // Cuts that repeat or reach the end are dropped, so fewer than n chunks can come back: two
    // equal blocks with n = 3 give bounds 0, 1, 2.
    if (b > bounds.back() && b < nb) bounds.push_back(b);
  }
  if (nb > bounds.back()) bounds.push_back(nb);
  return bounds;
}

}  // namespace grid
