// The edge cases of the dense linear algebra that callers depend on, as one
// table, each case called through the exported C interface.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "foundation/linear_algebra.h"

namespace {

using Matrix = std::vector<double>;
const double kEps = 1e-30;

struct Sym {
  std::vector<double> w;
  Matrix a;
  int32_t ill;
};

// hoqrvd or hoqrud with eigenvectors on an n x n matrix.
Sym symmetric(Matrix a, int32_t n, bool modulus) {
  Sym r{std::vector<double>(n > 0 ? n : 1), std::move(a), 1};
  std::vector<double> work(r.w.size());
  (modulus ? hoqrud : hoqrvd)(r.a.data(), &n, &n, r.w.data(), work.data(), &kEps, &r.ill);
  return r;
}

// ghqrvd or ghqrud with eigenvectors and the identity metric.
Sym generalised(Matrix a, int32_t n, bool modulus) {
  Sym r{std::vector<double>(n > 0 ? n : 1), std::move(a), 1};
  Matrix b(r.a.size(), 0.0);
  for (int i = 0; i < n; ++i) b[i + i * n] = 1.0;
  std::vector<double> work(r.w.size());
  (modulus ? ghqrud : ghqrvd)(r.a.data(), b.data(), &n, &n, r.w.data(), work.data(), &kEps, &r.ill);
  return r;
}

struct General {
  std::vector<double> wr, wi;
  Matrix vr, vi;
  int32_t ill;
};

General general(Matrix a, int32_t n, int32_t order) {
  General r{std::vector<double>(n), std::vector<double>(n), Matrix(n * n), Matrix(n * n), order};
  std::vector<int32_t> iwork(2 * n);
  std::vector<double> cwork(2 * n);
  heqrvd(a.data(), &n, &n, r.wr.data(), r.wi.data(), r.vr.data(), r.vi.data(), &n, &kEps, iwork.data(),
         cwork.data(), &r.ill);
  return r;
}

int32_t selected(Matrix a, int32_t n, int32_t m, std::vector<double>* w = nullptr, Matrix* v = nullptr) {
  std::vector<double> ww(n > 0 ? n : 1), work(6 * ww.size());
  Matrix vv(a.size() + 1);
  int32_t ill = -9;
  hqriid(a.data(), &n, &n, ww.data(), vv.data(), &m, &kEps, work.data(), &ill);
  if (w) *w = ww;
  if (v) *v = vv;
  return ill;
}

int32_t invert(Matrix& a, int32_t n) {
  int32_t ill = -9;
  const double eps = 1e-14;
  minvd(a.data(), &n, &n, &eps, &ill);
  return ill;
}

const Matrix kDiag1m32 = {1, 0, 0, 0, -3, 0, 0, 0, 2};  // eigenvalues 1, -3, 2

struct Case {
  const char* name;
  std::function<void()> check;
};

const Case kCases[] = {
    {"hoqrvd orders 1, -3, 2 as 2, 1, -3",
     [] {
       const Sym r = symmetric(kDiag1m32, 3, false);
       EXPECT_EQ(r.ill, 0);
       EXPECT_EQ(r.w, (std::vector<double>{2, 1, -3}));
     }},
    {"hoqrud orders 1, -3, 2 as -3, 2, 1",
     [] {
       const Sym r = symmetric(kDiag1m32, 3, true);
       EXPECT_EQ(r.ill, 0);
       EXPECT_EQ(r.w, (std::vector<double>{-3, 2, 1}));
     }},
    {"ghqrvd and ghqrud keep the same orders",
     [] {
       EXPECT_EQ(generalised(kDiag1m32, 3, false).w, (std::vector<double>{2, 1, -3}));
       EXPECT_EQ(generalised(kDiag1m32, 3, true).w, (std::vector<double>{-3, 2, 1}));
     }},
    {"n = 1 is refused by hoqrvd, ghqrvd and hqriid",
     [] {
       EXPECT_EQ(symmetric({5.0}, 1, false).ill, 30000);
       EXPECT_EQ(generalised({5.0}, 1, false).ill, 30000);
       EXPECT_EQ(selected({5.0}, 1, 1), 30000);
     }},
    {"heqrvd refuses n = 2 and accepts n = 3",
     [] {
       EXPECT_EQ(general({1, 2, 3, 4}, 2, 0).ill, 30000);
       EXPECT_EQ(general(kDiag1m32, 3, 0).ill, 0);
     }},
    {"zero matrix: hoqrvd status 0, eigenvalues 0, identity",
     [] {
       const Sym r = symmetric(Matrix(9, 0.0), 3, false);
       EXPECT_EQ(r.ill, 0);
       EXPECT_EQ(r.w, std::vector<double>(3, 0.0));
       EXPECT_EQ(r.a, (Matrix{1, 0, 0, 0, 1, 0, 0, 0, 1}));
     }},
    {"zero matrix: heqrvd status 1, hqriid zero eigenvalues and unit vectors",
     [] {
       EXPECT_EQ(general(Matrix(9, 0.0), 3, -1).ill, 1);
       std::vector<double> w;
       Matrix v;
       EXPECT_EQ(selected(Matrix(9, 0.0), 3, 2, &w, &v), 0);
       EXPECT_EQ(w, std::vector<double>(3, 0.0));
       EXPECT_EQ(Matrix(v.begin(), v.begin() + 6), (Matrix{1, 0, 0, 0, 1, 0}));
     }},
    {"heqrvd on rows (0,-1,0), (1,0,0), (0,0,2): 0+i, 0-i, 2 with conjugate vectors",
     [] {
       const Matrix a = {0, 1, 0, -1, 0, 0, 0, 0, 2};
       const General r = general(a, 3, 0);
       ASSERT_EQ(r.ill, 0);
       const std::complex<double> want[3] = {{0, 1}, {0, -1}, {2, 0}};
       for (int j = 0; j < 3; ++j) {
         EXPECT_NEAR(r.wr[j], want[j].real(), 1e-15);
         EXPECT_NEAR(r.wi[j], want[j].imag(), 1e-15);
         double len = 0.0;
         for (int i = 0; i < 3; ++i) {
           std::complex<double> av = 0.0;
           for (int k = 0; k < 3; ++k) av += a[i + 3 * k] * std::complex<double>(r.vr[k + 3 * j], r.vi[k + 3 * j]);
           const std::complex<double> v(r.vr[i + 3 * j], r.vi[i + 3 * j]);
           EXPECT_LT(std::abs(av - want[j] * v), 1e-14);
           len += std::norm(v);
         }
         EXPECT_NEAR(len, 1.0, 1e-14);
       }
       for (int i = 0; i < 3; ++i) {
         EXPECT_EQ(r.vr[i + 3], r.vr[i]);
         EXPECT_EQ(r.vi[i + 3], -r.vi[i]);
       }
     }},
    {"minvd accepts n = 1000 and refuses n = 1001",
     [] {
       Matrix big(1001 * 1001, 0.0);
       EXPECT_EQ(invert(big, 1001), 30000);
       const int n = 1000;
       Matrix diag(static_cast<size_t>(n) * n, 0.0);
       for (int i = 0; i < n; ++i) diag[i + i * n] = 2.0;
       ASSERT_EQ(invert(diag, n), 0);
       EXPECT_EQ(diag[0], 0.5);
       EXPECT_EQ(diag[static_cast<size_t>(n) * n - 1], 0.5);
       EXPECT_EQ(diag[1], 0.0);
     }},
    {"minvd on [[0, 1], [1, 0]] exchanges rows and returns the same matrix",
     [] {
       Matrix swap = {0, 1, 1, 0};
       EXPECT_EQ(invert(swap, 2), 0);
       EXPECT_EQ(swap, (Matrix{0, 1, 1, 0}));
     }},
    {"sortdk descends with ILL = 1 and refuses n = 0",
     [] {
       std::vector<double> x = {1, 3, 2};
       int32_t n = 3, ill = 1;
       sortdk(&n, x.data(), &ill);
       EXPECT_EQ(ill, 0);
       EXPECT_EQ(x, (std::vector<double>{3, 2, 1}));
       n = 0;
       sortdk(&n, x.data(), &ill);
       EXPECT_EQ(ill, 30000);
     }},
};

TEST(LinearAlgebraEdgeCases, Table) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

}  // namespace
