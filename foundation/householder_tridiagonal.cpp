// Householder reduction of a symmetric matrix to tridiagonal form, working on
// the upper triangle only, one row at a time.  For row r the vector
// u = a(r, r+1..n) + s e1 (s = ||a(r, r+1..n)|| with the sign of a(r,r+1))
// defines the reflector P = I - u u^T / H, H = s u1, and the trailing block
// becomes P A P = A - u q^T - q u^T with p = A u / H, q = p - (u.p / 2H) u.
#include <cmath>

#include "foundation/symmetric_eigen.hpp"

namespace foundation::detail {

void householder_tridiagonal(Mat a, int64_t n, Vec d, Vec e) {
  // 0-based raw access in the O(n^3) loops: at(i,j) is a(i+1,j+1).
  const int64_t lda = a.extent(1);
  double* const A = a.data();
  double* const w = d.data();  // w[j] = d(j+1); holds u during the step
  double* const q = e.data();  // q[j] = e(j+1); holds -q during the step
  auto at = [A, lda](int64_t i, int64_t j) -> double& { return A[i + j * lda]; };

  for (int64_t r = 0; r + 2 < n; ++r) {
    w[r] = at(r, r);
    double sigma = 0.0;
    for (int64_t j = r + 1; j < n; ++j) {
      const double u = at(r, j);
      w[j] = u;
      sigma += u * u;
    }
    const double s = std::copysign(std::sqrt(sigma), w[r + 1]);
    q[r] = -s;
    const double u1 = w[r + 1] + s;
    w[r + 1] = u1;
    at(r, r + 1) = u1;
    const double h_norm = s * u1;
    if (h_norm <= 0.0) continue;  // u = 0: the row is already reduced

    // p = A u / H from the upper triangle of the trailing block, column by column.
    for (int64_t j = r + 1; j < n; ++j) q[j] = 0.0;
    for (int64_t j = r + 1; j < n; ++j) {
      const double* cj = A + j * lda;
      const double uj = w[j];
      double acc0 = 0.0, acc1 = 0.0;
      int64_t i = r + 1;
      for (; i + 1 < j; i += 2) {
        q[i] += cj[i] * uj;
        q[i + 1] += cj[i + 1] * uj;
        acc0 += cj[i] * w[i];
        acc1 += cj[i + 1] * w[i + 1];
      }
      for (; i < j; ++i) {
        q[i] += cj[i] * uj;
        acc0 += cj[i] * w[i];
      }
      q[j] += (acc0 + acc1) + cj[j] * uj;
    }
    double k_dot = 0.0;
    for (int64_t j = r + 1; j < n; ++j) {
      q[j] /= h_norm;
      k_dot += w[j] * q[j];
    }
    const double h = k_dot / (2.0 * h_norm);
    for (int64_t j = r + 1; j < n; ++j) q[j] = h * w[j] - q[j];

    // A <- A - u q^T - q u^T on the upper triangle (q[] holds -q).
    for (int64_t j = r + 1; j < n; ++j) {
      double* cj = A + j * lda;
      const double uj = w[j], qj = q[j];
      for (int64_t i = r + 1; i <= j; ++i) cj[i] += w[i] * qj + q[i] * uj;
    }
    at(r, r) = h_norm;
  }
  w[n - 2] = at(n - 2, n - 2);
  w[n - 1] = at(n - 1, n - 1);
  q[n - 2] = at(n - 2, n - 1);
  q[n - 1] = 0.0;
}

}  // namespace foundation::detail
