// Cartesian-to-spherical tables and the in-place transforms of one block index.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "integrals/ca2sp_matrix.hpp"
#include "integrals/gaussians_at_points.hpp"
#include "integrals/integrals.h"

namespace {

// Checks the twelve in-place Cartesian-to-spherical transforms, each acting on one index of a 10
// by 10 by 10 by 10 block, and the coefficient tables behind them. The transforms are compared
// element by element with a plain table product taken from a copy of the random input, then on
// zero counts and on single lines with known results. The block helpers share one layout, defined
// by at(). The tables are checked against the copies made by matford and matforf, and against
// solid harmonics evaluated at points.
constexpr int kBlock = 10000;

using RotFn = void (*)(const int32_t*, const int32_t*, const int32_t*, double*);

// One routine under test. Transforms 5 and 6 turn six d Cartesians into 5 or 6 functions, and 7
// turns ten f Cartesians into 7. The three counts passed to fn belong to the other indices, in
// ascending order.
struct Rotation {
  const char* name;
  RotFn fn;
  int index;      // 1..4
  int transform;  // 5, 6, 7
};

// The letters t, u, v, w stand for block index 1 to 4. A routine added here is picked up by both
// loops over this table.
const Rotation kRotations[] = {
    {"rotvtempt5", rotvtempt5, 1, 5}, {"rotvtempt6", rotvtempt6, 1, 6}, {"rotvtempt7", rotvtempt7, 1, 7},
    {"rotvtempu5", rotvtempu5, 2, 5}, {"rotvtempu6", rotvtempu6, 2, 6}, {"rotvtempu7", rotvtempu7, 2, 7},
    {"rotvtempv5", rotvtempv5, 3, 5}, {"rotvtempv6", rotvtempv6, 3, 6}, {"rotvtempv7", rotvtempv7, 3, 7},
    {"rotvtempw5", rotvtempw5, 4, 5}, {"rotvtempw6", rotvtempw6, 4, 6}, {"rotvtempw7", rotvtempw7, 4, 7},
};

// One-based indices from 1 to 10, the first running fastest: {3, 1, 2, 1} gives 2 + 0 + 100 + 0 =
// 102.
int64_t at(const int i[4]) { return (i[0] - 1) + 10 * (i[1] - 1) + 100 * (i[2] - 1) + 1000 * (i[3] - 1); }

// A one-line block: `line` along index `index`, all other indices at 1.
std::vector<double> single_line(int index, const std::vector<double>& line) {
  std::vector<double> v(kBlock, 0.0);
  int i[4] = {1, 1, 1, 1};
  // The line may have at most 10 entries. An eleventh along index 1 would land at offset 10, which
  // already belongs to (1, 2, 1, 1).
  for (size_t k = 0; k < line.size(); ++k) {
    i[index - 1] = static_cast<int>(k) + 1;
    v[at(i)] = line[k];
  }
  return v;
}

double line_value(const std::vector<double>& v, int index, int k) {
  int i[4] = {1, 1, 1, 1};
  i[index - 1] = k;
  return v[at(i)];
}

}  // namespace

