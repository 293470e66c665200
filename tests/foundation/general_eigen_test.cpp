// The general real eigensolver against LAPACK dgeev and against A v = lambda v,
// its orderings and pair layout; the sorts that order eigenpairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include <omp.h>

#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"

extern "C" {
// Runs the eigensolver heqrvd and the sorts sortdk, sortdi and srtvdd through their pointer
// arguments. run_heqrvd fills the outputs with marker values and returns them in a GeResult;
// expect_eigenvectors then tests the vectors against the unchanged input matrix, and the
// eigenvalues are matched with those of dgeev_. The argument ill works both ways, carrying the
// requested order in and the status out, so it has to be set again before each call. Matrices are
// stored by columns, with element (i, j) at i + j * n.
void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda, double* wr, double* wi,
            double* vl, const int* ldvl, double* vr, const int* ldvr, double* work, const int* lwork, int* info,
            size_t, size_t);
}

namespace {

using Complex = std::complex<double>;
using Matrix = std::vector<double>;

// Entries lie in [-1, 1) and depend on the seed alone within one build, so a failing case can be
// repeated.
Matrix random_general(int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Matrix a(static_cast<size_t>(n) * n);
  for (double& x : a) x = u(gen);
  return a;
}

// The matrix is taken by value because dgeev_ overwrites it.
std::vector<Complex> lapack_eigenvalues(Matrix a, int n) {
  std::vector<double> wr(n), wi(n);
  // Without eigenvectors dgeev_ needs at least 3 n doubles of workspace, so 8 n is enough for any
  // n here.
  int lwork = 8 * n, info = 0, one = 1;
  std::vector<double> work(lwork);
  double dummy = 0.0;
  // "N", "N" ask for no vectors, so the vector arrays are not used, but their leading dimensions
  // must still be at least 1. The last two arguments are the hidden lengths of the two character
  // arguments.
  dgeev_("N", "N", &n, a.data(), &n, wr.data(), wi.data(), &dummy, &one, &dummy, &one, work.data(), &lwork,
         &info, 1, 1);
  EXPECT_EQ(info, 0);
  std::vector<Complex> w(n);
  for (int i = 0; i < n; ++i) w[i] = Complex(wr[i], wi[i]);
  return w;
}

// Column j of vr and vi holds the real and imaginary parts of the vector that belongs to wr[j] + i
// wi[j].
struct GeResult {
  std::vector<double> wr, wi;
  Matrix vr, vi;
  int32_t ill;
};

// Order -1 asks for ascending modulus and 1 for descending; m is the number of vectors wanted. The
// matrix is a copy, so the caller can still form residuals with its own.
GeResult run_heqrvd(Matrix a, int n, int m, int32_t order, double eps = 1e-30) {
  // The fill values -7 and -5 show afterwards which outputs the solver left alone; ill starts as
  // the order.
  GeResult r{std::vector<double>(n, -7.0), std::vector<double>(n, -7.0), Matrix(n * n, -5.0), Matrix(n * n, -5.0),
             order};
  std::vector<int32_t> iwork(2 * n);
  std::vector<double> cwork(2 * n);
  const int32_t n32 = n, m32 = m;
  heqrvd(a.data(), &n32, &n32, r.wr.data(), r.wi.data(), r.vr.data(), r.vi.data(), &m32, &eps, iwork.data(),
         cwork.data(), &r.ill);
  return r;
}

// max over the first m columns of |A v - lambda v| / ||A||, v = vr + i vi,
// together with the unit length and the pair layout.
void expect_eigenvectors(const Matrix& a, int n, int m, const GeResult& r, double tol) {
  // The scale is n times the largest absolute entry, an upper bound of the usual norms. The matrix
  // must not be zero, since the residual is divided by it.
  double norm = 0.0;
  for (double x : a) norm = std::max(norm, std::abs(x) * n);
  for (int j = 0; j < m; ++j) {
    // A positive imaginary part marks the first of a conjugate pair, whose partner must follow at
    // once and match exactly. The ASSERT keeps column j + 1 inside the arrays; when it fails it
    // leaves this helper, not the calling test.
    if (r.wi[j] > 0.0) {
      ASSERT_LT(j + 1, n);
      EXPECT_EQ(r.wr[j + 1], r.wr[j]);
      EXPECT_EQ(r.wi[j + 1], -r.wi[j]);
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(r.vr[i + (j + 1) * n], r.vr[i + j * n]);
        EXPECT_EQ(r.vi[i + (j + 1) * n], -r.vi[i + j * n]);
      }
    }
    if (r.wi[j] == 0.0) {
      for (int i = 0; i < n; ++i) EXPECT_EQ(r.vi[i + j * n], 0.0);
    }
    const Complex lambda(r.wr[j], r.wi[j]);
    double len = 0.0, resid = 0.0;
    for (int i = 0; i < n; ++i) {
      Complex s = 0.0;
      for (int k = 0; k < n; ++k) s += a[i + k * n] * Complex(r.vr[k + j * n], r.vi[k + j * n]);
      const Complex v(r.vr[i + j * n], r.vi[i + j * n]);
      resid = std::max(resid, std::abs(s - lambda * v) / norm);
      // std::norm is the squared modulus, so len is the squared length.
      len += std::norm(v);
    }
    EXPECT_NEAR(len, 1.0, 1e-13) << "column " << j + 1;
    EXPECT_LT(resid, tol) << "column " << j + 1 << " of n = " << n;
  }
}

