// Householder reduction of a symmetric matrix to tridiagonal form, working on
// the upper triangle only, one row at a time.  For row r the vector
// u = a(r, r+1..n) + s e1 (s = ||a(r, r+1..n)|| with the sign of a(r,r+1))
// defines the reflector P = I - u u^T / H, H = s u1, and the trailing block
// becomes P A P = A - u q^T - q u^T with p = A u / H, q = p - (u.p / 2H) u.
//
// The trailing block is read once per row: the rank-2 update of row r and the
// product A u of row r+1 are made in one pass over the columns (row r+1 of the
// updated block, which defines u of row r+1, is updated first).  Every element
// receives the same updates in the same order as with two separate passes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/avx2_clones.hpp"
#include "foundation/symmetric_eigen.hpp"

namespace foundation::detail {
namespace {

using V4 = double __attribute__((vector_size(32)));

// One column of the fused pass over rows [0, len) (`col` starts at the first
// row of the trailing block of row r+1): apply the update of row r,
// col += u0 q0j + q0 u0j (skipped when u0 is null), then add col u1j to p and
// return col . u1.
VOD_AVX2_CLONES double fused_column(double* col, const double* u0,
                                                                       const double* q0, double u0j, double q0j,
                                                                       const double* u1, double u1j, double* p,
                                                                       int64_t len) {
  const V4 vq = {q0j, q0j, q0j, q0j}, vu = {u0j, u0j, u0j, u0j}, vu1 = {u1j, u1j, u1j, u1j};
  V4 acc = {0.0, 0.0, 0.0, 0.0};
  int64_t i = 0;
  for (; i + 3 < len; i += 4) {
    V4 b, x1, pv;
    std::memcpy(&b, col + i, 32);
    if (u0) {
      V4 a0, b0;
      std::memcpy(&a0, u0 + i, 32);
      std::memcpy(&b0, q0 + i, 32);
      b += a0 * vq + b0 * vu;
      std::memcpy(col + i, &b, 32);
    }
    std::memcpy(&x1, u1 + i, 32);
    std::memcpy(&pv, p + i, 32);
    pv += b * vu1;
    std::memcpy(p + i, &pv, 32);
    acc += b * x1;
  }
  double s = (acc[0] + acc[1]) + (acc[2] + acc[3]);
  for (; i < len; ++i) {
    double b = col[i];
    if (u0) {
      b += u0[i] * q0j + q0[i] * u0j;
      col[i] = b;
    }
    p[i] += b * u1j;
    s += b * u1[i];
  }
  return s;
}

}  // namespace

void householder_tridiagonal(Mat a, int64_t n, Vec d, Vec e) {
  // 0-based raw access in the O(n^3) loops: at(i,j) is a(i+1,j+1).
  const int64_t lda = a.extent(1);
  double* const A = a.data();
  double* const w = d.data();  // w[j] = d(j+1); holds u of the current row
  double* const q = e.data();  // q[j] = e(j+1); holds p, then -q, of the current row
  auto at = [A, lda](int64_t i, int64_t j) -> double& { return A[i + j * lda]; };
  // u and -q of the previous row, whose update is still pending.
  std::vector<double> u_prev(static_cast<size_t>(n)), q_prev(static_cast<size_t>(n));
  bool pending = false;

  for (int64_t r = 0; r + 2 < n; ++r) {
    // Row r of the trailing block of row r-1, updated.
    if (pending)
      for (int64_t j = r; j < n; ++j) at(r, j) += u_prev[r] * q_prev[j] + q_prev[r] * u_prev[j];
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
    const bool reflect = h_norm > 0.0;  // otherwise u = 0: the row is already reduced

    // Pass over the columns j > r: pending update of row r-1 on rows r+1..j
    // and p = A u on the trailing block.
    const double* u0 = pending ? u_prev.data() + r + 1 : nullptr;
    const double* q0 = q_prev.data() + r + 1;
    for (int64_t j = r + 1; j < n; ++j) q[j] = 0.0;
    for (int64_t j = r + 1; j < n; ++j) {
      double* cj = A + j * lda + r + 1;
      const int64_t len = j - r;  // rows r+1..j
      if (!reflect) {
        if (pending)
          for (int64_t i = 0; i < len; ++i) cj[i] += u0[i] * q_prev[j] + q0[i] * u_prev[j];
        continue;
      }
      const double acc = fused_column(cj, u0, q0, pending ? u_prev[j] : 0.0, pending ? q_prev[j] : 0.0,
                                      w + r + 1, w[j], q + r + 1, len - 1);
      const double diag = pending ? cj[len - 1] + (u0[len - 1] * q_prev[j] + q0[len - 1] * u_prev[j]) : cj[len - 1];
      cj[len - 1] = diag;
      q[j] += acc + diag * w[j];
    }
    pending = false;
    if (!reflect) continue;

    double k_dot = 0.0;
    for (int64_t j = r + 1; j < n; ++j) {
      q[j] /= h_norm;
      k_dot += w[j] * q[j];
    }
    const double h = k_dot / (2.0 * h_norm);
    for (int64_t j = r + 1; j < n; ++j) {
      q[j] = h * w[j] - q[j];
      u_prev[j] = w[j];
      q_prev[j] = q[j];
    }
    pending = true;
    at(r, r) = h_norm;
  }
  // The update of the last reflector on the 2x2 corner.
  if (pending)
    for (int64_t j = n - 2; j < n; ++j)
      for (int64_t i = n - 2; i <= j; ++i) at(i, j) += u_prev[i] * q_prev[j] + q_prev[i] * u_prev[j];
  w[n - 2] = at(n - 2, n - 2);
  w[n - 1] = at(n - 1, n - 1);
  q[n - 2] = at(n - 2, n - 1);
  q[n - 1] = 0.0;
}

}  // namespace foundation::detail
