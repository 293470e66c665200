// Dense linear algebra: the eigensolvers against LAPACK and against their own
// defining identities (A V = V diag(w), V^T V = I), the documented orderings
// and status codes, and the edge cases callers depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"

#ifdef _OPENMP
#include <omp.h>
#endif

extern "C" {
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
            double* work, const int* lwork, int* info, size_t, size_t);
}

namespace {

using foundation::Mat;
using foundation::Vec;

using Matrix = std::vector<double>;  // column-major n x n

Matrix random_symmetric(int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Matrix a(static_cast<size_t>(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= j; ++i) a[i + j * n] = a[j + i * n] = u(gen);
  return a;
}

// Largest absolute element.
double max_abs(const Matrix& a) {
  double m = 0.0;
  for (double x : a) m = std::max(m, std::abs(x));
  return m;
}

// Eigenvalues by LAPACK, ascending.
std::vector<double> lapack_eigenvalues(Matrix a, int n) {
  std::vector<double> w(n);
  int lwork = -1, info = 0;
  double query = 0.0;
  dsyev_("N", "U", &n, a.data(), &n, w.data(), &query, &lwork, &info, 1, 1);
  lwork = static_cast<int>(query);
  std::vector<double> work(lwork);
  dsyev_("N", "U", &n, a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return w;
}

struct SymResult {
  std::vector<double> w;
  Matrix v;
  int32_t ill;
};

SymResult run_hoqrvd(Matrix a, int n, int32_t want_vectors, bool modulus = false) {
  SymResult r{std::vector<double>(n), {}, want_vectors};
  std::vector<double> work(n);
  const int32_t n32 = n;
  const double eps = 1e-30;
  (modulus ? hoqrud : hoqrvd)(a.data(), &n32, &n32, r.w.data(), work.data(), &eps, &r.ill);
  r.v = std::move(a);
  return r;
}

// max |V^T V - I| and max |A V - V diag(w)| / ||A||.
void expect_eigenpairs(const Matrix& a, int n, const SymResult& r, double tol) {
  const double norm = std::max(max_abs(a) * n, 1e-300);
  double orth = 0.0, resid = 0.0;
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k <= j; ++k) {
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += r.v[i + j * n] * r.v[i + k * n];
      orth = std::max(orth, std::abs(s - (j == k ? 1.0 : 0.0)));
    }
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int k = 0; k < n; ++k) s += a[i + k * n] * r.v[k + j * n];
      resid = std::max(resid, std::abs(s - r.w[j] * r.v[i + j * n]) / norm);
    }
  }
  EXPECT_LT(orth, tol) << "n = " << n;
  EXPECT_LT(resid, tol) << "n = " << n;
}

// ---------------------------------------------------------------------------
// Symmetric solver: documented behaviour on small fixed matrices.

struct SymCase {
  const char* name;
  int n;
  std::vector<double> upper;  // column-major, only i <= j used
  bool modulus;
  std::vector<double> expected;
};

TEST(SymmetricEigen, FixedCases) {
  const std::vector<SymCase> cases = {
      {"diagonal 1 -3 2 by value", 3, {1, 0, 0, 0, -3, 0, 0, 0, 2}, false, {2, 1, -3}},
      {"diagonal 1 -3 2 by modulus", 3, {1, 0, 0, 0, -3, 0, 0, 0, 2}, true, {-3, 2, 1}},
      {"zero matrix", 4, std::vector<double>(16, 0.0), false, {0, 0, 0, 0}},
      {"2x2 needs no reflector", 2, {2, 1, 1, 2}, false, {3, 1}},
      {"2x2 by modulus", 2, {-1, 2, 2, -1}, true, {-3, 1}},
      {"repeated value", 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, false, {3, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.n;
    Matrix a = c.upper;
    // The strictly lower triangle must not be read: fill it with garbage.
    Matrix garbage = a;
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i) garbage[i + j * n] = 1e300 * (i + 1);
    const SymResult r = run_hoqrvd(garbage, n, 1, c.modulus);
    ASSERT_EQ(r.ill, 0);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(r.w[i], c.expected[i], 1e-14);
    Matrix full = a;
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i) full[i + j * n] = a[j + i * n];
    expect_eigenpairs(full, n, r, 1e-14);
    // Eigenvalues alone are the same.
    const SymResult values = run_hoqrvd(garbage, n, 0, c.modulus);
    ASSERT_EQ(values.ill, 0);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(values.w[i], r.w[i], 1e-14);
  }
}

