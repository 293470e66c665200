// General real eigenproblem: reduction to upper Hessenberg form by stabilised
// elementary similarity transformations, eigenvalues by the Francis
// double-shift QR iteration (no Schur vectors), an optional sort by modulus,
// and eigenvectors of the leading m eigenvalues by inverse iteration on the
// saved Hessenberg matrix (general_eigenvectors.cpp).
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/dense_kernels.hpp"
#include "foundation/general_eigen.hpp"
#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"

namespace foundation {
namespace {

// Hessenberg reduction for k = 1..n-2: pivot row iwork(1,k) (0 when column k
// is already reduced to within tol), multipliers kept below the subdiagonal
// of column k.  `sum` (n) is scratch.
void hessenberg(Mat a, int64_t n, double tol, IMat iwork, double* sum) {
  for (int64_t k = 1; k <= n - 2; ++k) {
    int64_t r = k + 1;
    double big = std::abs(a(k + 1, k));
    for (int64_t i = k + 2; i <= n; ++i) {
      if (std::abs(a(i, k)) > big) {
        big = std::abs(a(i, k));
        r = i;
      }
    }
    if (big < tol) {
      iwork(1, k) = 0;
      continue;
    }
    iwork(1, k) = static_cast<int32_t>(r);
    if (r != k + 1) {
      for (int64_t j = k; j <= n; ++j) std::swap(a(r, j), a(k + 1, j));
      std::swap_ranges(a.ptr(1, r), a.ptr(1, r) + n, a.ptr(1, k + 1));
    }
    const double pivot = a(k + 1, k);
    double* mult = a.ptr(1, k);  // mult[i-1] = a(i,k), i >= k+2
    for (int64_t i = k + 2; i <= n; ++i) mult[i - 1] = -mult[i - 1] / pivot;
    // Rows i += mult(i) * row k+1, over the columns k+1..n.
    for (int64_t j = k + 1; j <= n; ++j) {
      double* cj = a.ptr(1, j);
      detail::axpy(cj[k], mult + k + 1, cj + k + 1, n - k - 1);
    }
    // Similarity: column k+1 -= sum over i of mult(i) * column i.
    std::fill(sum, sum + n, 0.0);
    for (int64_t i = k + 2; i <= n; ++i) detail::axpy(mult[i - 1], a.ptr(1, i), sum, n);
    detail::axpy(-1.0, sum, a.ptr(1, k + 1), n);
  }
}

// Francis double-shift QR on the Hessenberg matrix a (zero below the
// subdiagonal); eigenvalues as (re, im) in cwork.  Returns false after more
// than 100 n steps.
bool francis_qr(Mat a, int64_t n, double tol, IMat iwork, Mat cwork) {
  int64_t l = 1, mp = n, steps = 0;
  while (mp >= 1) {
    for (int64_t i = l + 1; i <= mp; ++i) {
      if (std::abs(a(i, i - 1)) <= tol) {
        iwork(2, i) = static_cast<int32_t>(l);
        l = i;
      }
    }
    if (l >= mp - 1) {
      if (l == mp) {
        cwork(1, mp) = a(mp, mp);
        cwork(2, mp) = 0.0;
      } else {
        const double s = a(l, l) + a(mp, mp);
        const double t = a(l, l) * a(mp, mp) - a(l, mp) * a(mp, l);
        const double d = s * s - 4.0 * t;
        if (d <= 0.0) {
          cwork(1, l) = s / 2.0;
          cwork(2, l) = std::sqrt(-d) / 2.0;
          cwork(1, mp) = s / 2.0;
          cwork(2, mp) = -(std::sqrt(-d) / 2.0);
        } else {
          const double lambda1 = (s + std::copysign(std::sqrt(d), s)) / 2.0;
          cwork(1, l) = lambda1;
          cwork(2, l) = 0.0;
          cwork(1, mp) = t / lambda1;
          cwork(2, mp) = 0.0;
        }
      }
      mp = l - 1;
      if (l > 1) l = iwork(2, l);
      continue;
    }
    if (++steps > 100 * n) return false;
    double s = a(mp - 1, mp - 1) + a(mp, mp);
    const double t = a(mp - 1, mp - 1) * a(mp, mp) - a(mp - 1, mp) * a(mp, mp - 1);
    if (s == 0.0) s = tol;
    const double a11 = a(l, l), a21 = a(l + 1, l), a12 = a(l, l + 1), a22 = a(l + 1, l + 1);
    const double a32 = a(l + 2, l + 1);
    double p = a11 * (a11 - s) + a21 * a12 + t;
    double q = a21 * (a11 - s + a22);
    double r = a21 * a32;
    if (std::abs(p) + std::abs(q) == 0.0) p = q = r;
    for (int64_t k = l; k <= mp - 1; ++k) {
      const bool three = k < mp - 1;
      if (k > l) {
        p = a(k, k - 1);
        q = a(k + 1, k - 1);
        r = three ? a(k + 2, k - 1) : 0.0;
      }
      const double scale = std::abs(p) + std::abs(q) + std::abs(r);
      if (scale == 0.0) continue;
      const double nu = std::copysign(
          scale * std::sqrt((p / scale) * (p / scale) + (q / scale) * (q / scale) + (r / scale) * (r / scale)), p);
      if (p + nu == 0.0) continue;
      if (k > l) {
        a(k, k - 1) = -nu;
        a(k + 1, k - 1) = 0.0;
        if (three) a(k + 2, k - 1) = 0.0;
      }
      // Reflector I - x v v^T with v = (1, q, r) / (p + nu) scaled, x = (p + nu) / nu.
      p += nu;
      const double x = p / nu, y = q / nu, z = r / nu;
      q /= p;
      r /= p;
      for (int64_t j = k; j <= mp; ++j) {
        double h = a(k, j) + q * a(k + 1, j);
        if (three) {
          h += r * a(k + 2, j);
          a(k + 2, j) -= h * z;
        }
        a(k + 1, j) -= h * y;
        a(k, j) -= h * x;
      }
      const int64_t last = std::min(k + 3, mp);
      for (int64_t i = l; i <= last; ++i) {
        double h = x * a(i, k) + y * a(i, k + 1);
        if (three) {
          h += z * a(i, k + 2);
          a(i, k + 2) -= h * r;
        }
        a(i, k + 1) -= h * q;
        a(i, k) -= h;
      }
    }
  }
  return true;
}

// Sorts the eigenvalues in cwork by modulus (descending when order > 0) and
// keeps each conjugate pair adjacent, positive imaginary part first: equal
// keys may come out of the quicksort in any order.  `key` (n) and `idx` (n)
// are scratch.
void sort_by_modulus(int64_t n, Mat cwork, int32_t order, Vec key, IVec idx) {
  for (int64_t i = 1; i <= n; ++i) key(i) = cwork(1, i) * cwork(1, i) + cwork(2, i) * cwork(2, i);
  double buf[2];
  int32_t ill = order > 0 ? 1 : 0;
  srtvdd(n, key, cwork, 2, idx, Vec(buf, 2), ill);
  for (int64_t j = 1; j <= n;) {
    if (cwork(2, j) == 0.0) {
      ++j;
      continue;
    }
    int64_t k = j + 1;
    while (k <= n && !(cwork(1, k) == cwork(1, j) && cwork(2, k) == -cwork(2, j))) ++k;
    if (k > n) {
      ++j;
      continue;
    }
    for (; k > j + 1; --k) {  // move the partner up to j+1
      std::swap(cwork(1, k), cwork(1, k - 1));
      std::swap(cwork(2, k), cwork(2, k - 1));
    }
    if (cwork(2, j) < 0.0) {
      std::swap(cwork(1, j), cwork(1, j + 1));
      std::swap(cwork(2, j), cwork(2, j + 1));
    }
    j += 2;
  }
}

// Defined output of a failed run: eigenvalues and the requested vectors NaN.
void fail(int64_t n, Vec wr, Vec wi, Mat vr, Mat vi, int64_t m, int32_t& ill) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int64_t i = 1; i <= n; ++i) wr(i) = wi(i) = nan;
  for (int64_t j = 1; j <= m; ++j)
    for (int64_t i = 1; i <= n; ++i) vr(i, j) = vi(i, j) = nan;
  ill = kIllNoConvergence;
}

}  // namespace

