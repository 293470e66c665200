// Blocks of consecutive grid points and the basis functions that are not
// exactly zero (value and gradient) anywhere in a block.  Work on the block
// runs over those functions only; the skipped ones would add exact zeros.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"

namespace grid::detail {

inline constexpr int64_t kBlockPoints = 64;

// Points [first, last] (1-based) of block b.
struct Block {
  int64_t first, last;
  int64_t size() const { return last - first + 1; }
};

inline int64_t block_count(int64_t ngrid) { return (ngrid + kBlockPoints - 1) / kBlockPoints; }

inline Block block(int64_t b, int64_t ngrid) {
  const int64_t first = b * kBlockPoints + 1;
  return {first, std::min(ngrid, first + kBlockPoints - 1)};
}

// The functions active on the block, ascending, and their four components
// (value, d/dx, d/dy, d/dz) copied so that the points of one component of one
// function are contiguous: f[(c*na + a)*np + p] for point p of the block.
struct BlockFunctions {
  std::vector<int32_t> active;
  std::vector<double> f;
  int64_t np = 0;

  const double* row(int c, int64_t a) const { return &f[(c * static_cast<int64_t>(active.size()) + a) * np]; }

  void load(foundation::CArr3 baslist, int32_t nbas, const Block& blk) {
    active.clear();
    for (int32_t j = 1; j <= nbas; ++j) {
      const double* col = baslist.ptr(1, blk.first, j);
      const int64_t n = 4 * blk.size();
      int64_t i = 0;
      while (i < n && col[i] == 0.0) ++i;
      if (i < n) active.push_back(j);
    }
    const int64_t na = static_cast<int64_t>(active.size());
    np = blk.size();
    f.resize(static_cast<size_t>(4 * na * np));
    for (int64_t a = 0; a < na; ++a) {
      const double* col = baslist.ptr(1, blk.first, active[a]);
      for (int c = 0; c < 4; ++c)
        for (int64_t p = 0; p < np; ++p) f[(c * na + a) * np + p] = col[4 * p + c];
    }
  }
};

}  // namespace grid::detail