TEST(Ca2spMatrix, EveryRotationIsTheTableProductOnItsIndexOnly) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // Three different counts, so that a routine mixing up its loop bounds touches the wrong
  // elements. For index 2 they mean i1 <= 3, i3 <= 7 and i4 <= 2.
  const int32_t counts[3] = {3, 7, 2};  // of the other indices, in index order
  for (const Rotation& r : kRotations) {
    std::vector<double> v(kBlock);
    for (double& x : v) x = u(gen);
    // The copy has to be taken before the call, which overwrites its input.
    const std::vector<double> old = v;
    r.fn(&counts[0], &counts[1], &counts[2], v.data());
    const int ncart = r.transform == 7 ? 10 : 6;
    const int rows = r.transform == 7 ? 7 : r.transform;
    int i[4];
    for (i[3] = 1; i[3] <= 10; ++i[3])
      for (i[2] = 1; i[2] <= 10; ++i[2])
        for (i[1] = 1; i[1] <= 10; ++i[1])
          for (i[0] = 1; i[0] <= 10; ++i[0]) {
            // o steps through counts while k skips the transformed index. Once inside is false the
            // && no longer advances o, which is harmless because the result stays false.
            bool inside = true;
            for (int k = 0, o = 0; k < 4; ++k)
              if (k != r.index - 1) inside = inside && i[k] <= counts[o++];
            const int m = i[r.index - 1];
            // Three cases: outside the counts or beyond ncart the old value stays, rows up to
            // `rows` get the product, and slots between them become zero. With transform 5, slot 6
            // is cleared while slot 7 is kept.
            double expect = old[at(i)];
            if (inside && m <= ncart) {
              expect = 0.0;
              if (m <= rows) {
                int j[4] = {i[0], i[1], i[2], i[3]};
                for (int c = 1; c <= ncart; ++c) {
                  j[r.index - 1] = c;
                  expect += (r.transform == 7 ? ca2sp_matrix::f(m, c) : ca2sp_matrix::d(m, c)) * old[at(j)];
                }
              }
            }
            ASSERT_NEAR(v[at(i)], expect, 1e-14) << r.name << " at " << i[0] << i[1] << i[2] << i[3];
          }
  }
}

TEST(Ca2spMatrix, ZeroCountLeavesTheBlockAlone) {
  std::vector<double> v(kBlock, 1.5);
  const int32_t n = 6, zero = 0;
  // Each of the three counts is zero in turn, and the calls share one block, so a single write by
  // any routine would show at the end.
  for (const Rotation& r : kRotations) {
    r.fn(&n, &zero, &n, v.data());
    r.fn(&zero, &n, &n, v.data());
    r.fn(&n, &n, &zero, v.data());
  }
  for (double x : v) EXPECT_EQ(x, 1.5);
}

