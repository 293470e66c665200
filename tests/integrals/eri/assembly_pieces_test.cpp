// The assembly routines of the (dp|dp), (dd|dp) and (dd|dd) classes: worked
// single values term by term, the copy structure, and the layout of the
// highest-degree intermediates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "integrals/eri/class_kernels.h"
#include "integrals/eri/reference_eri.hpp"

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

namespace {

using LD = long double;

// One primitive quartet in the local frame: A at the origin, B on the z
// axis, D - C = (cdx, 0, cdz); unit contraction coefficients.
struct LocalQuartet {
  double a = 1.3, b = 0.7, c = 0.9, d = 1.6;
  double ab = 0.8, cdx = 0.6, cdz = -0.45;
  std::array<double, 3> C{0.35, -0.5, 1.1};
  LD p() const { return LD(a) + b; }
  LD q() const { return LD(c) + d; }
  std::array<double, 3> D() const { return {C[0] + cdx, C[1], C[2] + cdz}; }
  LD pa() const { return b * LD(ab) / p(); }   // P_z - A_z
  LD pb() const { return -a * LD(ab) / p(); }  // P_z - B_z
  // N R_tuv(Q - P), R from (-2 rho)^n F_n.
  std::vector<LD> hermite(int L) const {
    const LD pi = 3.141592653589793238462643383279502884L;
    const auto dd = D();
    LD X[3];
    for (int k = 0; k < 3; ++k) X[k] = (c * LD(C[k]) + d * LD(dd[k])) / q() - (k == 2 ? pa() : 0.0L);
    const LD rho = p() * q() / (p() + q()), T = rho * (X[0] * X[0] + X[1] * X[1] + X[2] * X[2]);
    const LD cd2 = LD(cdx) * cdx + LD(cdz) * cdz;
    const LD pref = 2 * std::pow(pi, 2.5L) / (p() * q() * std::sqrt(p() + q())) *
                    std::exp(-a * b * LD(ab) * ab / p()) * std::exp(-c * d * cd2 / q());
    const auto F = eri_test::boys_reference(L, T);
    const int n1 = L + 1;
    std::vector<LD> R(n1 * n1 * n1 * n1, 0.0L);
    auto r = [&](int n, int t, int u, int v) -> LD& { return R[((n * n1 + t) * n1 + u) * n1 + v]; };
    for (int n = L; n >= 0; --n) {
      r(n, 0, 0, 0) = pref * std::pow(-2 * rho, n) * F[n];
      for (int t = 0; t <= L - n; ++t)
        for (int u = 0; u <= L - n - t; ++u)
          for (int v = 0; v <= L - n - t - u; ++v) {
            if (t + u + v == 0) continue;
            if (t > 0) r(n, t, u, v) = (t > 1 ? (t - 1) * r(n + 1, t - 2, u, v) : 0.0L) + X[0] * r(n + 1, t - 1, u, v);
            else if (u > 0) r(n, t, u, v) = (u > 1 ? (u - 1) * r(n + 1, t, u - 2, v) : 0.0L) + X[1] * r(n + 1, t, u - 1, v);
            else r(n, t, u, v) = (v > 1 ? (v - 1) * r(n + 1, t, u, v - 2) : 0.0L) + X[2] * r(n + 1, t, u, v - 1);
          }
    }
    std::vector<LD> out(n1 * n1 * n1);
    for (int t = 0; t <= L; ++t)
      for (int u = 0; u <= L - t; ++u)
        for (int v = 0; v <= L - t - u; ++v) out[(t * n1 + u) * n1 + v] = r(0, t, u, v);
    return out;
  }
  // The reference block over raw monomials (reference component order).
  std::vector<LD> reference(int l1, int l2, int l3, int l4) const {
    std::array<eri_test::Shell, 4> sh;
    const std::array<double, 3> cen[4] = {{0, 0, 0}, {0, 0, ab}, C, D()};
    const double ex[4] = {a, b, c, d};
    const int l[4] = {l1, l2, l3, l4};
    for (int s = 0; s < 4; ++s) sh[s] = eri_test::Shell{l[s], cen[s], {ex[s]}, {1.0}};
    return eri_test::reference_block(sh, 1e9);
  }
};

// Position in the reference block of the four components with exponents e.
int ref_index(const int* l, const int* const* e) {
  int idx = 0;
  for (int s = 0; s < 4; ++s) {
    int pos = 0;
    for (int k = 0; k < eri_test::ncart(l[s]); ++k)
      if (eri_test::cart_exponents(l[s], k) == std::array<int, 3>{e[s][0], e[s][1], e[s][2]}) pos = k;
    idx = idx * eri_test::ncart(l[s]) + pos;
  }
  return idx;
}

int hpos(int t, int u, int v) {  // Hermite order within a degree
  const int n = t + u + v;
  if (n == 2) {
    const int list[6][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    for (int i = 0; i < 6; ++i)
      if (list[i][0] == t && list[i][1] == u && list[i][2] == v) return i;
  }
  int i = 0;
  for (int tt = n; tt >= 0; --tt)
    for (int uu = n - tt; uu >= 0; --uu, ++i)
      if (tt == t && uu == u) return i;
  return -1;
}

const int kDc[6][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
const int kPc[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Ket sums of one primitive quartet from their definition, for the bra and
// ket weights as listed (powers (h, PB, PA) and (gamma, delta, sigma)).
std::vector<std::vector<double>> ket_sums(const LocalQuartet& g, const std::vector<std::array<int, 3>>& mu, int lket,
                                          const std::vector<int>& sizes) {
  const int omega[9][3] = {{0, 2, 1}, {1, 1, 0}, {1, 0, 1}, {1, 2, 0}, {1, 1, 1}, {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {3, 0, 0}};
  const int L = 3 + lket, n1 = L + 1;
  const auto R = g.hermite(L);
  const LD h = 1 / (2 * g.p()), sg = 1 / (2 * g.q()), gm = -g.c / g.q(), dl = g.d / g.q();
  std::vector<std::vector<double>> y;
  for (int s : sizes) y.emplace_back(s, 0.0);
  for (int N = 0; N <= L; ++N) {
    size_t o = 0;
    for (const auto& w : omega) {
      const int lw = w[1] + w[2] + 2 * w[0] - 3;
      for (const auto& m : mu) {
        if (m[0] + m[1] + 2 * m[2] - lket + lw != N) continue;
        const LD f = std::pow(h, w[0]) * std::pow(g.pb(), w[1]) * std::pow(g.pa(), w[2]) * std::pow(gm, m[0]) *
                     std::pow(dl, m[1]) * std::pow(sg, m[2]);
        for (int t = N; t >= 0; --t)
          for (int u = N - t; u >= 0; --u)
            y[N][o + hpos(t, u, N - t - u)] = double(f * R[(t * n1 + u) * n1 + N - t - u]);
        o += (N + 1) * (N + 2) / 2;
      }
    }
    EXPECT_EQ(o, y[N].size());
  }
  return y;
}

// A single primitive quartet: ket sums formed from their definition give the
// local block of a direct McMurchie-Davidson evaluation.
TEST(AssemblyPieces, PdBraPiecesMatchDirectEvaluation) {
  const LocalQuartet g;
  // (dp|dp): ket weights of the p-on-C, d-on-D pair in storage order.
  const std::vector<std::array<int, 3>> mu3{{1, 0, 1}, {0, 1, 1}, {2, 1, 0}, {0, 0, 2}, {2, 0, 1},
                                            {1, 1, 1}, {1, 0, 2}, {0, 1, 2}, {0, 0, 3}};
  const std::vector<std::array<int, 3>> mu4{{0, 0, 2}, {2, 0, 1}, {1, 1, 1}, {0, 2, 1}, {2, 2, 0}, {1, 0, 2},
                                            {0, 1, 2}, {2, 1, 1}, {1, 2, 1}, {0, 0, 3}, {2, 0, 2}, {1, 1, 2},
                                            {0, 2, 2}, {1, 0, 3}, {0, 1, 3}, {0, 0, 4}};
  for (int lc : {1, 2}) {
    SCOPED_TRACE(lc == 1 ? "dpdp" : "dddp");
    const auto y = ket_sums(g, lc == 1 ? mu3 : mu4, lc + 2, lc == 1 ? kDpdpSizes : kDddpSizes);
    const auto v = (lc == 1 ? run_dpdp : run_dddp)(y, g.cdx, g.cdz);
    const int nc3 = lc == 1 ? 3 : 6;
    const auto blk = g.reference(1, 2, lc, 2);
    std::vector<LD> ref(v.size());
    LD big = 0;
    for (int k1 = 0; k1 < 3; ++k1)
      for (int k2 = 0; k2 < 6; ++k2)
        for (int k3 = 0; k3 < nc3; ++k3)
          for (int k4 = 0; k4 < 6; ++k4) {
            const int l[4] = {1, 2, lc, 2};
            const int* e[4] = {kPc[k1], kDc[k2], lc == 1 ? kPc[k3] : kDc[k3], kDc[k4]};
            const LD r = blk[ref_index(l, e)];
            ref[k4 + 6 * (k3 + nc3 * (k2 + 6 * k1))] = r;
            big = std::max(big, std::fabs(r));
          }
    for (size_t i = 0; i < v.size(); ++i) ASSERT_NEAR(v[i], double(ref[i]), 1e-13 * double(big)) << i;
  }
}

TEST(AssemblyPieces, DdddPiecesMatchDirectEvaluation) {
  const LocalQuartet g;
  const auto R = g.hermite(8);
  const LD s2p = 1 / (2 * g.p()), s2q = 1 / (2 * g.q()), gm = -g.c / g.q(), dl = g.d / g.q();
  // Types of each degree, in storage order (bra (i, j, K), ket (I', J', K')).
  const std::vector<std::vector<std::array<int, 3>>> bra{
      {{2, 2, 0}, {2, 0, 1}, {1, 1, 1}, {0, 2, 1}, {0, 0, 2}}, {{2, 1, 0}, {1, 2, 0}, {1, 0, 1}, {0, 1, 1}},
      {{2, 0, 0}, {1, 1, 0}, {0, 2, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}}};
  const std::vector<std::vector<std::array<int, 3>>> ket{
      {{0, 0, 2}, {2, 0, 1}, {1, 1, 1}, {0, 2, 1}, {2, 2, 0}}, {{1, 0, 1}, {0, 1, 1}, {2, 1, 0}, {1, 2, 0}},
      {{0, 0, 1}, {2, 0, 0}, {1, 1, 0}, {0, 2, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}}};
  std::vector<std::vector<double>> rs;
  for (int n = 0; n <= 8; ++n) {
    std::vector<double> arr;
    const int nc = (n + 1) * (n + 2) / 2;
    for (int hb = std::max(0, n - 4); hb <= std::min(4, n); ++hb) {
      const int hk = n - hb;
      for (const auto& bt : bra[hb])
        for (const auto& kt : ket[hk]) {
          const LD f = std::pow(g.pb(), bt[0]) * std::pow(g.pa(), bt[1]) * std::pow(s2p, hb + bt[2]) *
                       std::pow(gm, kt[0]) * std::pow(dl, kt[1]) * std::pow(s2q, hk + kt[2]);
          std::vector<double> comp(nc);
          for (int t = n; t >= 0; --t)
            for (int u = n - t; u >= 0; --u) comp[hpos(t, u, n - t - u)] = double(f * R[(t * 9 + u) * 9 + n - t - u]);
          arr.insert(arr.end(), comp.begin(), comp.end());
        }
    }
    ASSERT_EQ(arr.size(), size_t(kDdddSizes[n]));
    rs.push_back(arr);
  }
  const auto v = run_dddd(rs, g.cdx, g.cdz);
  const auto blk = g.reference(2, 2, 2, 2);
  const int l[4] = {2, 2, 2, 2};
  std::vector<LD> ref(1296);
  LD big = 0;
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b)
      for (int c = 0; c < 6; ++c)
        for (int d = 0; d < 6; ++d) {
          const int* e[4] = {kDc[a], kDc[b], kDc[c], kDc[d]};
          ref[d + 6 * (c + 6 * (b + 6 * a))] = blk[ref_index(l, e)];
          big = std::max(big, std::fabs(ref[d + 6 * (c + 6 * (b + 6 * a))]));
        }
  for (int i = 0; i < 1296; ++i) ASSERT_NEAR(v[i], double(ref[i]), 1e-13 * double(big)) << i;
}

}  // namespace
