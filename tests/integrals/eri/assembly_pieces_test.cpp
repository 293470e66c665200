// The assembly routines of the (dp|dp), (dd|dp) and (dd|dd) classes: worked
// single values term by term, the copy structure, and the layout of the
// highest-degree intermediates.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "integrals/eri/class_kernels.h"

namespace {

// A term: integer weight, powers of (cdx, cdz), array number, 1-based index.
struct Ref {
  int w, px, pz, arr, idx;
};

double monomial(double cdx, double cdz, const Ref& r) { return std::pow(cdx, r.px) * std::pow(cdz, r.pz); }

std::vector<std::vector<double>> random_arrays(const std::vector<int>& sizes, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<std::vector<double>> a;
  for (int n : sizes) {
    a.emplace_back(n);
    for (double& x : a.back()) x = u(gen);
  }
  return a;
}

// Runs a piece on the arrays; entries it does not write stay NaN.
using PieceRun = std::vector<double> (*)(const std::vector<std::vector<double>>&, double, double);

std::vector<double> run_dpdp(const std::vector<std::vector<double>>& y, double cdx, double cdz) {
  std::vector<double> l(324, std::numeric_limits<double>::quiet_NaN());
  int2dpdp1(l.data(), y[0].data(), y[1].data(), y[2].data(), y[3].data(), y[4].data(), y[5].data(),
            y[6].data(), &cdx, &cdz);
  return l;
}
std::vector<double> run_dddp(const std::vector<std::vector<double>>& y, double cdx, double cdz) {
  std::vector<double> l(648, std::numeric_limits<double>::quiet_NaN());
  int2dddp1(l.data(), y[0].data(), y[1].data(), y[2].data(), y[3].data(), y[4].data(), y[5].data(),
            y[6].data(), y[7].data(), &cdx, &cdz);
  return l;
}
std::vector<double> run_dddd(const std::vector<std::vector<double>>& r, double cdx, double cdz) {
  std::vector<double> v(1296, std::numeric_limits<double>::quiet_NaN());
  // Each piece on its own fresh copy first: it must write exactly its blocks.
  int2dddd1(v.data(), r[0].data(), r[1].data(), r[2].data(), r[3].data(), r[4].data(), r[5].data(),
            r[6].data(), r[7].data(), r[8].data(), &cdx, &cdz);
  int2dddd2(v.data(), r[0].data(), r[1].data(), r[2].data(), r[3].data(), r[4].data(), r[5].data(),
            r[6].data(), r[7].data(), r[8].data(), &cdx, &cdz);
  int2dddd3(v.data(), r[0].data(), r[1].data(), r[2].data(), r[3].data(), r[4].data(), r[5].data(),
            r[6].data(), r[7].data(), r[8].data(), &cdx, &cdz);
  return v;
}

const std::vector<int> kDpdpSizes{9, 54, 126, 180, 150, 84, 28};
const std::vector<int> kDddpSizes{15, 81, 204, 310, 315, 231, 112, 36};
const std::vector<int> kDdddSizes{25, 120, 336, 520, 630, 504, 336, 144, 45};

struct Worked {
  const char* what;
  PieceRun run;
  const std::vector<int>* sizes;
  int flat;  // 1-based position of the value
  std::vector<Ref> terms;
};

// The worked values (array indices 1-based; in the ket-sum arrays from the
// block order bra weight, then ket weight, Hermite index within).
std::vector<Worked> worked_values() {
  return {
      // L(xy, y, yz, x) = Y(h^2 PB, s^2, 210) + Y(h^2 PB, s^3, 230) - Y(h^3, s^2, 211)
      //   - Y(h^3, s^3, 231) + CD_x' (Y(h^2 PB, g s, 110) + Y(h^2 PB, g s^2, 130)
      //   - Y(h^3, g s, 111) - Y(h^3, g s^2, 131))
      {"dpdp L(xy,y,yz,x)", run_dpdp, &kDpdpSizes, 100,
       {{1, 0, 0, 3, 92}, {1, 0, 0, 5, 7}, {-1, 0, 0, 4, 110}, {-1, 0, 0, 6, 12},
        {1, 1, 0, 2, 94}, {1, 1, 0, 4, 52}, {-1, 1, 0, 3, 155}, {-1, 1, 0, 5, 54}}},
      // L(xy, yy, xx, x) = -9 Y(h^2, s^3, 210) - 3 Y(h^2, s^4, 230) - 3 Y(h^3, s^3, 410)
      //   - Y(h^3, s^4, 430) - CD_x' (9 Y(h^2, g s^2, 110) + 3 Y(h^2, g s^3, 130)
      //   + 3 Y(h^3, g s^2, 310) + Y(h^3, g s^3, 330))
      {"dddp L(xy,yy,xx,x)", run_dddp, &kDddpSizes, 10,
       {{-9, 0, 0, 3, 142}, {-3, 0, 0, 5, 49}, {-3, 0, 0, 5, 149}, {-1, 0, 0, 7, 7},
        {-9, 1, 0, 2, 124}, {-3, 1, 0, 4, 112}, {-3, 1, 0, 4, 257}, {-1, 1, 0, 6, 63}}},
      {"dddd vloc(yy,yy,yy,yy)", run_dddd, &kDdddSizes, 260,
       {{9, 0, 0, 0, 21}, {18, 0, 0, 2, 98}, {18, 0, 0, 2, 308}, {3, 0, 0, 4, 71}, {36, 0, 0, 4, 386},
        {3, 0, 0, 4, 566}, {6, 0, 0, 6, 106}, {6, 0, 0, 6, 246}, {1, 0, 0, 8, 37}}},
      {"dddd vloc(yz,yy,xz,xx)", run_dddd, &kDdddSizes, 156,
       {{-9, 0, 1, 2, 172}, {-9, 0, 0, 3, 185}, {9, 0, 1, 3, 385}, {-3, 0, 1, 4, 142},
        {9, 0, 0, 4, 384}, {-3, 0, 1, 4, 437}, {-3, 0, 0, 5, 54}, {3, 0, 1, 5, 222},
        {-3, 0, 0, 5, 257}, {3, 0, 1, 5, 425}, {3, 0, 0, 6, 102}, {-1, 0, 1, 6, 119},
        {3, 0, 0, 6, 233}, {-1, 0, 0, 7, 12}, {1, 0, 1, 7, 84}, {1, 0, 0, 8, 18}}},
  };
}

// Each listed term on its own (one intermediate 1, the rest 0) gives its
// weight times its monomial; with random intermediates the value is the sum
// of the listed terms and nothing else.  Every entry of the block is written.
TEST(AssemblyPieces, WorkedValuesComeOutTermForTerm) {
  const double cdx = 0.37, cdz = -0.61;
  for (const auto& wv : worked_values()) {
    SCOPED_TRACE(wv.what);
    for (const Ref& t : wv.terms) {
      auto a = random_arrays(*wv.sizes, 1);
      for (auto& x : a)
        for (double& e : x) e = 0.0;
      a[t.arr][t.idx - 1] = 1.0;
      const auto v = wv.run(a, cdx, cdz);
      EXPECT_NEAR(v[wv.flat - 1], t.w * monomial(cdx, cdz, t), 1e-15) << "array " << t.arr << " index " << t.idx;
    }
    const auto a = random_arrays(*wv.sizes, 7);
    const auto v = wv.run(a, cdx, cdz);
    double want = 0.0, scale = 0.0;
    for (const Ref& t : wv.terms) {
      want += t.w * monomial(cdx, cdz, t) * a[t.arr][t.idx - 1];
      scale += std::fabs(t.w * monomial(cdx, cdz, t) * a[t.arr][t.idx - 1]);
    }
    EXPECT_NEAR(v[wv.flat - 1], want, 1e-14 * scale);
    for (double x : v) ASSERT_FALSE(std::isnan(x));
  }
}

// The bra pairs of one class (same x+y exponent sums and z exponents on each
// centre) have the same expansion: identical values.
TEST(AssemblyPieces, BraPairsOfOneClassAreEqual) {
  enum { xx, yy, zz, xy, xz, yz };
  {
    const auto v = run_dddd(random_arrays(kDdddSizes, 3), 0.4, 0.9);
    const int same[][2][2] = {{{xx, yy}, {yy, xx}}, {{xx, xy}, {xy, xx}}, {{yy, xy}, {xy, yy}},
                              {{xy, xy}, {yy, xx}}, {{xz, xy}, {yz, xx}}, {{yz, xy}, {xz, yy}},
                              {{xx, yz}, {xy, xz}}, {{xy, yz}, {yy, xz}}, {{xz, yz}, {yz, xz}}};
    for (const auto& s : same)
      for (int e = 0; e < 36; ++e)
        ASSERT_EQ(v[e + 36 * s[0][0] + 216 * s[0][1]], v[e + 36 * s[1][0] + 216 * s[1][1]]);
  }
  // (y, xx) = (x, xy), (y, xy) = (x, yy), (y, xz) = (x, yz) for both p-d bras.
  const int same[][2] = {{xx, xy}, {xy, yy}, {xz, yz}};
  for (const auto& [run, sizes, nblock] : {std::tuple{PieceRun{run_dpdp}, &kDpdpSizes, 18}, std::tuple{PieceRun{run_dddp}, &kDddpSizes, 36}}) {
    const auto v = run(random_arrays(*sizes, 5), 0.4, 0.9);
    for (const auto& s : same)
      for (int e = 0; e < nblock; ++e)
        ASSERT_EQ(v[e + nblock * (s[0] + 6)], v[e + nblock * s[1]]);
  }
}

// With only the degree-8 intermediates non-zero every value is the one whose
// Hermite index is the sum of the four exponent triples; with coinciding ket
// centres the ket functions enter only through c + d.
TEST(AssemblyPieces, DdddTopDegreeAndCoincidentKet) {
  const int e[6][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
  auto r = random_arrays(kDdddSizes, 11);
  for (int k = 0; k < 8; ++k)
    for (double& x : r[k]) x = 0.0;
  const auto v = run_dddd(r, 0.3, -0.8);
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b)
      for (int c = 0; c < 6; ++c)
        for (int d = 0; d < 6; ++d) {
          const int t = e[a][0] + e[b][0] + e[c][0] + e[d][0], u = e[a][1] + e[b][1] + e[c][1] + e[d][1];
          const int pos = (8 - t) * (9 - t) / 2 + (8 - t - u);
          ASSERT_EQ(v[d + 6 * c + 36 * b + 216 * a], r[8][pos]);
        }
  enum { xx, yy, zz, xy, xz, yz };
  const auto w = run_dddd(random_arrays(kDdddSizes, 13), 0.0, 0.0);
  for (int ba = 0; ba < 36; ++ba) {
    const double* blk = &w[36 * ba];
    EXPECT_NEAR(blk[xx + 6 * yy], blk[xy + 6 * xy], 1e-12);
    EXPECT_NEAR(blk[xz + 6 * yy], blk[yz + 6 * xy], 1e-12);
  }
}

}  // namespace
