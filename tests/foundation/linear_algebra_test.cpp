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

#include <omp.h>

extern "C" {
// Fortran routine, so scalars go by pointer and the two trailing size_t values are the hidden
// lengths of jobz and uplo; the calls below pass 1, 1 for the one-letter strings. The matrix in a
// is overwritten even when no eigenvectors are asked for.
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
            double* work, const int* lwork, int* info, size_t, size_t);
// Same calling convention as dsyev_, but both a and b are destroyed: b comes back holding its
// Cholesky factor.
void dsygv_(const int* itype, const char* jobz, const char* uplo, const int* n, double* a, const int* lda,
            double* b, const int* ldb, double* w, double* work, const int* lwork, int* info, size_t, size_t);
}

namespace {

using foundation::Mat;
using foundation::Vec;

using Matrix = std::vector<double>;  // column-major n x n

// Draws the upper triangle and mirrors it, so both halves are bitwise equal and the result suits
// routines that read one triangle as well as checks that multiply by the full matrix. The fixed
// seed makes a failing size repeatable.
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
  // Workspace query: with lwork = -1 the routine computes no eigenvalues and just stores the best
  // workspace length in query. The second call, with that length, does the work.
  dsyev_("N", "U", &n, a.data(), &n, w.data(), &query, &lwork, &info, 1, 1);
  lwork = static_cast<int>(query);
  std::vector<double> work(lwork);
  dsyev_("N", "U", &n, a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
  EXPECT_EQ(info, 0);
  return w;
}

// A well-conditioned random metric: I + M M^T / n with M uniform in (-1, 1).
Matrix random_metric(int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Matrix m(static_cast<size_t>(n) * n), b(static_cast<size_t>(n) * n);
  for (double& x : m) x = u(gen);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int k = 0; k < n; ++k) s += m[i + k * n] * m[j + k * n];
      // M M^T has no negative eigenvalues, so adding the identity keeps those of B at 1 or above,
      // apart from rounding. The Cholesky pivots therefore stay well away from zero at any size
      // used here.
      b[i + j * n] = (i == j ? 1.0 : 0.0) + s / n;
    }
  return b;
}