TEST(SymmetricEigen, DiagonalGivesUnitVectorsAndZeroGivesIdentity) {
  const int n = 4;
  Matrix diag(n * n, 0.0);
  const double d[n] = {0.5, 4.0, -1.0, 2.0};
  for (int i = 0; i < n; ++i) diag[i + i * n] = d[i];
  const SymResult r = run_hoqrvd(diag, n, 1);
  ASSERT_EQ(r.ill, 0);
  const int origin[n] = {1, 3, 0, 2};  // 4, 2, 0.5, -1
  for (int j = 0; j < n; ++j) {
    EXPECT_EQ(r.w[j], d[origin[j]]);
    for (int i = 0; i < n; ++i) EXPECT_EQ(std::abs(r.v[i + j * n]), i == origin[j] ? 1.0 : 0.0);
  }
  const SymResult z = run_hoqrvd(Matrix(n * n, 0.0), n, 1);
  ASSERT_EQ(z.ill, 0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) EXPECT_EQ(z.v[i + j * n], i == j ? 1.0 : 0.0);
}

TEST(SymmetricEigen, InvalidArgumentsLeaveEverythingUntouched) {
  struct Bad {
    int32_t n, lda;
    double eps;
  };
  for (const Bad b : {Bad{1, 1, 1e-30}, Bad{0, 1, 1e-30}, Bad{3, 2, 1e-30}, Bad{3, 3, 0.0},
                      Bad{3, 3, -1e-30}}) {
    Matrix a(9, 7.0);
    std::vector<double> w(3, 5.0), work(3, 6.0);
    int32_t ill = 1;
    hoqrvd(a.data(), &b.lda, &b.n, w.data(), work.data(), &b.eps, &ill);
    EXPECT_EQ(ill, 30000) << "n " << b.n << " lda " << b.lda << " eps " << b.eps;
    EXPECT_EQ(a, Matrix(9, 7.0));
    EXPECT_EQ(w, std::vector<double>(3, 5.0));
  }
}

TEST(SymmetricEigen, NonFiniteInputReturnsStatus) {
  const int n = 6;
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    for (const int pos : {0, 7, 5 * n + 5, 4 * n + 2}) {  // (1,1), (2,2), (6,6), (3,5)
      Matrix a = random_symmetric(n, 3);
      a[pos] = bad;
      for (int32_t vec : {0, 1}) {
        const SymResult r = run_hoqrvd(a, n, vec);
        EXPECT_EQ(r.ill, foundation::kIllNoConvergence) << "value " << bad << " at " << pos;
      }
    }
  }
}

// Random matrices against LAPACK, with the defining identities.
TEST(SymmetricEigen, RandomMatricesAgreeWithLapack) {
  for (const int n : {2, 3, 7, 40, 300}) {
    const Matrix a = random_symmetric(n, 100 + n);
    const std::vector<double> ref = lapack_eigenvalues(a, n);
    const double norm = max_abs(a) * n;
    for (const bool modulus : {false, true}) {
      const SymResult r = run_hoqrvd(a, n, 1, modulus);
      ASSERT_EQ(r.ill, 0);
      std::vector<double> sorted = r.w;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < n; ++i) EXPECT_NEAR(sorted[i], ref[i], 1e-12 * norm) << "n = " << n;
      for (int i = 1; i < n; ++i) {
        if (modulus)
          EXPECT_GE(std::abs(r.w[i - 1]), std::abs(r.w[i]));
        else
          EXPECT_GE(r.w[i - 1], r.w[i]);
      }
      expect_eigenpairs(a, n, r, 1e-12);
    }
  }
}

// The blocked and threaded updates keep every element's operation sequence:
// one thread and a full team give identical bits.
TEST(SymmetricEigen, ThreadCountDoesNotChangeResult) {
#ifdef _OPENMP
  const int n = 260;
  const Matrix a = random_symmetric(n, 7);
  const int saved = omp_get_max_threads();
  omp_set_num_threads(1);
  const SymResult serial = run_hoqrvd(a, n, 1);
  omp_set_num_threads(8);
  const SymResult team = run_hoqrvd(a, n, 1);
  omp_set_num_threads(saved);
  EXPECT_EQ(serial.w, team.w);
  EXPECT_EQ(serial.v, team.v);
#else
  GTEST_SKIP() << "built without OpenMP";
#endif
}

}  // namespace