TEST(Ca2spMatrix, SpecialLines) {
  const int32_t one = 1;
  const double w = 0.8;
  // xx = yy = zz = w: only the r^2 function survives, with 3w/sqrt(5).
  auto v = single_line(2, {w, 0, 0, w, 0, w});
  // The sixth row weights xx, yy and zz by 1/sqrt(5) each, giving 2.4/sqrt(5), about 1.073. In the
  // other rows the three contributions cancel.
  rotvtempu6(&one, &one, &one, v.data());
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(line_value(v, 2, k), 0.0, 1e-16);
  EXPECT_NEAR(line_value(v, 2, 6), 3.0 * w / std::sqrt(5.0), 1e-15);
  // The line is rebuilt because the previous transform replaced it. The five-function set has no
  // r^2 function, so slot 6 must end up zero too.
  v = single_line(2, {w, 0, 0, w, 0, w});
  rotvtempu5(&one, &one, &one, v.data());
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(line_value(v, 2, k), 0.0, 1e-16);
  // Pure xy is already the first d function and, below, pure xyz the second f function. Their
  // coefficient is 1, which allows exact comparison.
  v = single_line(1, {0, 1, 0, 0, 0, 0});
  rotvtempt5(&one, &one, &one, v.data());
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(line_value(v, 1, k), k == 1 ? 1.0 : 0.0);
  v = single_line(4, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  rotvtempw7(&one, &one, &one, v.data());
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(line_value(v, 4, k), k == 2 ? 1.0 : 0.0);
}

TEST(Ca2spMatrix, HostCopiesCarryTheirOwnLastDigits) {
  double d[36], f[70];
  matford(d);
  matforf(f);
  // Entries must be identical except where the table has one particular spelling of 1/sqrt(5).
  // Both arrays store rows fastest, so element (row, column) of d is at row - 1 + 6 * (column -
  // 1).
  for (int i = 0; i < 36; ++i)
    EXPECT_EQ(d[i], ca2sp_matrix_matd[i] == 0.4472135954999579 ? 0.44721359549995787 : ca2sp_matrix_matd[i]);
  EXPECT_EQ(d[5 + 6 * 5], 0.44721359549995787);
  EXPECT_EQ(f[0 + 7 * 1], 1.0606601717798214);    // (1, xxy)
  EXPECT_EQ(f[0 + 7 * 6], -0.7905694150420949);   // (1, yyy)
  EXPECT_EQ(f[6 + 7 * 0], 0.7905694150420949);    // (7, xxx)
  EXPECT_EQ(f[6 + 7 * 3], -1.0606601717798214);   // (7, xyy)
  EXPECT_EQ(f[2 + 7 * 8], 1.0954451150103321);    // (3, yzz) unchanged
  EXPECT_EQ(ca2sp_matrix_matd[4 + 6 * 3], -0.8660254037844386);  // (5, yy)
  EXPECT_EQ(ca2sp_matrix_matf[4 + 7 * 5], 1.0954451150103321);   // (5, xzz)
}

// Each row applied to the individually normalised Cartesian Gaussians gives the
// normalised real solid harmonic of the same slot, point by point.
TEST(Ca2spMatrix, RowsReproduceTheSolidHarmonics) {
  const double a = 0.7, A[3] = {0.1, -0.3, 0.2};
  const double pi = 3.141592653589793;
  const auto cartesian = [&](int lx, int ly, int lz, const double* r) {
    const double x = r[0] - A[0], y = r[1] - A[1], z = r[2] - A[2];
    const auto df = [](int n) { return n <= 1 ? 1.0 : n == 2 ? 3.0 : 15.0; };  // (2n-1)!!
    const int L = lx + ly + lz;
    // The norm depends on the individual powers: xx is divided by sqrt(3), xy by 1. Dividing by
    // 2.0 keeps the half power for odd L, 1.5 for an f function.
    const double N = std::pow(2 * a / pi, 0.75) * std::pow(4 * a, L / 2.0) / std::sqrt(df(lx) * df(ly) * df(lz));
    return N * std::pow(x, lx) * std::pow(y, ly) * std::pow(z, lz) * std::exp(-a * (x * x + y * y + z * z));
  };
  // The order of these powers must match the table columns: xx, xy, xz, yy, yz, zz, and likewise
  // xxx to zzz for f.
  const int d_powers[6][3] = {{2, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}};
  const int f_powers[10][3] = {{3, 0, 0}, {2, 1, 0}, {2, 0, 1}, {1, 2, 0}, {1, 1, 1},
                               {1, 0, 2}, {0, 3, 0}, {0, 2, 1}, {0, 1, 2}, {0, 0, 3}};
  // Rows 1 to 5 are m = -2 to 2. The sixth row, the r^2 function, is requested from pgf with the
  // code 10.
  const int d_m[6] = {-2, -1, 0, 1, 2, 10};
  const double points[3][3] = {{0.5, 0.2, -0.4}, {-0.3, 0.9, 0.6}, {1.1, -0.7, 0.05}};
  for (const auto& r : points) {
    for (int row = 1; row <= 6; ++row) {
      double s = 0.0;
      for (int c = 1; c <= 6; ++c) s += ca2sp_matrix::d(row, c) * cartesian(d_powers[c - 1][0], d_powers[c - 1][1], d_powers[c - 1][2], r);
      EXPECT_NEAR(s, integrals::pgf(2, d_m[row - 1], a, A, r), 1e-14) << "d row " << row;
    }
    for (int row = 1; row <= 7; ++row) {
      double s = 0.0;
      for (int c = 1; c <= 10; ++c) s += ca2sp_matrix::f(row, c) * cartesian(f_powers[c - 1][0], f_powers[c - 1][1], f_powers[c - 1][2], r);
      EXPECT_NEAR(s, integrals::pgf(3, row - 4, a, A, r), 1e-14) << "f row " << row;
    }
  }
}