// Reference for A x = lambda B x, which is what itype = 1 selects, in ascending order. Both
// matrices are taken by value since LAPACK overwrites them, leaving the caller's copies usable for
// the identity checks.
std::vector<double> lapack_generalised_eigenvalues(Matrix a, Matrix b, int n) {
  std::vector<double> w(n);
  const int itype = 1;
  int lwork = -1, info = 0;
  double query = 0.0;
  dsygv_(&itype, "N", "U", &n, a.data(), &n, b.data(), &n, w.data(), &query, &lwork, &info, 1, 1);
  lwork = static_cast<int>(query);
  std::vector<double> work(lwork);
  dsygv_(&itype, "N", "U", &n, a.data(), &n, b.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return w;
}

// What one solver call leaves behind. The array v is the one passed in as A, so it holds
// eigenvectors only when they were requested and the status is 0.
struct SymResult {
  std::vector<double> w;
  Matrix v;
  int32_t ill;
};

// The argument ill works in both directions: it enters as the request for eigenvectors (nonzero
// means yes) and returns as the status. That is why want_vectors initialises r.ill. With modulus
// set, the variant ordering by absolute value is called through the same argument list.
SymResult run_hoqrvd(Matrix a, int n, int32_t want_vectors, bool modulus = false) {
  SymResult r{std::vector<double>(n), {}, want_vectors};
  std::vector<double> work(n);
  const int32_t n32 = n;
  const double eps = 1e-30;
  (modulus ? hoqrud : hoqrvd)(a.data(), &n32, &n32, r.w.data(), work.data(), &eps, &r.ill);
  r.v = std::move(a);
  return r;
}

// x is the array that held A and b the array that held B. After a successful call b carries the
// Cholesky factor, which can be passed to a later run.
struct GenResult {
  std::vector<double> w;
  Matrix x, b;
  int32_t ill;
};

// The sign of eps tells the solver what b contains: positive for the metric itself, negative for a
// factor left by an earlier factorisation. As in run_hoqrvd, want_vectors travels in through ill
// and the status comes back there.
GenResult run_ghqrvd(Matrix a, Matrix b, int n, int32_t want_vectors, double eps = 1e-30,
                     bool modulus = false) {
  GenResult r{std::vector<double>(n), {}, {}, want_vectors};
  std::vector<double> work(n);
  const int32_t n32 = n;
  (modulus ? ghqrud : ghqrvd)(a.data(), b.data(), &n32, &n32, r.w.data(), work.data(), &eps, &r.ill);
  r.x = std::move(a);
  r.b = std::move(b);
  return r;
}

// max |X^T B X - I| and max |X^T A X - diag(w)| / ||A||.
void expect_generalised_pairs(const Matrix& a, const Matrix& b, int n, const GenResult& r, double tol) {
  // A X and B X are formed first, so the projections onto X^T below cost n^3 operations rather
  // than n^4. Both products use full matrices, so a and b need valid lower triangles too.
  Matrix ax(static_cast<size_t>(n) * n, 0.0), bx(static_cast<size_t>(n) * n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < n; ++i) {
        ax[i + j * n] += a[i + k * n] * r.x[k + j * n];
        bx[i + j * n] += b[i + k * n] * r.x[k + j * n];
      }
  // n times the largest element bounds the norm of A from above. The floor of 1e-300 keeps the
  // division defined when A is zero.
  const double norm = std::max(max_abs(a) * n, 1e-300);
  double metric = 0.0, diag = 0.0;
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) {
      double sb = 0.0, sa = 0.0;
      for (int i = 0; i < n; ++i) {
        sb += r.x[i + k * n] * bx[i + j * n];
        sa += r.x[i + k * n] * ax[i + j * n];
      }
      metric = std::max(metric, std::abs(sb - (j == k ? 1.0 : 0.0)));
      diag = std::max(diag, std::abs(sa - (j == k ? r.w[j] : 0.0)) / norm);
    }
  EXPECT_LT(metric, tol) << "n = " << n;
  EXPECT_LT(diag, tol) << "n = " << n;
}

