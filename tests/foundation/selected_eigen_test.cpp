// Eigenvalues with selected eigenvectors (hqriid) against LAPACK and the
// eigen-equation; the dense inverse (minvd) against A A^-1 = I.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"

extern "C" {
// Runs hqriid and minvd on small and medium matrices and judges the results mainly by what defines
// them: A v = w v, orthonormal columns and A A^-1 = I. LAPACK's dsyev supplies reference
// eigenvalues for random input, and with_eigenvalues builds matrices whose spectrum is known
// beforehand. Matrices are column-major, element (i, j) at i + j * n. The wrappers run_hqriid and
// invert pass scalars by address and start the status at -9, so a routine that never sets it
// cannot pass for success.
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
            double* work, const int* lwork, int* info, size_t, size_t);
}

namespace {

using Matrix = std::vector<double>;

// Q diag(values) Q^T with a random orthogonal Q (product of two reflectors).
Matrix with_eigenvalues(const std::vector<double>& values, unsigned seed) {
  const int n = static_cast<int>(values.size());
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Matrix q(n * n, 0.0);
  for (int i = 0; i < n; ++i) q[i + i * n] = 1.0;
  for (int rep = 0; rep < 2; ++rep) {
    std::vector<double> v(n);
    double vv = 0.0;
    for (double& x : v) {
      x = u(gen);
      vv += x * x;
    }
    for (int j = 0; j < n; ++j) {
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += v[i] * q[i + j * n];
      // Dividing by vv = v.v lets v stay unnormalised. Each pass reflects every column of q, so q
      // stays orthogonal to rounding.
      for (int i = 0; i < n; ++i) q[i + j * n] -= 2.0 * s / vv * v[i];
    }
  }
  Matrix a(n * n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) a[i + j * n] += q[i + k * n] * values[k] * q[j + k * n];
  return a;
}

Matrix random_symmetric(int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Matrix a(n * n);
  // One draw fills both (i, j) and (j, i), so the two triangles are bit-identical whichever one a
  // solver reads.
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= j; ++i) a[i + j * n] = a[j + i * n] = u(gen);
  return a;
}

// Takes a by value because dsyev overwrites its input. The workspace of 4n exceeds the required 3n
// - 1 (8 against 5 for n = 2), and the two trailing ones are the hidden lengths of the character
// arguments.
std::vector<double> lapack_ascending(Matrix a, int n) {
  std::vector<double> w(n);
  int lwork = 4 * n, info = 0;
  std::vector<double> work(lwork);
  dsyev_("N", "U", &n, a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return w;
}

struct SelResult {
  std::vector<double> w;
  Matrix v;
  int32_t ill;
};

// The sign of m selects the order: negative gives ascending eigenvalues, zero or positive
// descending, and |m| is the number of vectors. With m = 0 the vector array still gets one column,
// so its pointer refers to real storage.
SelResult run_hqriid(Matrix a, int n, int m, double eps = 1e-30) {
  SelResult r{std::vector<double>(n), Matrix(n * std::max(1, std::abs(m)), 0.0), -9};
  std::vector<double> work(6 * n);
  const int32_t n32 = n, m32 = m;
  hqriid(a.data(), &n32, &n32, r.w.data(), r.v.data(), &m32, &eps, work.data(), &r.ill);
  return r;
}

// Unit, mutually orthogonal columns with A v = w v.
void expect_vectors(const Matrix& a, int n, int nvec, const SelResult& r, double tol) {
  // Largest element times n bounds every absolute row sum, which makes the residual limit relative
  // to the matrix scale.
  double norm = 0.0;
  for (double x : a) norm = std::max(norm, std::abs(x) * n);
  for (int j = 0; j < nvec; ++j) {
    for (int k = 0; k <= j; ++k) {
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += r.v[i + j * n] * r.v[i + k * n];
      EXPECT_NEAR(s, j == k ? 1.0 : 0.0, tol) << "columns " << j + 1 << ", " << k + 1;
    }
    double resid = 0.0;
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int k = 0; k < n; ++k) s += a[i + k * n] * r.v[k + j * n];
      // Column j is paired with w[j], so correct vectors stored in a different order from the
      // eigenvalues would fail here.
      resid = std::max(resid, std::abs(s - r.w[j] * r.v[i + j * n]));
    }
    EXPECT_LT(resid, tol * norm) << "column " << j + 1;
  }
}

TEST(SelectedEigen, OrdersAndVectorsAgainstLapack) {
  for (const int n : {2, 9, 120}) {
    const Matrix a = random_symmetric(n, 30 + n);
    const std::vector<double> ref = lapack_ascending(a, n);
    double norm = 0.0;
    for (double x : a) norm = std::max(norm, std::abs(x) * n);
    for (const int m : {0, std::min(n, 5), -n}) {
      const SelResult r = run_hqriid(a, n, m);
      ASSERT_EQ(r.ill, 0);
      // All n eigenvalues are compared even when fewer vectors are requested. The reference
      // ascends, so for n = 9 and m = 5 the first value is checked against ref[8], the largest.
      for (int i = 0; i < n; ++i) EXPECT_NEAR(r.w[i], m < 0 ? ref[i] : ref[n - 1 - i], 1e-12 * norm);
      expect_vectors(a, n, std::abs(m), r, 1e-12);
    }
  }
}

