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

// A call's results: eigenvalues in w, and a, which the solver overwrites with the eigenvectors,
// one per column. For the zero matrix that leaves the identity in a.
struct Sym {
  std::vector<double> w;
  Matrix a;
  // Read and written by the call: it goes in as 1 and comes back as the status, 0 on success and
  // 30000 for a refused size.
  int32_t ill;
};

// hoqrvd or hoqrud with eigenvectors on an n x n matrix.
Sym symmetric(Matrix a, int32_t n, bool modulus) {
  // The by-value matrix is moved into the result and solved there, so shared constants such as
  // kDiag1m32 survive. w has at least one element even when n is 0.
  Sym r{std::vector<double>(n > 0 ? n : 1), std::move(a), 1};
  std::vector<double> work(r.w.size());
  (modulus ? hoqrud : hoqrvd)(r.a.data(), &n, &n, r.w.data(), work.data(), &kEps, &r.ill);
  return r;
}

// ghqrvd or ghqrud with eigenvectors and the identity metric.
Sym generalised(Matrix a, int32_t n, bool modulus) {
  Sym r{std::vector<double>(n > 0 ? n : 1), std::move(a), 1};
  // The size comes from r.a because a has already been moved from.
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
  // order travels in ill, which heqrvd then replaces with its status. Eigenvectors come back
  // split, real parts in vr and imaginary parts in vi.
  General r{std::vector<double>(n), std::vector<double>(n), Matrix(n * n), Matrix(n * n), order};
  std::vector<int32_t> iwork(2 * n);
  std::vector<double> cwork(2 * n);
  heqrvd(a.data(), &n, &n, r.wr.data(), r.wi.data(), r.vr.data(), r.vi.data(), &n, &kEps, iwork.data(),
         cwork.data(), &r.ill);
  return r;
}

int32_t selected(Matrix a, int32_t n, int32_t m, std::vector<double>* w = nullptr, Matrix* v = nullptr) {
  // ww is declared first so that work can take its length from it: n = 3 gives 18 elements.
  std::vector<double> ww(n > 0 ? n : 1), work(6 * ww.size());
  Matrix vv(a.size() + 1);
  // -9 is no status the table expects, so a call that leaves ill alone fails the comparison.
  int32_t ill = -9;
  hqriid(a.data(), &n, &n, ww.data(), vv.data(), &m, &kEps, work.data(), &ill);
  if (w) *w = ww;
  if (v) *v = vv;
  return ill;
}

// Unlike the other helpers this takes the matrix by reference: the inverse replaces it and the
// caller reads it there.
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

