// The register-tiled block product, two-, four- and eight-wide, against a
// plain triple loop.  All sum over ascending k, so they agree exactly, also on the ragged
// edges of tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "grid/point_blocks.hpp"

namespace {

struct Shape {
  int64_t kk, m, n, lda_extra, ldb_extra;
};

TEST(ProductTn, MatchesPlainLoopOnFullAndRaggedTiles) {
  const Shape cases[] = {{1, 1, 1, 0, 0}, {64, 8, 8, 0, 0}, {7, 5, 9, 0, 0},
                         {13, 4, 3, 2, 1}, {64, 102, 102, 0, 0}, {3, 3, 12, 1, 3}, {9, 6, 17, 0, 2},
                         {64, 41, 41, 0, 0}, {5, 9, 33, 3, 5}};
  for (const Shape& s : cases) {
    const int64_t lda = s.m + s.lda_extra, ldb = s.n + s.ldb_extra;
    std::vector<double> a(s.kk * lda), b(s.kk * ldb), c(s.m * s.n, -1.0);
    for (size_t i = 0; i < a.size(); ++i) a[i] = std::sin(0.37 * i + 0.1);
    for (size_t i = 0; i < b.size(); ++i) b[i] = std::cos(1.13 * i) / (1.0 + 0.01 * i);
    const bool quads = __builtin_cpu_supports("avx"), octs = __builtin_cpu_supports("avx512f");
    for (auto product : {grid::detail::product_tn, grid::detail::product_tn_pairs, grid::detail::product_tn_quads,
                         grid::detail::product_tn_octs}) {
      if ((product == grid::detail::product_tn_quads && !quads) || (product == grid::detail::product_tn_octs && !octs))
        continue;
      product(s.kk, s.m, s.n, a.data(), lda, b.data(), ldb, c.data(), s.n);
      for (int64_t i = 0; i < s.m; ++i)
        for (int64_t j = 0; j < s.n; ++j) {
          double sum = 0.0;
          for (int64_t k = 0; k < s.kk; ++k) sum += a[k * lda + i] * b[k * ldb + j];
          EXPECT_EQ(c[i * s.n + j], sum) << "kk " << s.kk << " m " << s.m << " n " << s.n << " at " << i << "," << j;
        }
    }
  }
}

}  // namespace
