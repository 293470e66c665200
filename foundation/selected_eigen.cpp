// All eigenvalues of a symmetric matrix and the eigenvectors of a chosen
// number of them: Householder tridiagonalisation, the root-free (rational) QR
// iteration on the squared off-diagonal for the eigenvalues, inverse
// iteration on the tridiagonal matrix for the vectors, back-transformation
// with the reflectors, and modified Gram-Schmidt inside clusters of close
// eigenvalues.
//
// work(6n) layout: e(1..n) (e(i) couples rows i and i+1, e(n) = 0) in
// 1..n, the diagonal d in n+1..2n, the squares e(i-1)^2 (i = 1..n, leading
// zero) in 2n+1..3n; during inverse iteration the factor of T - lambda I:
// second superdiagonal (nonzero where rows were exchanged) in 2n+1..3n, first
// superdiagonal in 3n+1..4n, pivots in 4n+1..5n, multipliers in 5n+1..6n.
#include <algorithm>
#include <cmath>

#include "foundation/dense_kernels.hpp"
#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"
#include "foundation/symmetric_eigen.hpp"

namespace foundation {
namespace {

// Rational QR on the diagonal w(1..n) and the squares e2[i] = e(i)^2
// (e2[0] above the matrix).  Returns false when the sweep limit is exceeded.
bool rational_qr(int64_t n, Vec w, double* e2, double tol) {
  const double tol2 = tol * tol;
  const int64_t max_sweeps = 30 * n;
  int64_t sweeps = 0;
  for (int64_t mp = n; mp >= 2;) {
    int64_t l = 1;
    for (int64_t i = mp - 1; i >= 1; --i) {
      if (e2[i] < tol2) {
        l = i + 1;
        break;
      }
    }
    if (l == mp) {
      --mp;
      continue;
    }
    if (++sweeps > max_sweeps) return false;
    // Shift: the eigenvalue of the trailing 2x2 block nearer to w(mp) ...
    const double a = w(mp - 1), b = w(mp);
    const double mean = (a + b) / 2.0;
    const double delta = b - mean;
    double sigma = mean + std::copysign(1.0, delta) * std::sqrt(delta * delta + e2[mp - 1]);
    // ... refined by up to two Newton steps on the trailing 3x3 block.
    if (l < mp - 1) {
      const double c = w(mp - 2), beta1 = e2[mp - 2], beta2 = e2[mp - 1];
      for (int step = 0; step < 2; ++step) {
        const double p2 = (a - sigma) * (b - sigma) - beta2;
        const double p3 = (c - sigma) * p2 + (sigma - b) * beta1;
        const double dp3 = -p2 + (c - sigma) * (2.0 * sigma - a - b) + beta1;
        if (!(std::abs(dp3) > std::abs(p3))) break;
        sigma = sigma - p3 / dp3;
      }
    }
    double gamma = w(l) - sigma, p2 = gamma * gamma, c2 = 1.0, s2 = 0.0;
    for (int64_t i = l; i <= mp - 1; ++i) {
      const double beta = e2[i];
      e2[i - 1] = s2 * (beta + p2);
      const double c2n = p2 / (beta + p2);
      const double s2n = beta / (beta + p2);
      double gamman;
      if (c2n != 0.0) {
        gamman = c2n * (w(i + 1) - sigma) - s2n * gamma;
        w(i) = gamma + w(i + 1) - gamman;
        p2 = gamman * gamman / c2n;
      } else {
        gamman = -gamma;
        w(i) = 2.0 * gamma + w(i + 1);
        p2 = beta * c2;
      }
      gamma = gamman;
      c2 = c2n;
      s2 = s2n;
    }
    w(mp) = gamma + sigma;
    e2[mp - 1] = s2 * p2;
  }
  return true;
}

// Tridiagonal T (diagonal d, off-diagonal e) - lambda I with interchanges
// between neighbouring rows, and up to five solves from the start vector in x.
struct TridiagonalFactor {
  double *sd2, *sd1, *piv, *mult;  // 1-based through [i - 1]
};

void factorise(int64_t n, const double* d, const double* e, double lambda, double tol, const TridiagonalFactor& f) {
  double u = d[0] - lambda, v = e[0];
  for (int64_t i = 1; i <= n - 1; ++i) {
    const double ei = e[i - 1], next_e = i < n ? e[i] : 0.0;
    if (std::abs(u) < std::abs(ei)) {
      f.piv[i - 1] = ei;
      f.sd1[i - 1] = d[i] - lambda;
      f.sd2[i - 1] = next_e != 0.0 ? next_e : tol;
      f.mult[i - 1] = -u / ei;
      u = v + f.mult[i - 1] * f.sd1[i - 1];
      v = f.mult[i - 1] * next_e;
    } else {
      if (u == 0.0) u = tol;
      f.piv[i - 1] = u;
      f.sd1[i - 1] = v;
      f.sd2[i - 1] = 0.0;
      f.mult[i - 1] = -ei / u;
      u = (d[i] - lambda) + f.mult[i - 1] * v;
      v = next_e;
    }
  }
  f.piv[n - 1] = u == 0.0 ? tol : u;
}

void solve(int64_t n, double eps, const TridiagonalFactor& f, double* x) {
  const double root_n = std::sqrt(static_cast<double>(n));
  for (int pass = 1; pass <= 5; ++pass) {
    for (int64_t i = n; i >= 1; --i) {
      double s = x[i - 1];
      if (i < n) s -= f.sd1[i - 1] * x[i];
      if (i < n - 1) s -= f.sd2[i - 1] * x[i + 1];
      x[i - 1] = s / f.piv[i - 1];
    }
    double big = 0.0;
    for (int64_t i = 0; i < n; ++i) big = std::max(big, std::abs(x[i]));
    if (pass >= 2 && big > 1.0) return;
    const double scale = eps * root_n / big;
    for (int64_t i = 0; i < n; ++i) x[i] *= scale;
    if (pass == 5) return;
    for (int64_t i = 1; i <= n - 1; ++i) {
      if (f.sd2[i - 1] != 0.0) std::swap(x[i - 1], x[i]);
      x[i] += f.mult[i - 1] * x[i - 1];
    }
  }
}

}  // namespace

void hqriid(Mat a, int64_t n, Vec w, Mat v, int64_t m, double eps, Vec work, int32_t& ill) {
  const int64_t lda = a.extent(1);
  const int64_t nvec = std::abs(m);
  if (n < 2 || lda < n || nvec > n || !(eps > 0.0)) {
    ill = kIllArguments;
    return;
  }
  double* const e = work.ptr(1);
  double* const d = work.ptr(n + 1);
  double* const e2 = work.ptr(2 * n + 1);
  detail::householder_tridiagonal(a, n, w, Vec(e, n));
  std::copy(w.data(), w.data() + n, d);

  double norm = 0.0;
  for (int64_t i = 1; i <= n; ++i) {
    const double row = (i > 1 ? std::abs(e[i - 2]) : 0.0) + std::abs(d[i - 1]) + std::abs(e[i - 1]);
    if (!std::isfinite(row)) {
      ill = kIllNoConvergence;
      return;
    }
    norm = std::max(norm, row);
  }
  const double tol = std::max(eps, 2e-16) * norm;
  for (int64_t i = 0; i < n; ++i)
    if (std::abs(e[i]) < tol) e[i] = 0.0;
  e2[0] = 0.0;
  for (int64_t i = 1; i < n; ++i) e2[i] = e[i - 1] * e[i - 1];

  if (norm != 0.0) {
    if (!rational_qr(n, w, e2, tol)) {
      ill = kIllNoConvergence;
      return;
    }
    int32_t order = m >= 0 ? 1 : 0;
    sortdk(n, w, order);
  }
  if (m == 0) {
    ill = 0;
    return;
  }
  if (norm == 0.0) {  // the zero matrix: unit vectors
    for (int64_t k = 1; k <= nvec; ++k)
      for (int64_t i = 1; i <= n; ++i) v(i, k) = i == k ? 1.0 : 0.0;
    ill = 0;
    return;
  }

  const TridiagonalFactor factor{work.ptr(2 * n + 1), work.ptr(3 * n + 1), work.ptr(4 * n + 1), work.ptr(5 * n + 1)};
  double s = 0.0;
  for (int64_t k = 1; k <= nvec; ++k) {
    double* x = v.ptr(1, k);
    factorise(n, d, e, w(k), tol, factor);
    for (int64_t i = 0; i < n; ++i) {
      s += eps * 0.6180339887498949;
      if (s >= eps) s -= eps;
      x[i] = s;
    }
    solve(n, eps, factor, x);
  }

  // Back-transform with the reflectors, the last first; u_r is copied into
  // the (free) lower triangle of column r to be read contiguously.
  for (int64_t r = 1; r <= n - 2; ++r)
    for (int64_t i = r + 1; i <= n; ++i) a(i, r) = a(r, i);
  const int threads = detail::loop_team(static_cast<double>(nvec) * n * n);
#pragma omp parallel for num_threads(threads) schedule(static) if (threads > 1)
  for (int64_t k = 1; k <= nvec; ++k) {
    double* x = v.ptr(1, k);
    for (int64_t r = n - 2; r >= 1; --r) {
      const double h = a(r, r);
      if (h == 0.0) continue;
      const double* u = a.ptr(r + 1, r);
      const double g = detail::dot(u, x + r, n - r) / h;
      detail::axpy(-g, u, x + r, n - r);
    }
  }

  // Orthogonalise inside clusters of close eigenvalues and normalise.
  int64_t c = 1;
  for (int64_t k = 1; k <= nvec; ++k) {
    int64_t j = c;
    while (j <= k && !(std::abs(w(k) - w(j)) < 0.001 * norm)) ++j;
    c = j <= k ? j : k;
    double* x = v.ptr(1, k);
    for (int64_t q = c; q < k; ++q) {
      const double* y = v.ptr(1, q);
      detail::axpy(-detail::dot(y, x, n), y, x, n);
    }
    const double len = std::sqrt(detail::dot(x, x, n));
    for (int64_t i = 0; i < n; ++i) x[i] /= len;
  }
  ill = 0;
}

}  // namespace foundation

extern "C" void hqriid(double* a_, const int32_t* lda_, const int32_t* n_, double* w_, double* v_, const int32_t* m_,
                       const double* eps_, double* work_, int32_t* ill_) {
  const int64_t lda = *lda_;
  const int64_t n = *n_;
  const int64_t m = *m_;
  const foundation::Mat a(a_, lda, n);                     // in, destroyed (lda,n): upper triangle read
  const foundation::Vec w(w_, n);                          // out (n): eigenvalues
  const foundation::Mat v(v_, lda, m < 0 ? -m : m);        // out (lda,|m|): unit eigenvectors of w(1..|m|)
  const foundation::Vec work(work_, 6 * n);                // scratch (6n)
  foundation::hqriid(a, n, w, v, m, *eps_, work, *ill_);
}
