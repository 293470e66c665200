// Symmetric-definite generalised eigenproblem A x = w B x: B = U^T U by
// Cholesky, the standard problem F y = w y with F = U^-T A U^-1 solved by the
// symmetric solver, and x = U^-1 y, so that X^T B X = I.  The factor U stays
// in the upper triangle of B; a call with eps < 0 reuses it.
#include <algorithm>
#include <cmath>

#include "foundation/dense_kernels.hpp"
#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"
#include "foundation/symmetric_eigen.hpp"

namespace foundation {
namespace {

void generalised_eigen(Mat a, Mat b, int64_t n, Vec w, Vec work, double eps, int32_t& ill,
                       detail::EigenKey key) {
  const int64_t lda = a.extent(1);
  if (lda < n || b.extent(1) < n || n < 2 || eps == 0.0 || std::isnan(eps)) {
    ill = kIllArguments;
    return;
  }
  const int32_t request = ill;
  const double tol = std::max(std::abs(eps), 2e-16);
  if (eps > 0.0) {
    int32_t status = 0;
    double det = 0.0;
    cholfd(b, n, Mat(work.data(), n, 0), 0, det, tol, status);
    if (status != 0) {
      ill = 1;
      return;
    }
  }
  const int64_t ldb = b.extent(1);
  const double* const B = b.data();
  double* const A = a.data();
  auto ucol = [B, ldb](int64_t j) { return B + (j - 1) * ldb; };  // ucol(j)[k-1] = U(k,j)
  auto acol = [A, lda](int64_t j) { return A + (j - 1) * lda; };

  // C = U^-T A on the upper triangle, each column i on its own.
  const int threads = detail::loop_team(static_cast<double>(n) * n * n / 6.0);
#pragma omp parallel for num_threads(threads) schedule(dynamic, 8) if (threads > 1)
  for (int64_t i = 1; i <= n; ++i) {
    double* ci = acol(i);
    for (int64_t j = 1; j <= i; ++j) ci[j - 1] = (ci[j - 1] - detail::dot(ucol(j), ci, j - 1)) / ucol(j)[j - 1];
  }
  // F = C U^-1 row by row; F(1..i-1, i) is final from the earlier rows.
  double* const f = work.data();
  for (int64_t i = 1; i <= n; ++i) {
    for (int64_t k = 1; k < i; ++k) f[k - 1] = acol(i)[k - 1];
    for (int64_t j = i; j <= n; ++j) {
      const double fij = (acol(j)[i - 1] - detail::dot(f, ucol(j), j - 1)) / ucol(j)[j - 1];
      acol(j)[i - 1] = fij;
      f[j - 1] = fij;
    }
  }

  ill = request;
  detail::symmetric_eigen(a, n, w, work, tol, ill, key);
  if (ill != 0 || request == 0) return;

  // x = U^-1 y for every eigenvector column, by columns of U.
#pragma omp parallel for num_threads(threads) schedule(static) if (threads > 1)
  for (int64_t c = 1; c <= n; ++c) {
    double* x = acol(c);
    for (int64_t k = n; k >= 1; --k) {
      x[k - 1] /= ucol(k)[k - 1];
      detail::axpy(-x[k - 1], ucol(k), x, k - 1);
    }
  }
  ill = 0;
}

}  // namespace

void ghqrvd(Mat a, Mat b, int64_t n, Vec w, Vec work, double eps, int32_t& ill) {
  generalised_eigen(a, b, n, w, work, eps, ill, detail::EigenKey::value);
}

void ghqrud(Mat a, Mat b, int64_t n, Vec w, Vec work, double eps, int32_t& ill) {
  generalised_eigen(a, b, n, w, work, eps, ill, detail::EigenKey::modulus);
}

}  // namespace foundation

namespace {

template <void (*Solve)(foundation::Mat, foundation::Mat, int64_t, foundation::Vec, foundation::Vec,
                        double, int32_t&)>
void bind_generalised(double* a_, double* b_, const int32_t* lda_, const int32_t* n_, double* w_,
                      double* work_, const double* eps_, int32_t* ill_) {
  const int64_t lda = *lda_;
  const int64_t n = *n_;
  const foundation::Mat a(a_, lda, n);   // in/out (lda,n): upper triangle of A in, vectors out
  const foundation::Mat b(b_, lda, n);   // in/out (lda,n): upper triangle of B in, its factor U out
  const foundation::Vec w(w_, n);        // out (n): eigenvalues
  const foundation::Vec work(work_, n);  // scratch (n)
  Solve(a, b, n, w, work, *eps_, *ill_);
}

}  // namespace

extern "C" {

void ghqrvd(double* a, double* b, const int32_t* lda, const int32_t* n, double* w, double* work,
            const double* eps, int32_t* ill) {
  bind_generalised<foundation::ghqrvd>(a, b, lda, n, w, work, eps, ill);
}

void ghqrud(double* a, double* b, const int32_t* lda, const int32_t* n, double* w, double* work,
            const double* eps, int32_t* ill) {
  bind_generalised<foundation::ghqrud>(a, b, lda, n, w, work, eps, ill);
}

}  // extern "C"
