// Dense inverse in place: LU factorisation with partial pivoting (left-
// looking, column by column), then A^-1 = U^-1 L^-1 P with both triangular
// factors inverted in place, and the row interchanges undone as column
// exchanges.  The pivot table has room for 1000 rows, which bounds n.
// Updates by a zero multiplier are skipped (sparse and block matrices).
#include <algorithm>
#include <cmath>

#include "foundation/dense_kernels.hpp"
#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"

namespace foundation {

void minvd(Mat a, int64_t n, double eps, int32_t& ill) {
  constexpr int64_t kMaxOrder = 1000;
  if (n < 1 || n > kMaxOrder || a.extent(1) < n || !(eps > 0.0)) {
    ill = kIllArguments;
    return;
  }
  int64_t pivot_row[kMaxOrder];
  double buf[kMaxOrder];
  auto col = [&a](int64_t j) { return a.ptr(1, j); };  // col(j)[i-1] = a(i,j)

  for (int64_t i = 1; i <= n; ++i) {
    double* ci = col(i);
    for (int64_t k = 1; k < i; ++k) std::swap(ci[k - 1], ci[pivot_row[k - 1] - 1]);
    for (int64_t k = 1; k < i; ++k)
      if (ci[k - 1] != 0.0) detail::axpy(-ci[k - 1], col(k) + k, ci + k, n - k);
    int64_t p = i;
    double big = std::abs(ci[i - 1]);
    bool finite = std::isfinite(big);
    for (int64_t j = i + 1; j <= n; ++j) {
      const double x = std::abs(ci[j - 1]);
      finite = finite && std::isfinite(x);
      if (x > big) {
        big = x;
        p = j;
      }
    }
    if (!finite || eps > big) {
      ill = static_cast<int32_t>(i);
      return;
    }
    pivot_row[i - 1] = p;
    if (p != i)
      for (int64_t j = 1; j <= i; ++j) std::swap(col(j)[i - 1], col(j)[p - 1]);
    const double diag = ci[i - 1];
    for (int64_t j = i + 1; j <= n; ++j) ci[j - 1] /= diag;
  }

  // U^-1 in place, column by column.
  for (int64_t j = 1; j <= n; ++j) {
    double* cj = col(j);
    cj[j - 1] = 1.0 / cj[j - 1];
    const double ajj = -cj[j - 1];
    for (int64_t k = 1; k < j; ++k) {  // cj(1..j-1) = U^-1(1..j-1,1..j-1) cj(1..j-1)
      const double t = cj[k - 1];
      if (t != 0.0) detail::axpy(t, col(k), cj, k - 1);
      cj[k - 1] = t * col(k)[k - 1];
    }
    for (int64_t k = 1; k < j; ++k) cj[k - 1] *= ajj;
  }
  // L^-1 (unit lower) in place, from the last column to the first.
  for (int64_t j = n - 1; j >= 1; --j) {
    double* cj = col(j);
    for (int64_t k = n; k > j; --k)
      if (cj[k - 1] != 0.0) detail::axpy(cj[k - 1], col(k) + k, cj + k, n - k);
    for (int64_t k = j + 1; k <= n; ++k) cj[k - 1] = -cj[k - 1];
  }
  // U^-1 L^-1, column j = U^-1(:, j..n) (1, L^-1(j+1..n, j)).
  for (int64_t j = 1; j <= n; ++j) {
    double* cj = col(j);
    for (int64_t k = j + 1; k <= n; ++k) {
      buf[k - 1] = cj[k - 1];
      cj[k - 1] = 0.0;
    }
    for (int64_t k = j + 1; k <= n; ++k)
      if (buf[k - 1] != 0.0) detail::axpy(buf[k - 1], col(k), cj, k);
  }
  for (int64_t j = n - 1; j >= 1; --j) {
    const int64_t p = pivot_row[j - 1];
    if (p != j) std::swap_ranges(col(j), col(j) + n, col(p));
  }
  ill = 0;
}

}  // namespace foundation

extern "C" void minvd(double* a_, const int32_t* lda_, const int32_t* n_, const double* eps_, int32_t* ill_) {
  const int64_t lda = *lda_;
  const int64_t n = *n_;
  const foundation::Mat a(a_, lda, n);  // in/out (lda,n): the matrix, its inverse on exit
  foundation::minvd(a, n, *eps_, *ill_);
}