TEST(GeneralEigen, DiagonalAscendingModulusGivesUnitVectors) {
  const int n = 4;
  const double d[n] = {3.0, -0.5, 2.0, -4.0};
  Matrix a(n * n, 0.0);
  for (int i = 0; i < n; ++i) a[i + i * n] = d[i];
  const GeResult r = run_heqrvd(a, n, n, -1);
  ASSERT_EQ(r.ill, 0);
  // The moduli are 3, 0.5, 2 and 4, so ascending order takes d[1], d[2], d[0], d[3], which gives
  // -0.5, 2, 3, -4 with their signs kept.
  const int origin[n] = {1, 2, 0, 3};
  for (int j = 0; j < n; ++j) {
    EXPECT_EQ(r.wr[j], d[origin[j]]);
    EXPECT_EQ(r.wi[j], 0.0);
    // An eigenvector is fixed only up to its sign, hence the absolute value.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(std::abs(r.vr[i + j * n]), i == origin[j] ? 1.0 : 0.0, 1e-14);
  }
}

TEST(GeneralEigen, StatusAndUntouchedOutputs) {
  const Matrix a = random_general(4, 1);
  struct Case {
    const char* name;
    int n, m;
    double eps;
    int32_t expected;
  };
  for (const Case& c : {Case{"n = 2", 2, 2, 1e-30, 30000}, Case{"m < 0", 4, -1, 1e-30, 30000},
                        Case{"m > n", 4, 5, 1e-30, 30000}, Case{"eps = 0", 4, 4, 0.0, 30000},
                        Case{"n = 3 is accepted", 3, 3, 1e-30, 0}}) {
    // The first n * n numbers are read as an n x n matrix; for n = 3 this is not the leading block
    // of the 4 x 4 one, whose columns are 4 long.
    Matrix aa(a.begin(), a.begin() + c.n * c.n);
    EXPECT_EQ(run_heqrvd(aa, c.n, c.m, 1, c.eps).ill, c.expected) << c.name;
  }
  // The zero matrix has a status of its own, 1, and its eigenvalues are still written as zeros.
  const GeResult zero = run_heqrvd(Matrix(16, 0.0), 4, 4, 1);
  EXPECT_EQ(zero.ill, 1);
  EXPECT_EQ(zero.wr, std::vector<double>(4, 0.0));
  // m = 0: eigenvalues only, the vector arrays untouched.
  const GeResult values = run_heqrvd(a, 4, 0, 1);
  EXPECT_EQ(values.ill, 0);
  EXPECT_EQ(values.vr, Matrix(16, -5.0));
  EXPECT_EQ(values.vi, Matrix(16, -5.0));
  // A value that is not finite: status 2 and defined (NaN) output.
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Matrix b = a;
    // Element 6 is row 2, column 1 counted from 0, so the bad value lies below the diagonal.
    b[6] = bad;
    const GeResult r = run_heqrvd(b, 4, 4, -1);
    EXPECT_EQ(r.ill, 2);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isnan(r.wr[i]));
  }
}

