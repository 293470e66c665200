// The points in blocks of consecutive points and, per block, the functions
// significant there: value or a gradient component above kNegligible at some
// point of the block.  A plan holds for one set of basis values; it is made
// once per geometry and serves every cycle's densities and matrices.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "grid/point_blocks.hpp"

namespace grid {

struct BlockPlan {
  int64_t ngrid = 0;
  std::vector<int64_t> start;  // block b's functions are fn[start[b]], ..., fn[start[b+1]-1]
  std::vector<int32_t> fn;     // 1-based, ascending within each block

  int64_t blocks() const { return static_cast<int64_t>(start.size()) - 1; }
  std::span<const int32_t> functions(int64_t b) const {
    return {fn.data() + start[b], static_cast<size_t>(start[b + 1] - start[b])};
  }
  // Bounds of `n` chunks of consecutive blocks of about equal work (the sum
  // of np na^2 over their blocks); depends on the plan only.
  std::vector<int64_t> chunks(int64_t n) const;

  // The values of every block's functions in the block layout
  // (detail::BlockFunctions), block after block: block b's rows start at
  // packed_offset(b) and all of them take packed_reals() reals.  Every block
  // before the last has kBlockPoints points, so the offset is a multiple of
  // the functions before b.
  int64_t packed_offset(int64_t b) const { return 4 * detail::kBlockPoints * start[b]; }
  int64_t packed_reals() const {
    const int64_t nb = blocks();
    if (nb < 1) return 0;
    return packed_offset(nb - 1) + 4 * detail::block(nb - 1, ngrid).size() * (start[nb] - start[nb - 1]);
  }
};

}  // namespace grid
