// The significant functions of every block of points, found once per set of
// basis values, and chunks of blocks of about equal work.
#include <algorithm>

#include "grid/point_blocks.hpp"
#include "grid/xc_integration.hpp"

namespace grid {

BlockPlan plan_blocks(const BasisSource& basis) {
  if (basis.plan() != nullptr) return *basis.plan();
  BlockPlan plan;
  const int64_t ngrid = basis.ngrid();
  plan.ngrid = ngrid;
  const int64_t nblocks = ngrid > 0 ? detail::block_count(ngrid) : 0;
  std::vector<std::vector<int32_t>> lists(static_cast<size_t>(nblocks));
  const double per_point = (basis.stored() ? 4.0 : detail::kFunctionWork) * basis.nbas();
#pragma omp parallel num_threads(detail::point_team(ngrid, per_point))
  {
    detail::BlockFunctions scratch;
#pragma omp for schedule(dynamic, 16)
    for (int64_t b = 0; b < nblocks; ++b) basis.list_significant(detail::block(b, ngrid), lists[b], scratch);
  }
  plan.start.assign(1, 0);
  for (const auto& l : lists) {
    plan.fn.insert(plan.fn.end(), l.begin(), l.end());
    plan.start.push_back(static_cast<int64_t>(plan.fn.size()));
  }
  return plan;
}

std::vector<int64_t> BlockPlan::chunks(int64_t n) const {
  const int64_t nb = blocks();
  std::vector<double> work(static_cast<size_t>(nb) + 1, 0.0);
  for (int64_t b = 0; b < nb; ++b) {
    const double na = static_cast<double>(start[b + 1] - start[b]);
    work[b + 1] = work[b] + static_cast<double>(detail::block(b, ngrid).size()) * (na * na + 1.0);
  }
  std::vector<int64_t> bounds{0};
  for (int64_t c = 1; c < n; ++c) {
    const double share = work[nb] * static_cast<double>(c) / static_cast<double>(n);
    const int64_t b = std::lower_bound(work.begin(), work.end(), share) - work.begin();
    if (b > bounds.back() && b < nb) bounds.push_back(b);
  }
  if (nb > bounds.back()) bounds.push_back(nb);
  return bounds;
}

}  // namespace grid