// The checks run only when the test below calls them; building the table calls no procedure.
const Case kCases[] = {
    {"hoqrvd orders 1, -3, 2 as 2, 1, -3",
     [] {
       const Sym r = symmetric(kDiag1m32, 3, false);
       EXPECT_EQ(r.ill, 0);
       EXPECT_EQ(r.w, (std::vector<double>{2, 1, -3}));
     }},
    {"hoqrud orders 1, -3, 2 as -3, 2, 1",
     [] {
       // Ordered by magnitude with the sign kept: 3 > 2 > 1 gives -3, 2, 1, where hoqrvd goes by
       // signed value.
       const Sym r = symmetric(kDiag1m32, 3, true);
       EXPECT_EQ(r.ill, 0);
       EXPECT_EQ(r.w, (std::vector<double>{-3, 2, 1}));
     }},
    {"ghqrvd and ghqrud keep the same orders",
     [] {
       // With the identity as metric the generalised problem has the eigenvalues of the plain one,
       // so the expected lists are the same.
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
       // Two vectors were asked for, so only the first two columns of three are compared.
       EXPECT_EQ(Matrix(v.begin(), v.begin() + 6), (Matrix{1, 0, 0, 0, 1, 0}));
     }},
    {"heqrvd on rows (0,-1,0), (1,0,0), (0,0,2): 0+i, 0-i, 2 with conjugate vectors",
     [] {
       // Stored by columns: a[1] = 1 is row 1, column 0 and a[3] = -1 is row 0, column 1. The
       // leading 2 x 2 block has x * x + 1 = 0, hence the pair 0+i and 0-i.
       const Matrix a = {0, 1, 0, -1, 0, 0, 0, 0, 2};
       const General r = general(a, 3, 0);
       ASSERT_EQ(r.ill, 0);
       const std::complex<double> want[3] = {{0, 1}, {0, -1}, {2, 0}};
       for (int j = 0; j < 3; ++j) {
         EXPECT_NEAR(r.wr[j], want[j].real(), 1e-15);
         EXPECT_NEAR(r.wi[j], want[j].imag(), 1e-15);
         double len = 0.0;
         for (int i = 0; i < 3; ++i) {
           // Row i of the matrix times vector j, which must equal the eigenvalue times the vector.
           // A zero vector would pass that too, so the length is tested separately.
           std::complex<double> av = 0.0;
           for (int k = 0; k < 3; ++k) av += a[i + 3 * k] * std::complex<double>(r.vr[k + 3 * j], r.vi[k + 3 * j]);
           const std::complex<double> v(r.vr[i + 3 * j], r.vi[i + 3 * j]);
           EXPECT_LT(std::abs(av - want[j] * v), 1e-14);
           len += std::norm(v);
         }
         EXPECT_NEAR(len, 1.0, 1e-14);
       }
       // Column 1 must be the exact conjugate of column 0, without a tolerance.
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
       // Halves are exact in binary, so the inverse of 2 can be compared with 0.5 for equality.
       for (int i = 0; i < n; ++i) diag[i + i * n] = 2.0;
       ASSERT_EQ(invert(diag, n), 0);
       EXPECT_EQ(diag[0], 0.5);
       EXPECT_EQ(diag[static_cast<size_t>(n) * n - 1], 0.5);
       EXPECT_EQ(diag[1], 0.0);
     }},
    {"minvd on [[0, 1], [1, 0]] exchanges rows and returns the same matrix",
     [] {
       // The first diagonal element is zero, so elimination cannot start without a row exchange.
       // The matrix is its own inverse, which also shows whether the exchange was carried through
       // to the result.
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
    // Names the case in each failure message. A failed ASSERT inside a check leaves only that
    // lambda, so the remaining cases still run.
    SCOPED_TRACE(c.name);
    c.check();
  }
}

}  // namespace