TEST(GeneralEigen, RandomMatricesAgreeWithLapack) {
  for (const int n : {3, 8, 40, 150}) {
    const Matrix a = random_general(n, 50 + n);
    const std::vector<Complex> ref = lapack_eigenvalues(a, n);
    double norm = 0.0;
    for (double x : a) norm = std::max(norm, std::abs(x) * n);
    for (const int32_t order : {-1, 0, 1}) {
      const GeResult r = run_heqrvd(a, n, n, order);
      ASSERT_EQ(r.ill, 0);
      // Same eigenvalues: each of ours matches a distinct one of LAPACK's.
      std::vector<bool> used(n, false);
      for (int i = 0; i < n; ++i) {
        int best = -1;
        for (int k = 0; k < n; ++k)
          if (!used[k] && (best < 0 || std::abs(ref[k] - Complex(r.wr[i], r.wi[i])) <
                                           std::abs(ref[best] - Complex(r.wr[i], r.wi[i]))))
            best = k;
        // Fewer than n values are used up at this point and best < 0 accepts the first free one,
        // so best is a valid index.
        used[best] = true;
        EXPECT_LT(std::abs(ref[best] - Complex(r.wr[i], r.wi[i])), 1e-10 * norm) << "n " << n << " i " << i;
      }
      // Order 0 promises no sequence, so only the two sorted orders are checked. The small slack
      // allows for rounding between equal moduli, as in a conjugate pair.
      for (int i = 1; i < n && order != 0; ++i) {
        const double prev = std::hypot(r.wr[i - 1], r.wi[i - 1]), cur = std::hypot(r.wr[i], r.wi[i]);
        if (order > 0) {
          EXPECT_GE(prev, cur * (1 - 1e-15));
        } else {
          EXPECT_LE(prev, cur * (1 + 1e-15));
        }
      }
      expect_eigenvectors(a, n, n, r, 1e-10);
    }
  }
}

// A repeated eigenvalue gets vectors that span its eigenspace (orthonormal
// within it), not the nearly equal vectors that inverse iteration from nearly
// equal start vectors would give.  Q diag(d) Q^-1 with a random Q.
TEST(GeneralEigen, RepeatedEigenvaluesGetIndependentVectors) {
  const int n = 7;
  const double d[n] = {1, 3, 2, 3, 5, 1, 3};
  const Matrix q = random_general(n, 12);
  Matrix qinv = q;
  const int32_t n32 = n;
  int32_t ill = 0;
  const double eps = 1e-14;
  minvd(qinv.data(), &n32, &n32, &eps, &ill);
  ASSERT_EQ(ill, 0);
  Matrix a(n * n, 0.0);
  // Builds q diag(d) qinv, so column k of q is an eigenvector for d[k]; the value 3 occurs three
  // times and 1 twice.
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) a[i + j * n] += q[i + k * n] * d[k] * qinv[k + j * n];
  for (const int32_t order : {0, -1}) {
    const GeResult r = run_heqrvd(a, n, n, order);
    ASSERT_EQ(r.ill, 0);
    expect_eigenvectors(a, n, n, r, 1e-11);
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < j; ++k) {
        // Vectors of different eigenvalues of a nonsymmetric matrix need not be orthogonal, so
        // only pairs within one eigenvalue are compared. Distinct values in d differ by at least
        // 1, far above the 1e-9 that allows for rounding.
        if (std::abs(r.wr[j] - r.wr[k]) > 1e-9) continue;
        double s = 0.0;
        for (int i = 0; i < n; ++i) s += r.vr[i + j * n] * r.vr[i + k * n];
        EXPECT_LT(std::abs(s), 1e-12) << "columns " << k + 1 << ", " << j + 1 << " of eigenvalue " << r.wr[j];
      }
  }
}

// The eigenvectors are computed over a team; one thread gives the same bits.
TEST(GeneralEigen, ThreadCountDoesNotChangeResult) {
  const int n = 200;  // large enough for the threaded path
  const Matrix a = random_general(n, 77);
  const int saved = omp_get_max_threads();
  omp_set_num_threads(1);
  const GeResult serial = run_heqrvd(a, n, n, -1);
  omp_set_num_threads(8);
  const GeResult team = run_heqrvd(a, n, n, -1);
  // The old thread count is restored before the first ASSERT, which could otherwise return and
  // leave 8 threads set for later tests.
  omp_set_num_threads(saved);
  ASSERT_EQ(serial.ill, 0);
  EXPECT_EQ(serial.wr, team.wr);
  EXPECT_EQ(serial.wi, team.wi);
  EXPECT_EQ(serial.vr, team.vr);
  EXPECT_EQ(serial.vi, team.vi);
}

// ---------------------------------------------------------------------------
// Sorts.

