// The significant functions of every block of points, found once per set of
// basis values, and chunks of blocks of about equal work.
#include <algorithm>
#include <cmath>

#include "grid/point_blocks.hpp"
#include "grid/xc_integration.hpp"

namespace grid {

namespace {

bool significant(const double* col, int64_t n) {
  for (int64_t i = 0; i < n; ++i)
    if (std::fabs(col[i]) > detail::kNegligible) return true;
  return false;
}

}  // namespace

BlockPlan plan_blocks(foundation::CArr3 baslist, int32_t nbas, int64_t ngrid) {
  BlockPlan plan;
  plan.ngrid = ngrid;
  const int64_t nblocks = ngrid > 0 ? detail::block_count(ngrid) : 0;
  std::vector<std::vector<int32_t>> lists(static_cast<size_t>(nblocks));
  const double per_point = 4.0 * std::max(nbas, 0);
#pragma omp parallel for schedule(dynamic, 16) num_threads(detail::point_team(ngrid, per_point))
  for (int64_t b = 0; b < nblocks; ++b) {
    const detail::Block blk = detail::block(b, ngrid);
    for (int32_t j = 1; j <= nbas; ++j)
      if (significant(baslist.ptr(1, blk.first, j), 4 * blk.size())) lists[b].push_back(j);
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
