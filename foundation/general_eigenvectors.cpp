// Inverse iteration for the eigenvectors of a general real matrix on its
// Hessenberg form H: factorise H - lambda I (complex for a complex eigenvalue)
// with interchanges between neighbouring rows, solve up to five times from a
// deterministic start vector, then undo the Hessenberg reduction.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "foundation/general_eigen.hpp"

namespace foundation::detail {
namespace {

using Complex = std::complex<double>;

double modulus(double x) { return std::abs(x); }
double modulus(const Complex& x) { return std::abs(x); }
double l1(double x) { return std::abs(x); }
double l1(const Complex& x) { return std::abs(x.real()) + std::abs(x.imag()); }

// -(below / pivot) with the reciprocal of a complex pivot by Smith's scaling.
double multiplier(double below, double pivot) { return -below / pivot; }
Complex multiplier(const Complex& below, const Complex& pivot) {
  const double a = pivot.real(), b = pivot.imag();
  Complex inv;
  if (std::abs(a) >= std::abs(b)) {
    const double r = b / a, d = a + b * r;
    inv = Complex(1.0 / d, -r / d);
  } else {
    const double r = a / b, d = b + a * r;
    inv = Complex(r / d, -1.0 / d);
  }
  return -(below * inv);
}

// Small pivots: a real shift replaces |p| <= tol by tol; a complex shift
// replaces a complex pivot of modulus below tol by tol + 0i, and a real pivot
// brought up by an interchange of absolute value below tol by +-tol.
double guard_pivot(double p, bool, double tol) { return std::abs(p) <= tol ? tol : p; }
Complex guard_pivot(const Complex& p, bool swapped, double tol) {
  if (swapped) return std::abs(p.real()) < tol ? Complex(std::copysign(tol, p.real()), 0.0) : p;
  return std::abs(p) < tol ? Complex(tol, 0.0) : p;
}

template <class T>
struct Factor {
  T* u;         // upper factor, column-major, leading dimension ldu
  int64_t ldu;
  T* mult;      // multiplier of row k, k = 1..n-1 (0-based)
  IMat iwork;   // iwork(2,k) = 1 where rows k and k+1 were exchanged
};

// H - lambda I = P L U, column by column (left-looking).  col (n) is scratch.
template <class T>
void factorise(Mat h, int64_t n, T lambda, double tol, const Factor<T>& f, T* col) {
  for (int64_t k = 1; k <= n; ++k) {
    const int64_t top = std::min(k + 1, n);
    for (int64_t i = 1; i <= top; ++i) col[i - 1] = T(h(i, k));
    col[k - 1] -= lambda;
    for (int64_t i = 1; i < k; ++i) {
      if (f.iwork(2, i)) std::swap(col[i - 1], col[i]);
      col[i] += f.mult[i - 1] * col[i - 1];
    }
    if (k < n) {
      const bool swapped = modulus(col[k - 1]) < modulus(col[k]);
      f.iwork(2, k) = swapped ? 1 : 0;
      if (swapped) std::swap(col[k - 1], col[k]);
      col[k - 1] = guard_pivot(col[k - 1], swapped, tol);
      f.mult[k - 1] = multiplier(col[k], col[k - 1]);
    } else {
      col[k - 1] = guard_pivot(col[k - 1], false, tol);
    }
    std::copy(col, col + k, f.u + (k - 1) * f.ldu);
  }
}

// Up to five solves from the start vector in x (n): U x = x, then either
// accept (from the second solve on, when max |x| > 1) or rescale and, before
// the next solve, apply the row operations of L^-1.
template <class T>
void solve(int64_t n, double eps_eff, const Factor<T>& f, T* x) {
  const double root_n = static_cast<double>(std::sqrt(static_cast<float>(n)));
  for (int pass = 1; pass <= 5; ++pass) {
    for (int64_t k = n; k >= 1; --k) {
      const T* uk = f.u + (k - 1) * f.ldu;
      x[k - 1] /= uk[k - 1];
      const T xk = x[k - 1];
      for (int64_t i = 0; i < k - 1; ++i) x[i] -= xk * uk[i];
    }
    double big = 0.0;
    for (int64_t i = 0; i < n; ++i) big = std::max(big, l1(x[i]));
    if (pass >= 2 && big > 1.0) return;
    const double scale = eps_eff * root_n / big;
    for (int64_t i = 0; i < n; ++i) x[i] *= scale;
    if (pass == 5) return;
    for (int64_t i = 1; i < n; ++i) {
      if (f.iwork(2, i)) std::swap(x[i - 1], x[i]);
      x[i] += f.mult[i - 1] * x[i - 1];
    }
  }
}

// Undo the Hessenberg reduction on x and normalise it to unit length.
template <class T>
void back_transform(Mat h, int64_t n, IMat iwork, T* x) {
  for (int64_t k = n - 2; k >= 1; --k) {
    const int64_t r = iwork(1, k);
    if (r == 0) continue;
    for (int64_t i = k + 2; i <= n; ++i) x[i - 1] -= h(i, k) * x[k];
    if (r != k + 1) std::swap(x[k], x[r - 1]);
  }
  double norm = 0.0;
  for (int64_t i = 0; i < n; ++i) norm += std::norm(x[i]);
  norm = std::sqrt(norm);
  for (int64_t i = 0; i < n; ++i) x[i] /= norm;
}

// The start vectors continue one running sequence from vector to vector.
template <class T>
void start_vector(int64_t n, double eps_eff, double& s, T* x) {
  for (int64_t i = 0; i < n; ++i) {
    s += eps_eff * 0.6180339887498949;
    if (s >= eps_eff) s -= eps_eff;
    x[i] = T(s);
  }
}

}  // namespace

void general_eigenvectors(Mat h, int64_t n, Vec wr, Vec wi, Mat vr, Mat vi, int64_t m, double eps_eff,
                          double tol, IMat iwork, Mat cwork) {
  double s = 0.0;
  // Real shifts factorise into vi; complex ones into a complex scratch.
  const Factor<double> real_factor{vi.data(), vi.extent(1), cwork.data(), iwork};
  std::vector<Complex> complex_u;
  std::vector<Complex> cx(static_cast<size_t>(n)), ccol(static_cast<size_t>(n));
  std::vector<double> col(static_cast<size_t>(n));
  for (int64_t j = 1; j <= m;) {
    if (wi(j) == 0.0) {
      double* x = vr.ptr(1, j);
      factorise(h, n, wr(j), tol, real_factor, col.data());
      start_vector(n, eps_eff, s, x);
      solve(n, eps_eff, real_factor, x);
      back_transform(h, n, iwork, x);
      ++j;
      continue;
    }
    if (complex_u.empty()) complex_u.resize(static_cast<size_t>(n * n));
    const Factor<Complex> cf{complex_u.data(), n, reinterpret_cast<Complex*>(cwork.data()), iwork};
    factorise(h, n, Complex(wr(j), wi(j)), tol, cf, ccol.data());
    start_vector(n, eps_eff, s, cx.data());
    solve(n, eps_eff, cf, cx.data());
    back_transform(h, n, iwork, cx.data());
    // Real part in vr(:,j), imaginary part in vr(:,j+1) until the end.
    for (int64_t i = 1; i <= n; ++i) {
      vr(i, j) = cx[i - 1].real();
      if (j < n) vr(i, j + 1) = cx[i - 1].imag();
    }
    j += 2;
  }
  // vr + i vi, the second member of a pair the conjugate of the first.
  for (int64_t j = 1; j <= m; ++j) {
    if (wi(j) > 0.0 && j < n) {
      for (int64_t i = 1; i <= n; ++i) {
        const double im = vr(i, j + 1);
        vi(i, j) = im;
        vr(i, j + 1) = vr(i, j);
        vi(i, j + 1) = -im;
      }
      ++j;
    } else if (wi(j) == 0.0) {
      for (int64_t i = 1; i <= n; ++i) vi(i, j) = 0.0;
    }
  }
}

}  // namespace foundation::detail
