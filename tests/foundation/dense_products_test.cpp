// The strided triple product against a plain triple sum over every layout the
// basis transforms use (transposed operands, direction slices, zeros in R,
// empty extents), its independence of the team, the symmetric sum of a
// direction slice, and the squared distance.
#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundation/dense_products.hpp"

namespace dense_products_test {

using foundation::Strided;

// A random matrix (rows,cols) held as the direction-`dir` slice of a
// (3,rows,cols) array, or of (3,cols,rows) when stored transposed; every
// third entry zero when `zeros`.
struct Operand {
  std::vector<double> data;
  Strided view;
  Operand(int64_t rows, int64_t cols, bool transposed, int dir, bool zeros, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    data.resize(3 * rows * cols + 1);
    for (size_t e = 0; e < data.size(); ++e) data[e] = zeros && e % 3 == 0 ? 0.0 : u(rng);
    const Strided stored{data.data() + dir, 3, 3 * (transposed ? cols : rows)};
    view = transposed ? stored.t() : stored;
  }
};

// The largest |out - L M R| with the sum taken term by term in another order.
double largest_error(const Strided& L, const Strided& M, const Strided& R, int64_t rows, int64_t k1, int64_t k2,
                     int64_t cols, const Strided& out) {
  double worst = 0.0;
  for (int64_t i = 1; i <= rows; ++i)
    for (int64_t j = 1; j <= cols; ++j) {
      double want = 0.0;
      for (int64_t b = 1; b <= k2; ++b)
        for (int64_t a = 1; a <= k1; ++a) want += L.at(i, a) * M.at(a, b) * R.at(b, j);
      worst = std::max(worst, std::fabs(out.at(i, j) - want));
    }
  return worst;
}

TEST(TripleProduct, EqualsThePlainTripleSumInEveryLayout) {
  struct Case {
    int64_t rows, k1, k2, cols;
    bool transposed_l, transposed_m, transposed_r;
    bool zeros_in_r;
  };
  const Case cases[] = {
      {5, 4, 6, 3, false, false, false, false},  // the response transforms' plain operands
      {5, 4, 6, 3, true, false, true, true},     // C^T M C with R given transposed
      {7, 7, 7, 7, true, true, false, true},
      {1, 9, 2, 8, false, true, true, false},
      {40, 40, 40, 40, false, false, true, true},  // large enough for a team
      {4, 0, 3, 5, false, false, false, false},    // empty inner extents give zeros
      {4, 3, 0, 5, true, false, false, false},
      {0, 3, 3, 0, false, false, false, false},
  };
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.k1 << "x" << c.k2 << "x" << c.cols);
    const Operand L(c.rows, c.k1, c.transposed_l, 0, false, rng), M(c.k1, c.k2, c.transposed_m, 1, false, rng),
        R(c.k2, c.cols, c.transposed_r, 2, c.zeros_in_r, rng);
    // The output is the middle direction of a (3,rows,cols) array: the others keep their values.
    std::vector<double> out(3 * c.rows * c.cols, -7.0);
    foundation::triple_product(L.view, M.view, R.view, c.rows, c.k1, c.k2, c.cols, {out.data() + 1, 3, 3 * c.rows});
    EXPECT_LT(largest_error(L.view, M.view, R.view, c.rows, c.k1, c.k2, c.cols, {out.data() + 1, 3, 3 * c.rows}),
              1e-13 * (c.k1 * c.k2 + 1));
    for (size_t e = 0; e < out.size(); e += 3) {
      EXPECT_EQ(out[e], -7.0);
      EXPECT_EQ(out[e + 2], -7.0);
    }
  }
}

TEST(TripleProduct, SameBitsOnOneThreadAndOnATeam) {
  std::mt19937 rng(5);
  const int64_t n = 48, m = 37;
  const Operand L(n, m, true, 0, false, rng), M(m, m, false, 1, false, rng), R(m, n, true, 2, true, rng);
  std::vector<double> team(n * n), serial(n * n);
  foundation::triple_product(L.view, M.view, R.view, n, m, m, n, {team.data(), 1, n});
  const int saved = omp_get_max_threads();
  omp_set_num_threads(1);
  foundation::triple_product(L.view, M.view, R.view, n, m, m, n, {serial.data(), 1, n});
  omp_set_num_threads(saved);
  EXPECT_EQ(team, serial);
}

TEST(AddTranspose, SymmetricSumOfOneSliceOnly) {
  const int64_t n = 4;
  std::vector<double> a(3 * n * n);
  for (size_t e = 0; e < a.size(); ++e) a[e] = static_cast<double>(e * e % 17) - 5.0;
  const std::vector<double> before = a;
  foundation::add_transpose({a.data() + 2, 3, 3 * n}, n);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i)
      for (int64_t k = 0; k < 3; ++k) {
        const int64_t at = k + 3 * (i + n * j), mirror = k + 3 * (j + n * i);
        EXPECT_EQ(a[at], k == 2 ? before[at] + before[mirror] : before[at]) << k << " " << i << " " << j;
      }
}

TEST(SquaredDistance, SumsTheSquaredDifferences) {
  struct Case {
    std::vector<double> x, y;
    double expected;
  };
  const Case cases[] = {
      {{3.0, 0.0}, {0.0, 4.0}, 25.0},
      {{1.5, -2.0, 0.25}, {1.5, -2.0, 0.25}, 0.0},
      {{-1.0, 2.0, 0.5}, {1.0, -1.0, 1.0}, 13.25},
      {{}, {}, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(foundation::squared_distance(c.x.data(), c.y.data(), static_cast<int64_t>(c.x.size())), c.expected);
    EXPECT_EQ(foundation::squared_distance(c.y.data(), c.x.data(), static_cast<int64_t>(c.x.size())), c.expected);
  }
}

}  // namespace dense_products_test