// Vectors of a repeated eigenvalue are unique only up to a rotation within their subspace, so the
// test checks orthonormality and residuals instead of fixed components.
TEST(SelectedEigen, RepeatedEigenvaluesGiveOrthonormalVectors) {
  const std::vector<double> wanted = {2, -1, 2, 0.5, 2, -1, 3};
  const int n = static_cast<int>(wanted.size());
  const Matrix a = with_eigenvalues(wanted, 4);
  const SelResult r = run_hqriid(a, n, -n);
  ASSERT_EQ(r.ill, 0);
  const std::vector<double> want = {-1, -1, 0.5, 2, 2, 2, 3};
  for (int i = 0; i < n; ++i) EXPECT_NEAR(r.w[i], want[i], 1e-13);
  expect_vectors(a, n, n, r, 1e-12);
}

TEST(SelectedEigen, DiagonalZeroAndStatus) {
  const int n = 4;
  const double d[n] = {1.0, 4.0, -2.0, 3.0};
  Matrix diag(n * n, 0.0);
  for (int i = 0; i < n; ++i) diag[i + i * n] = d[i];
  const SelResult r = run_hqriid(diag, n, n);
  ASSERT_EQ(r.ill, 0);
  // Diagonal position of the j-th largest entry: 4 is at 1, 3 at 3, 1 at 0 and -2 at 2.
  const int origin[n] = {1, 3, 0, 2};
  for (int j = 0; j < n; ++j) {
    EXPECT_EQ(r.w[j], d[origin[j]]);
    // The absolute value is needed because an eigenvector's sign is arbitrary.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(std::abs(r.v[i + j * n]), i == origin[j] ? 1.0 : 0.0, 1e-14);
  }
  // Any orthonormal pair would solve the zero matrix; this pins the result to exactly the first
  // two unit vectors.
  const SelResult zero = run_hqriid(Matrix(n * n, 0.0), n, -2);
  ASSERT_EQ(zero.ill, 0);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < n; ++i) EXPECT_EQ(zero.v[i + j * n], i == j ? 1.0 : 0.0);
  struct Bad {
    int n, m;
    double eps;
  };
  // Status 30000 is expected for order 1, for |m| above n with either sign, and for a zero eps.
  for (const Bad b : {Bad{1, 0, 1e-30}, Bad{3, 4, 1e-30}, Bad{3, -4, 1e-30}, Bad{3, 1, 0.0}})
    EXPECT_EQ(run_hqriid(Matrix(b.n * b.n, 1.0), b.n, b.m, b.eps).ill, 30000) << b.n << " " << b.m;
  Matrix nan = random_symmetric(n, 2);
  // Index 5 is 1 + 1 * 4, the second diagonal element.
  nan[5] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(run_hqriid(nan, n, n).ill, 2);
}

// ---------------------------------------------------------------------------
// Dense inverse.

int32_t invert(Matrix& a, int n, double eps = 1e-14) {
  // The inverse replaces a in place, so a caller that still needs the original must copy it first.
  int32_t ill = -9;
  const int32_t n32 = n;
  minvd(a.data(), &n32, &n32, &eps, &ill);
  return ill;
}

TEST(DenseInverse, ProductIsIdentity) {
  for (const int n : {1, 2, 7, 150}) {
    std::mt19937_64 gen(n);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Matrix a(n * n);
    for (double& x : a) x = u(gen);
    Matrix inv = a;
    ASSERT_EQ(invert(inv, n), 0);
    double err = 0.0;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int k = 0; k < n; ++k) s += a[i + k * n] * inv[k + j * n];
        err = std::max(err, std::abs(s - (i == j ? 1.0 : 0.0)));
      }
    EXPECT_LT(err, 1e-11) << "n = " << n;
  }
}

TEST(DenseInverse, EdgeCases) {
  Matrix one = {4.0};
  EXPECT_EQ(invert(one, 1), 0);
  // Exact comparison works because 4 and 0.25 are both powers of two.
  EXPECT_EQ(one[0], 0.25);
  Matrix zero_column = {1, 2, 3, 0, 0, 0, 4, 5, 7};  // column 2 is zero
  EXPECT_EQ(invert(zero_column, 3), 2);
  Matrix with_nan = {1, 0, 0, 1};
  with_nan[1] = std::numeric_limits<double>::quiet_NaN();
  // Element 1 is row 2 of column 1, and the expected status is 1; the zero column above likewise
  // reports its one-based number.
  EXPECT_EQ(invert(with_nan, 2), 1);
  Matrix tiny(4, 1.0);
  // The matrix of ones is singular too, yet a zero eps must give 30000 and not a column number.
  EXPECT_EQ(invert(tiny, 2, 0.0), 30000);
}

}  // namespace
