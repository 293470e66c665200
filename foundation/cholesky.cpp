// Cholesky factorisation A = U^T U of a symmetric positive-definite matrix,
// on the upper triangle, with solution of A X = B for any number of right-hand
// sides and, on request, the determinant as the product of the pivots.
#include <cmath>

#include "foundation/dense_kernels.hpp"
#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"

namespace foundation {

void cholfd(Mat a, int64_t n, Mat b, int64_t nrhs, double& det, double eps, int32_t& ill) {
  const int64_t lda = a.extent(1);
  if (nrhs < 0 || lda < n || n <= 0 || b.extent(1) < n || !(eps > 0.0)) {
    ill = kIllArguments;
    return;
  }
  const bool want_det = det != 0.0;
  if (want_det) det = 1.0;
  double* const A = a.data();
  auto col = [A, lda](int64_t j) { return A + (j - 1) * lda; };  // col(j)[i-1] = a(i,j)

  if (ill == 0) {
    // Row i of U: pivot = a(i,i) - sum_k<i U(k,i)^2, then U(i,j) for j > i.
    for (int64_t i = 1; i <= n; ++i) {
      double* ci = col(i);
      const double pivot = ci[i - 1] - detail::dot(ci, ci, i - 1);
      if (!(pivot >= eps)) {  // also refuses a pivot that is not a number
        ill = static_cast<int32_t>(i);
        return;
      }
      if (want_det) det *= pivot;
      const double uii = std::sqrt(pivot);
      ci[i - 1] = uii;
      for (int64_t j = i + 1; j <= n; ++j) {
        double* cj = col(j);
        cj[i - 1] = (cj[i - 1] - detail::dot(ci, cj, i - 1)) / uii;
      }
    }
  } else if (want_det) {
    // A already holds U: the product of the pivots is that of the U(i,i)^2.
    for (int64_t i = 1; i <= n; ++i) det *= col(i)[i - 1] * col(i)[i - 1];
  }

  // U^T y = b, then U x = y, column by column of B.
  for (int64_t c = 1; c <= nrhs; ++c) {
    double* x = b.ptr(1, c);  // x[i-1] = b(i,c)
    for (int64_t j = 1; j <= n; ++j) x[j - 1] = (x[j - 1] - detail::dot(col(j), x, j - 1)) / col(j)[j - 1];
    for (int64_t j = n; j >= 1; --j) {
      double s = x[j - 1];
      for (int64_t k = j + 1; k <= n; ++k) s -= col(k)[j - 1] * x[k - 1];
      x[j - 1] = s / col(j)[j - 1];
    }
  }
  ill = 0;
}

}  // namespace foundation

extern "C" void cholfd(double* a_, const int32_t* lda_, const int32_t* n_, double* b_, const int32_t* ldb_,
                       const int32_t* nrhs_, double* det_, const double* eps_, int32_t* ill_) {
  const int64_t lda = *lda_;
  const int64_t n = *n_;
  const int64_t ldb = *ldb_;
  const int64_t nrhs = *nrhs_;
  const foundation::Mat a(a_, lda, n);     // in/out (lda,n): upper triangle, U on exit
  const foundation::Mat b(b_, ldb, nrhs);  // in/out (ldb,nrhs): right-hand sides, solutions on exit
  foundation::cholfd(a, n, b, nrhs, *det_, *eps_, *ill_);
}
