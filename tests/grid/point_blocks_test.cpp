// The register-tiled block product, two-, four- and eight-wide, with either
// layout of its left operand, against a plain triple loop.  All sum over
// ascending k, so they agree exactly, also where the edge tiles overlap the
// tiles before them or repeat rows.  The tiled transposes against the
// element-by-element move.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "grid/point_blocks.hpp"

namespace {

struct Shape {
  int64_t kk, m, n, lda_extra, ldb_extra;
};

using Product = void (*)(int64_t, int64_t, int64_t, const double*, int64_t, const double*, int64_t, double*, int64_t);

// Every width of the product with a's layout kRowsOfK, against the plain sum.
template <bool kRowsOfK>
void check_widths(const Shape& s) {
  // a(i,k) at a[k*lda + i] (rows of k) or a[i*lda + k] (rows of i).
  const int64_t lda = (kRowsOfK ? s.m : s.kk) + s.lda_extra, ldb = s.n + s.ldb_extra;
  std::vector<double> a((kRowsOfK ? s.kk : s.m) * lda), b(s.kk * ldb);
  for (size_t i = 0; i < a.size(); ++i) a[i] = std::sin(0.37 * i + 0.1);
  for (size_t i = 0; i < b.size(); ++i) b[i] = std::cos(1.13 * i) / (1.0 + 0.01 * i);
  const bool quads = __builtin_cpu_supports("avx"), octs = __builtin_cpu_supports("avx512f");
  using namespace grid::detail;
  for (const Product product : {&product<kRowsOfK>, &product_pairs<kRowsOfK>, &product_quads<kRowsOfK>,
                                &product_octs<kRowsOfK>}) {
    if ((product == &product_quads<kRowsOfK> && !quads) || (product == &product_octs<kRowsOfK> && !octs)) continue;
    // One spare row and column of c that no product may write.
    const int64_t ldc = s.n + 1;
    std::vector<double> c((s.m + 1) * ldc, -1.0);
    product(s.kk, s.m, s.n, a.data(), lda, b.data(), ldb, c.data(), ldc);
    for (int64_t i = 0; i <= s.m; ++i)
      for (int64_t j = 0; j <= s.n; ++j) {
        double sum = -1.0;
        if (i < s.m && j < s.n) {
          sum = 0.0;
          for (int64_t k = 0; k < s.kk; ++k) sum += (kRowsOfK ? a[k * lda + i] : a[i * lda + k]) * b[k * ldb + j];
        }
        ASSERT_EQ(c[i * ldc + j], sum) << "kk " << s.kk << " m " << s.m << " n " << s.n << " rows of k " << kRowsOfK
                                       << " at " << i << "," << j;
      }
  }
}

TEST(Product, MatchesPlainLoopOnFullAndRaggedTiles) {
  // Rows below, at and between multiples of 4; columns below, at and between
  // the vector widths and twice them; the shapes of the Kohn-Sham blocks.
  const Shape cases[] = {{1, 1, 1, 0, 0},     {64, 8, 8, 0, 0},     {7, 5, 9, 0, 0},   {13, 4, 3, 2, 1},
                         {64, 102, 102, 0, 0}, {3, 3, 12, 1, 3},    {9, 6, 17, 0, 2},  {64, 41, 41, 0, 0},
                         {5, 9, 33, 3, 5},    {0, 3, 5, 0, 0},      {11, 2, 7, 1, 0},  {37, 37, 64, 0, 0},
                         {64, 37, 37, 3, 11}, {37, 37, 128, 0, 0},  {6, 1, 23, 0, 1},  {4, 7, 15, 0, 0},
                         {8, 11, 31, 2, 0},   {2, 13, 2, 0, 0},     {3, 3, 1, 0, 0}};
  for (const Shape& s : cases) {
    check_widths<true>(s);
    check_widths<false>(s);
  }
}

TEST(Product, LayoutsNameTheirOperands) {
  // a^T b and a b of the same numbers: a 2x3 a read both ways.
  const double a[6] = {1, 2, 3, 4, 5, 6}, b[6] = {1, 10, 100, 1000, 10000, 100000};
  double tn[9], nn[4];
  grid::detail::product_tn(2, 3, 3, a, 3, b, 3, tn, 3);  // a as 2 rows of k
  grid::detail::product_nn(3, 2, 2, a, 3, b, 2, nn, 2);  // a as 2 rows of i, b 3x2
  const double want_tn[9] = {4001, 40010, 400100, 5002, 50020, 500200, 6003, 60030, 600300};
  const double want_nn[4] = {1 * 1 + 2 * 100 + 3 * 10000, 1 * 10 + 2 * 1000 + 3 * 100000,
                             4 * 1 + 5 * 100 + 6 * 10000, 4 * 10 + 5 * 1000 + 6 * 100000};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(tn[i], want_tn[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(nn[i], want_nn[i]) << i;
}

TEST(Transpose, MovesEveryElementAndNothingElse) {
  // Below, at and between multiples of the 4 x 4 and 8 x 8 tiles, with
  // padded rows; the dispatcher and each width the processor has.
  using Transpose = void (*)(int64_t, int64_t, const double*, int64_t, double*, int64_t);
  struct Width {
    Transpose transpose;
    int64_t tile;  // the least size it takes
    bool present;
  };
  const Width widths[] = {{&grid::detail::transpose, 1, true},
                          {&grid::detail::transpose_quads, 4, __builtin_cpu_supports("avx") != 0},
                          {&grid::detail::transpose_octs, 8, __builtin_cpu_supports("avx512f") != 0}};
  const int64_t sizes[] = {1, 3, 4, 5, 8, 9, 15, 16, 37, 64};
  for (const Width& w : widths) {
    if (!w.present) continue;
    for (const int64_t m : sizes)
      for (const int64_t n : sizes) {
        if (m < w.tile || n < w.tile) continue;
        const int64_t lds = n + 2, ldd = m + 1;
        std::vector<double> src(m * lds), dst(n * ldd, -1.0);
        for (size_t i = 0; i < src.size(); ++i) src[i] = 0.5 + static_cast<double>(i);
        w.transpose(m, n, src.data(), lds, dst.data(), ldd);
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = 0; i <= m; ++i)
            ASSERT_EQ(dst[j * ldd + i], i < m ? src[i * lds + j] : -1.0)
                << "tile " << w.tile << ", " << m << "x" << n << " at " << i << "," << j;
      }
  }
}

}  // namespace