void heqrvd(Mat a, int64_t n, Vec wr, Vec wi, Mat vr, Mat vi, int64_t m, double eps, IMat iwork, Mat cwork,
            int32_t& ill) {
  const int64_t lda = a.extent(1);
  if (n < 3 || lda < n || m < 0 || m > n || !(eps > 0.0)) {
    ill = kIllArguments;
    return;
  }
  const int32_t order = ill;
  double norm = 0.0;
  for (int64_t j = 1; j <= n; ++j) {
    double col = 0.0;
    for (int64_t i = 1; i <= n; ++i) col += std::abs(a(i, j));
    if (!std::isfinite(col)) return fail(n, wr, wi, vr, vi, m, ill);
    norm = std::max(norm, col);
  }
  if (norm == 0.0) {  // status 1, with the zero eigenvalues and unit vectors
    for (int64_t i = 1; i <= n; ++i) wr(i) = wi(i) = 0.0;
    for (int64_t j = 1; j <= m; ++j) {
      for (int64_t i = 1; i <= n; ++i) {
        vr(i, j) = i == j ? 1.0 : 0.0;
        vi(i, j) = 0.0;
      }
    }
    ill = 1;
    return;
  }
  const double tol = std::max(eps, 2e-16) * norm / static_cast<double>(n);

  hessenberg(a, n, tol, iwork, wr.data());
  if (m > 0)
    for (int64_t j = 1; j <= n; ++j) std::copy(a.ptr(1, j), a.ptr(1, j) + n, vi.ptr(1, j));
  for (int64_t j = 1; j <= n - 2; ++j)
    for (int64_t i = j + 2; i <= n; ++i) a(i, j) = 0.0;
  if (!francis_qr(a, n, tol, iwork, cwork)) return fail(n, wr, wi, vr, vi, m, ill);

  if (order != 0) {
    std::vector<int32_t> idx(static_cast<size_t>(n));
    sort_by_modulus(n, cwork, order, wr, IVec(idx.data(), n));
  }
  for (int64_t i = 1; i <= n; ++i) {
    wr(i) = cwork(1, i);
    wi(i) = cwork(2, i);
  }
  if (m > 0) {
    for (int64_t j = 1; j <= n; ++j) std::copy(vi.ptr(1, j), vi.ptr(1, j) + n, a.ptr(1, j));
    detail::general_eigenvectors(a, n, wr, wi, vr, vi, m, std::max(eps, 2e-16), tol, iwork);
  }
  ill = 0;
}

}  // namespace foundation

extern "C" void heqrvd(double* a_, const int32_t* lda_, const int32_t* n_, double* wr_, double* wi_, double* vr_,
                       double* vi_, const int32_t* m_, const double* eps_, int32_t* iwork_, double* cwork_,
                       int32_t* ill_) {
  const int64_t lda = *lda_;
  const int64_t n = *n_;
  const foundation::Mat a(a_, lda, n);          // in, destroyed (lda,n)
  const foundation::Vec wr(wr_, n);             // out (n): real parts
  const foundation::Vec wi(wi_, n);             // out (n): imaginary parts
  const foundation::Mat vr(vr_, lda, n);        // out (lda,n): real parts of the vectors
  const foundation::Mat vi(vi_, lda, n);        // out (lda,n): imaginary parts; scratch
  const foundation::IMat iwork(iwork_, 2, n);   // scratch (2,n)
  const foundation::Mat cwork(cwork_, 2, n);    // scratch (2,n)
  foundation::heqrvd(a, n, wr, wi, vr, vi, *m_, *eps_, iwork, cwork, *ill_);
}