namespace {

// Every procedure reads and writes only the first n rows of an array whose
// leading dimension exceeds n: padding rows of NaN change nothing.
TEST(LinearAlgebraLeadingDimension, PaddingRowsAreNeitherReadNorWritten) {
  const int n = 12, pad = 3;
  std::vector<double> a(n * n), b(n * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= j; ++i) {
      a[i + j * n] = a[j + i * n] = std::sin(1.0 + i + 3.0 * j);
      // The off-diagonal elements of a row add up to at most 11 * 0.1 = 1.1, below the diagonal 2,
      // so b is positive definite, as a Cholesky factorisation and a metric need.
      b[i + j * n] = b[j + i * n] = (i == j ? 2.0 : 0.1 * std::cos(i * j + 1.0));
    }
  // Runs `f` on copies of a and b with leading dimension ld and returns its
  // results (output columns cut to n rows); checks the padding stays NaN.
  using Run = std::function<std::vector<double>(double* a, double* b, double* v, int32_t ld)>;
  auto run = [&](const Run& f, int32_t ld) {
    const double nan = std::nan("");
    // Fresh copies for each run, since the procedures overwrite their arguments. Elements not
    // filled below stay NaN, including the whole of pv.
    std::vector<double> pa(ld * n, nan), pb(ld * n, nan), pv(ld * n, nan);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        // Only the stride changes: with ld = 15, a[1 + 2 * 12] goes to pa[1 + 2 * 15].
        pa[i + j * ld] = a[i + j * n];
        pb[i + j * ld] = b[i + j * n];
      }
    std::vector<double> out = f(pa.data(), pb.data(), pv.data(), ld);
    for (const std::vector<double>* arr : {&pa, &pb, &pv})
      for (int j = 0; j < n; ++j) {
        // Catches writes to the padding. Reads show up when NaN spreads into the results compared
        // below. With ld equal to n the loop is empty.
        for (int i = n; i < ld; ++i) EXPECT_TRUE(std::isnan((*arr)[i + j * ld]));
        for (int i = 0; i < n; ++i) out.push_back((*arr)[i + j * ld]);
      }
    return out;
  };
  const int32_t nn = n;
  const std::pair<const char*, Run> procedures[] = {
      {"hoqrvd",
       [&](double* pa, double*, double*, int32_t ld) {
         std::vector<double> w(n), work(n);
         int32_t ill = 1;
         hoqrvd(pa, &ld, &nn, w.data(), work.data(), &kEps, &ill);
         // The status joins the values, so it is compared between the two runs as well.
         w.push_back(ill);
         return w;
       }},
      {"ghqrud",
       [&](double* pa, double* pb, double*, int32_t ld) {
         std::vector<double> w(n), work(n);
         int32_t ill = 1;
         ghqrud(pa, pb, &ld, &nn, w.data(), work.data(), &kEps, &ill);
         w.push_back(ill);
         return w;
       }},
      {"cholfd",
       [&](double*, double* pb, double* pv, int32_t ld) {
         // The right-hand side fills only the first column of pv, with 1 to 12.
         for (int i = 0; i < n; ++i) pv[i] = i + 1.0;
         int32_t ill = 0, one = 1;
         double det = 1.0;
         cholfd(pb, &ld, &nn, pv, &ld, &one, &det, &kEps, &ill);
         return std::vector<double>{det, static_cast<double>(ill)};
       }},
      {"heqrvd",
       [&](double* pa, double*, double* pv, int32_t ld) {
         std::vector<double> wr(n), wi(n), cwork(2 * n), vi(ld * n);
         std::vector<int32_t> iwork(2 * n);
         int32_t ill = -1;
         heqrvd(pa, &ld, &nn, wr.data(), wi.data(), pv, vi.data(), &nn, &kEps, iwork.data(), cwork.data(), &ill);
         wr.insert(wr.end(), wi.begin(), wi.end());
         // vi belongs to this entry and is not seen by run, so its first n rows are added here
         // column by column. Copying the padding too would make the two results differ in length.
         for (int j = 0; j < n; ++j) wr.insert(wr.end(), vi.begin() + j * ld, vi.begin() + j * ld + n);
         wr.push_back(ill);
         return wr;
       }},
      {"hqriid",
       [&](double* pa, double*, double* pv, int32_t ld) {
         std::vector<double> w(n), work(6 * n);
         int32_t ill = 0, m = -n;
         hqriid(pa, &ld, &nn, w.data(), pv, &m, &kEps, work.data(), &ill);
         w.push_back(ill);
         return w;
       }},
      {"minvd",
       [&](double* pa, double*, double*, int32_t ld) {
         int32_t ill = 0;
         const double eps = 1e-14;
         minvd(pa, &ld, &nn, &eps, &ill);
         return std::vector<double>{static_cast<double>(ill)};
       }},
  };
  for (const auto& [name, f] : procedures) {
    SCOPED_TRACE(name);
    const std::vector<double> tight = run(f, n), padded = run(f, n + pad);
    // Equal lengths are required first, because the loop indexes both vectors by the size of one.
    ASSERT_EQ(tight.size(), padded.size());
    for (size_t i = 0; i < tight.size(); ++i) {
      // NaN never equals NaN, so a matching pair is passed over here; a NaN on one side only still
      // fails the exact comparison.
      if (std::isnan(tight[i]) && std::isnan(padded[i])) continue;  // unwritten output columns
      ASSERT_EQ(tight[i], padded[i]) << "element " << i;
    }
  }
}

}  // namespace