// max |V^T V - I| and max |A V - V diag(w)| / ||A||.
void expect_eigenpairs(const Matrix& a, int n, const SymResult& r, double tol) {
  // Same scaling as in the generalised check. For the zero matrix the residual is 0 / 1e-300 = 0,
  // so that case passes instead of producing NaN.
  const double norm = std::max(max_abs(a) * n, 1e-300);
  double orth = 0.0, resid = 0.0;
  for (int j = 0; j < n; ++j) {
    // V^T V is symmetric, so the pairs with k <= j cover it.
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
  // False expects descending values, true descending absolute values: 1, -3, 2 becomes 2, 1, -3 or
  // -3, 2, 1.
  bool modulus;
  std::vector<double> expected;
};

// The expected values can be checked by hand: {2, 1, 1, 2} has 2 + 1 = 3 and 2 - 1 = 1, and {-1,
// 2, 2, -1} has -1 - 2 = -3 and -1 + 2 = 1, with -3 first by modulus.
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
    // Entries below the diagonal become 2e300 or more, still finite, so a single read of one would
    // swamp eigenvalues of order 1.
    for (int j = 0; j < n; ++j)
      for (int i = j + 1; i < n; ++i) garbage[i + j * n] = 1e300 * (i + 1);
    const SymResult r = run_hoqrvd(garbage, n, 1, c.modulus);
    ASSERT_EQ(r.ill, 0);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(r.w[i], c.expected[i], 1e-14);
    // The residual check multiplies by the whole matrix, so it needs the upper triangle mirrored
    // down instead of the garbage given to the solver.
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
    // An eigenvector's sign is arbitrary, hence the absolute value. Exact comparison is intended:
    // a diagonal matrix must only be reordered, with no rounding.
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
  // One violation at a time: order 1 and order 0 (the smallest accepted is 2), leading dimension 2
  // for order 3, then eps zero and eps negative. The standard solver has no factor to reuse, so a
  // negative eps is an error here, unlike in the generalised one.
  for (const Bad b : {Bad{1, 1, 1e-30}, Bad{0, 1, 1e-30}, Bad{3, 2, 1e-30}, Bad{3, 3, 0.0},
                      Bad{3, 3, -1e-30}}) {
    Matrix a(9, 7.0);
    std::vector<double> w(3, 5.0), work(3, 6.0);
    // Starts as a valid request for vectors, so 30000 afterwards can only have been written by the
    // call.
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
    // Offsets are i + j * n from zero: 4 * 6 + 2 = 26 is row 3, column 5. They all lie on or above
    // the diagonal, because a bad value below it would never be read.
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
    // The tolerance grows with the matrix, since rounding errors in eigenvalues scale with the
    // norm rather than with each eigenvalue.
    const double norm = max_abs(a) * n;
    for (const bool modulus : {false, true}) {
      const SymResult r = run_hoqrvd(a, n, 1, modulus);
      ASSERT_EQ(r.ill, 0);
      // LAPACK returns ascending values while the solver returns descending ones or orders by
      // modulus, so a sorted copy is compared. The solver's own order is checked separately below.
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

// ---------------------------------------------------------------------------
// Generalised solver and Cholesky factorisation.

TEST(GeneralisedEigen, RandomMatricesAgreeWithLapack) {
  for (const int n : {2, 5, 60, 300}) {
    const Matrix a = random_symmetric(n, 200 + n);
    const Matrix b = random_metric(n, 300 + n);
    const std::vector<double> ref = lapack_generalised_eigenvalues(a, b, n);
    const double norm = max_abs(a) * n;
    const GenResult r = run_ghqrvd(a, b, n, 1);
    ASSERT_EQ(r.ill, 0);
    // Reversed index: the solver lists values from the largest down, LAPACK from the smallest up.
    // The norm of A alone is enough for the tolerance, because a metric with eigenvalues of at
    // least 1 cannot enlarge the spectrum.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(r.w[n - 1 - i], ref[i], 1e-12 * norm) << "n = " << n;
    expect_generalised_pairs(a, b, n, r, 1e-12);
    // The factor left in B: U^T U = B.
    double fact = 0.0;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i <= j; ++i) {
        double s = 0.0;
        // U is upper triangular, so the sum for element (i, j) with i <= j ends at k = i. Entries
        // of r.b below the diagonal are not part of the factor and are not read.
        for (int k = 0; k <= i; ++k) s += r.b[k + i * n] * r.b[k + j * n];
        fact = std::max(fact, std::abs(s - b[i + j * n]));
      }
    EXPECT_LT(fact, 1e-13 * n);
    // A later call with eps < 0 reuses that factor and gives the same result.
    const GenResult again = run_ghqrvd(a, r.b, n, 1, -1e-30);
    ASSERT_EQ(again.ill, 0);
    // Equality is exact because both runs continue from the same factor through the same
    // arithmetic; only the factorisation is skipped.
    EXPECT_EQ(again.w, r.w);
    EXPECT_EQ(again.x, r.x);
  }
}

TEST(GeneralisedEigen, IdentityMetricAndOrderByModulus) {
  const int n = 3;
  const Matrix a = {1, 0, 0, 0, -3, 0, 0, 0, 2};
  Matrix id(n * n, 0.0);
  for (int i = 0; i < n; ++i) id[i + i * n] = 1.0;
  const GenResult byvalue = run_ghqrvd(a, id, n, 1);
  const GenResult bymodulus = run_ghqrvd(a, id, n, 1, 1e-30, true);
  ASSERT_EQ(byvalue.ill, 0);
  ASSERT_EQ(bymodulus.ill, 0);
  EXPECT_EQ(byvalue.w, (std::vector<double>{2, 1, -3}));
  EXPECT_EQ(bymodulus.w, (std::vector<double>{-3, 2, 1}));
  // Same eigenpairs as the standard solver.
  const Matrix big = random_symmetric(20, 5);
  Matrix id20(400, 0.0);
  for (int i = 0; i < 20; ++i) id20[i + i * 20] = 1.0;
  const GenResult g = run_ghqrvd(big, id20, 20, 1);
  const SymResult s = run_hoqrvd(big, 20, 1);
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(g.w[i], s.w[i], 1e-13);
}

TEST(GeneralisedEigen, StatusCodes) {
  const int n = 3;
  const Matrix a = random_symmetric(n, 9);
  // Elimination gives the second pivot as 1 - 1 * 1 = 0 exactly, so failure does not hinge on
  // rounding. In the indefinite matrix the second pivot is -1.
  const Matrix singular = {1, 1, 0, 1, 1, 0, 0, 0, 1};     // rank 2
  const Matrix indefinite = {1, 0, 0, 0, -1, 0, 0, 0, 1};  // eigenvalue -1
  const Matrix spd = random_metric(n, 4);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Matrix nan_metric = spd;
  nan_metric[4] = nan;
  struct Case {
    const char* name;
    const Matrix& b;
    double eps;
    int32_t expected;
  };
  const Case cases[] = {
      {"singular metric", singular, 1e-30, 1},  {"indefinite metric", indefinite, 1e-30, 1},
      {"metric with NaN", nan_metric, 1e-30, 1}, {"eps = 0", spd, 0.0, 30000},
      {"eps < 0 accepted", spd, -1e-30, 0},
  };
  Matrix nan_a = a;
  // Element 3 is row 1, column 2, in the triangle that is read; element 1, its mirror image, would
  // go unnoticed.
  nan_a[3] = nan;
  const GenResult with_nan = run_ghqrvd(nan_a, spd, n, 1);
  EXPECT_EQ(with_nan.ill, foundation::kIllNoConvergence) << "NaN in A";
  for (const Case& c : cases) {
    Matrix b = c.b;
    // A negative eps promises that B already holds its factor, so the metric is factorised first.
    // The null matrix with zero columns means there is no right-hand side to solve for.
    if (c.eps < 0) {  // hand in a factor
      double det = 0.0;
      int32_t ill = 0;
      foundation::cholfd(Mat(b.data(), n, n), n, Mat(nullptr, n, 0), 0, det, 1e-30, ill);
      ASSERT_EQ(ill, 0);
    }
    const GenResult r = run_ghqrvd(a, b, n, 1, c.eps);
    EXPECT_EQ(r.ill, c.expected) << c.name;
    if (c.expected != 0) {
      // A failed metric or a bad argument must be reported before A is transformed, so the caller
      // can still use A afterwards.
      EXPECT_EQ(r.x, a) << c.name << ": A untouched";
    }
  }
  for (const int32_t bad_n : {1, 0}) {
    Matrix aa = a, bb = spd;
    std::vector<double> w(3), work(3);
    int32_t ill = 1;
    const double eps = 1e-30;
    ghqrvd(aa.data(), bb.data(), &bad_n, &bad_n, w.data(), work.data(), &eps, &ill);
    EXPECT_EQ(ill, 30000);
  }
}

TEST(Cholesky, SolveDeterminantAndFailingColumn) {
  const int n = 5;
  const Matrix b = random_metric(n, 11);
  // Solve B x = r for two right-hand sides, with the determinant.
  Matrix rhs = {1, 2, 3, 4, 5, -1, 0, 1, 0, -1};
  // The solutions replace the right-hand sides in place, so the originals are kept for the
  // residual check and for the second solve.
  const Matrix rhs0 = rhs;
  Matrix u = b;
  // For cholfd, ill = 0 on entry asks for a factorisation and a nonzero value says u already holds
  // one. It must be set again before each call because the status overwrites it.
  int32_t n32 = n, nrhs = 2, ill = 0;
  // A nonzero value on entry requests the determinant; with 0 it is left at 0, as tested further
  // down.
  double det = 1.0;
  const double eps = 1e-30;
  cholfd(u.data(), &n32, &n32, rhs.data(), &n32, &nrhs, &det, &eps, &ill);
  ASSERT_EQ(ill, 0);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int k = 0; k < n; ++k) s += b[i + k * n] * rhs[k + c * n];
      EXPECT_NEAR(s, rhs0[i + c * n], 1e-13);
    }
  // det(B) as the product of its eigenvalues.
  const std::vector<double> ev = lapack_eigenvalues(b, n);
  double prod = 1.0;
  for (double e : ev) prod *= e;
  EXPECT_NEAR(det, prod, 1e-13 * prod);
  // With the factor handed in (ILL != 0): same solutions and determinant.
  Matrix rhs2 = rhs0;
  double det2 = 1.0;
  ill = 1;
  cholfd(u.data(), &n32, &n32, rhs2.data(), &n32, &nrhs, &det2, &eps, &ill);
  ASSERT_EQ(ill, 0);
  for (int i = 0; i < 2 * n; ++i) EXPECT_NEAR(rhs2[i], rhs[i], 1e-14);
  EXPECT_NEAR(det2, det, 1e-13 * det);
  // det = 0 stays 0; nrhs = 0 only factorises.
  Matrix u0 = b;
  double det0 = 0.0;
  int32_t zero = 0;
  ill = 0;
  cholfd(u0.data(), &n32, &n32, nullptr, &n32, &zero, &det0, &eps, &ill);
  EXPECT_EQ(ill, 0);
  EXPECT_EQ(det0, 0.0);
  // u has been through a second call as a supplied factor, so this equality also shows that
  // solving with a factor leaves it unchanged.
  EXPECT_EQ(u0, u);
  // The number of the column whose pivot fails: the rank-2 block fails at column 2.
  Matrix sing = {1, 1, 0, 1, 1, 0, 0, 0, 1};
  int32_t three = 3;
  ill = 0;
  cholfd(sing.data(), &three, &three, nullptr, &three, &zero, &det0, &eps, &ill);
  EXPECT_EQ(ill, 2);
  // Invalid: nrhs < 0, ldb < n, eps <= 0.
  struct Bad {
    int32_t nrhs, ldb;
    double eps;
  };
  // The second case has no right-hand sides and a null pointer, yet ldb = 4 for order 5 must still
  // be refused: the dimension is checked even when nothing is solved.
  for (const Bad bad : {Bad{-1, n, eps}, Bad{0, n - 1, eps}, Bad{0, n, 0.0}}) {
    Matrix untouched = b;
    ill = 0;
    cholfd(untouched.data(), &n32, &n32, nullptr, &bad.ldb, &bad.nrhs, &det0, &bad.eps, &ill);
    EXPECT_EQ(ill, 30000);
    EXPECT_EQ(untouched, b);
  }
}

// The blocked and threaded updates keep every element's operation sequence:
// one thread and a full team give identical bits.
TEST(SymmetricEigen, ThreadCountDoesNotChangeResult) {
  const int n = 520;  // large enough for the threaded paths
  const Matrix a = random_symmetric(n, 7);
  const Matrix b = random_metric(n, 8);
  // The thread count is global to the process, so it is put back before the comparisons and later
  // tests run with the original setting.
  const int saved = omp_get_max_threads();
  omp_set_num_threads(1);
  const SymResult serial = run_hoqrvd(a, n, 1);
  const GenResult gserial = run_ghqrvd(a, b, n, 1);
  omp_set_num_threads(8);
  const SymResult team = run_hoqrvd(a, n, 1);
  const GenResult gteam = run_ghqrvd(a, b, n, 1);
  omp_set_num_threads(saved);
  // Exact equality, with no tolerance: a reduction whose summation order depended on the team size
  // would show up here in the last digits.
  EXPECT_EQ(serial.w, team.w);
  EXPECT_EQ(serial.v, team.v);
  EXPECT_EQ(gserial.w, gteam.w);
  EXPECT_EQ(gserial.x, gteam.x);
}

}  // namespace