TEST(EigenSort, SortdkBothOrdersAndStatus) {
  std::mt19937_64 gen(3);
  std::uniform_int_distribution<int> u(-50, 50);  // many equal values
  // The sizes 16 and 17 lie on either side of the range length that the sortdi test gives for
  // insertion sort.
  for (const int n : {1, 2, 16, 17, 1000}) {
    std::vector<double> x(n);
    for (double& v : x) v = u(gen);
    for (const int32_t order : {0, 1}) {
      std::vector<double> y = x, want = x;
      std::sort(want.begin(), want.end());
      if (order) std::reverse(want.begin(), want.end());
      // For the sorts 0 means ascending and 1 descending, unlike the -1 and 1 of the solver.
      int32_t ill = order;
      const int32_t n32 = n;
      sortdk(&n32, y.data(), &ill);
      EXPECT_EQ(ill, 0);
      EXPECT_EQ(y, want) << "n " << n << " order " << order;
    }
  }
  int32_t ill = 1, zero = 0;
  double x = 0.0;
  sortdk(&zero, &x, &ill);
  EXPECT_EQ(ill, 30000);
}

TEST(EigenSort, SortdiCarriesIndicesAndKeepsEqualsInSmallRanges) {
  std::mt19937_64 gen(5);
  std::uniform_int_distribution<int> u(0, 20);
  for (const int n : {10, 500}) {
    std::vector<double> x(n);
    for (double& v : x) v = u(gen);
    std::vector<int32_t> idx(n);
    // The caller supplies the positions 1 to n; after the sort idx[i] tells where y[i] stood in x.
    for (int i = 0; i < n; ++i) idx[i] = i + 1;
    std::vector<double> y = x;
    int32_t ill = 0;
    const int32_t n32 = n;
    sortdi(&n32, y.data(), idx.data(), &ill);
    EXPECT_EQ(ill, 0);
    EXPECT_TRUE(std::is_sorted(y.begin(), y.end()));
    // The sorted positions must be 1 to n again. The value check alone would miss a position used
    // twice: for x = {5, 5}, the indices {1, 1} would pass it.
    std::vector<int32_t> seen = idx;
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(y[i], x[idx[i] - 1]);
      EXPECT_EQ(seen[i], i + 1);
      // Insertion sort (ranges of at most 16) keeps equal values in order.
      if (n <= 16 && i > 0 && y[i] == y[i - 1]) {
        EXPECT_LT(idx[i - 1], idx[i]);
      }
    }
  }
}

TEST(EigenSort, SrtvddMovesColumns) {
  // Values 3, 1, 2 ascending: 1, 2, 3 with the columns moved to match.
  std::vector<double> x = {3, 1, 2};
  std::vector<double> v = {30, 31, 10, 11, 20, 21};  // column i holds 10 x(i), 10 x(i) + 1
  std::vector<int32_t> idx(3);
  std::vector<double> buf(2);
  int32_t n = 3, ldv = 2, nrow = 2, ill = 0;
  srtvdd(&n, x.data(), v.data(), &ldv, &nrow, idx.data(), buf.data(), &ill);
  EXPECT_EQ(ill, 0);
  EXPECT_EQ(x, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(v, (std::vector<double>{10, 11, 20, 21, 30, 31}));
  // A long random permutation, descending, with a leading dimension above nrow.
  std::mt19937_64 gen(9);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const int big = 300;
  std::vector<double> y(big), w(4 * big);
  for (int i = 0; i < big; ++i) {
    y[i] = u(gen);
    // Every column is recognisable by its key, since row r holds y[i] + r; the fourth row is
    // padding and stays outside nrow.
    for (int r = 0; r < 3; ++r) w[r + 4 * i] = y[i] + r;
  }
  std::vector<int32_t> idx2(big);
  std::vector<double> buf3(3);
  int32_t nb = big, ld4 = 4, three = 3;
  ill = 1;
  srtvdd(&nb, y.data(), w.data(), &ld4, &three, idx2.data(), buf3.data(), &ill);
  EXPECT_EQ(ill, 0);
  for (int i = 0; i < big; ++i) {
    if (i > 0) {
      EXPECT_GE(y[i - 1], y[i]);
    }
    // Exact equality is right here because the same sum was formed from the same double before the
    // move.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(w[r + 4 * i], y[i] + r);
  }
  // Invalid: nrow < 1, ldv < nrow, n < 1.
  for (const auto& [nn, ld, nr] : {std::tuple{3, 2, 0}, std::tuple{3, 1, 2}, std::tuple{0, 2, 2}}) {
    int32_t a = nn, b = ld, c = nr;
    ill = 0;
    srtvdd(&a, x.data(), v.data(), &b, &c, idx.data(), buf.data(), &ill);
    EXPECT_EQ(ill, 30000);
  }
}

}  // namespace
