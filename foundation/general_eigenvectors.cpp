// Inverse iteration for the eigenvectors of a general real matrix on its
// Hessenberg form H: factorise H - lambda I (complex for a complex eigenvalue)
// with interchanges between neighbouring rows, solve up to five times from a
// deterministic start vector, then undo the Hessenberg reduction.
//
// The factorisation works on a row-major copy, so that the row operations of
// the elimination run over contiguous memory; each element receives the same
// operations in the same order as in a column-by-column elimination.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "foundation/dense_kernels.hpp"
#include "foundation/general_eigen.hpp"

namespace foundation::detail {
namespace {

using Complex = std::complex<double>;

double modulus(double x) { return std::abs(x); }
double modulus(const Complex& x) { return std::abs(x); }
double l1(double x) { return std::abs(x); }
double l1(const Complex& x) { return std::abs(x.real()) + std::abs(x.imag()); }

// a * b written out (no NaN/infinity branches in the inner loops).
inline double mul(double a, double b) { return a * b; }
inline Complex mul(const Complex& a, const Complex& b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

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
  return -mul(below, inv);
}

// Small pivots: a real shift replaces |p| <= tol by tol; a complex shift
// replaces a complex pivot of modulus below tol by tol + 0i, and a real pivot
// brought up by an interchange of absolute value below tol by +-tol.
double guard_pivot(double p, bool, double tol) { return std::abs(p) <= tol ? tol : p; }
Complex guard_pivot(const Complex& p, bool swapped, double tol) {
  if (swapped) return std::abs(p.real()) < tol ? Complex(std::copysign(tol, p.real()), 0.0) : p;
  return std::abs(p) < tol ? Complex(tol, 0.0) : p;
}

// y += alpha x over [0, len).
void row_update(double alpha, const double* x, double* y, int64_t len) { axpy(alpha, x, y, len); }
void row_update(const Complex& alpha, const Complex* x, Complex* y, int64_t len) {
  for (int64_t i = 0; i < len; ++i) y[i] += mul(alpha, x[i]);
}

// x . y over [0, len).
double row_dot(const double* x, const double* y, int64_t len) { return dot(x, y, len); }
Complex row_dot(const Complex* x, const Complex* y, int64_t len) {
  Complex s = 0.0;
  for (int64_t i = 0; i < len; ++i) s += mul(x[i], y[i]);
  return s;
}

// Factor of H - lambda I: U in the upper triangle of the row-major w (row i
// at w + (i-1) n), the multiplier of row k in mult[k-1], and swapped[k-1] = 1
// where rows k and k+1 were exchanged.
template <class T>
struct Factor {
  T* w;
  int64_t n;
  T* mult;
  char* swapped;
  T& at(int64_t i, int64_t j) const { return w[(i - 1) * n + (j - 1)]; }
};

// Copy H - lambda I into the row-major work matrix and eliminate the
// subdiagonal row by row.  `ht` is H row-major (row i from column i-1).
template <class T>
void factorise(const std::vector<double>& ht, T lambda, double tol, const Factor<T>& f) {
  const int64_t n = f.n;
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t j0 = std::max<int64_t>(1, i - 1);
    std::copy(ht.data() + (i - 1) * n + (j0 - 1), ht.data() + i * n, &f.at(i, j0));
    f.at(i, i) -= lambda;
  }
  for (int64_t k = 1; k < n; ++k) {
    const bool swapped = modulus(f.at(k, k)) < modulus(f.at(k + 1, k));
    f.swapped[k - 1] = swapped ? 1 : 0;
    if (swapped) std::swap_ranges(&f.at(k, k), &f.at(k, k) + (n - k + 1), &f.at(k + 1, k));
    f.at(k, k) = guard_pivot(f.at(k, k), swapped, tol);
    const T mk = multiplier(f.at(k + 1, k), f.at(k, k));
    f.mult[k - 1] = mk;
    row_update(mk, &f.at(k, k + 1), &f.at(k + 1, k + 1), n - k);
  }
  f.at(n, n) = guard_pivot(f.at(n, n), false, tol);
}

// Up to five solves from the start vector in x (n): U x = x, then either
// accept (from the second solve on, when max |x| > 1) or rescale and, before
// the next solve, apply the row operations of L^-1.
template <class T>
void solve(double eps_eff, const Factor<T>& f, T* x) {
  const int64_t n = f.n;
  const double root_n = static_cast<double>(std::sqrt(static_cast<float>(n)));
  for (int pass = 1; pass <= 5; ++pass) {
    for (int64_t i = n; i >= 1; --i) x[i - 1] = (x[i - 1] - row_dot(&f.at(i, i) + 1, x + i, n - i)) / f.at(i, i);
    double big = 0.0;
    for (int64_t i = 0; i < n; ++i) big = std::max(big, l1(x[i]));
    if (pass >= 2 && big > 1.0) return;
    const double scale = eps_eff * root_n / big;
    for (int64_t i = 0; i < n; ++i) x[i] *= scale;
    if (pass == 5) return;
    for (int64_t i = 1; i < n; ++i) {
      if (f.swapped[i - 1]) std::swap(x[i - 1], x[i]);
      x[i] += mul(f.mult[i - 1], x[i - 1]);
    }
  }
}

// x(k+2..n) -= h(k+2..n, k) x(k+1), the multipliers of one reduction step.
void undo_step(const double* hk, double xk, double* x, int64_t len) { axpy(-xk, hk, x, len); }
void undo_step(const double* hk, const Complex& xk, Complex* x, int64_t len) {
  for (int64_t i = 0; i < len; ++i) x[i] -= hk[i] * xk;
}

// Undo the Hessenberg reduction on x and normalise it to unit length.
template <class T>
void back_transform(Mat h, int64_t n, IMat iwork, T* x) {
  for (int64_t k = n - 2; k >= 1; --k) {
    const int64_t r = iwork(1, k);
    if (r == 0) continue;
    undo_step(h.ptr(k + 2, k), x[k], x + k + 1, n - k - 1);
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

// Inverse iteration for a repeated eigenvalue starts from nearly equal vectors
// and returns nearly equal vectors, which do not span the eigenspace.  Each
// vector is therefore orthogonalised (modified Gram-Schmidt, complex inner
// product for a pair) against the earlier vectors of the same eigenvalue,
// equal to within `same`, and normalised again.  Vectors of distinct
// eigenvalues are left alone.  A complex vector is vr(:,j) + i vr(:,j+1).
void orthogonalise_degenerate(int64_t n, Vec wr, Vec wi, Mat vr, const std::vector<int64_t>& first,
                              double same) {
  const int64_t count = static_cast<int64_t>(first.size());
  for (int64_t t = 1; t < count; ++t) {
    const int64_t j = first[t];
    const bool cj = wi(j) != 0.0;
    double* xr = vr.ptr(1, j);
    double* xi = cj ? vr.ptr(1, j + 1) : nullptr;
    bool changed = false;
    for (int64_t u = 0; u < t; ++u) {
      const int64_t k = first[u];
      if ((wi(k) != 0.0) != cj || std::abs(Complex(wr(k) - wr(j), wi(k) - wi(j))) > same) continue;
      const double* yr = vr.ptr(1, k);
      if (!cj) {
        axpy(-dot(yr, xr, n), yr, xr, n);
      } else {
        const double* yi = vr.ptr(1, k + 1);
        // c = y^H x; x -= c y.
        const double cr = dot(yr, xr, n) + dot(yi, xi, n);
        const double ci = dot(yr, xi, n) - dot(yi, xr, n);
        for (int64_t i = 0; i < n; ++i) {
          const double re = cr * yr[i] - ci * yi[i], im = cr * yi[i] + ci * yr[i];
          xr[i] -= re;
          xi[i] -= im;
        }
      }
      changed = true;
    }
    if (!changed) continue;
    const double len = std::sqrt(dot(xr, xr, n) + (cj ? dot(xi, xi, n) : 0.0));
    for (int64_t i = 0; i < n; ++i) {
      xr[i] /= len;
      if (cj) xi[i] /= len;
    }
  }
}

// Scratch of one thread: the work matrix, multipliers and interchange flags
// for real and, when needed, complex shifts.
struct Scratch {
  std::vector<double> real_w, real_mult;
  std::vector<Complex> complex_w, complex_mult, x;
  std::vector<char> swapped;
};

void general_eigenvectors(Mat h, int64_t n, Vec wr, Vec wi, Mat vr, Mat vi, int64_t m, double eps_eff,
                          double tol, IMat iwork) {
  std::vector<double> ht(static_cast<size_t>(n * n), 0.0);
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= std::min(j + 1, n); ++i) ht[(i - 1) * n + (j - 1)] = h(i, j);
  // The vectors to compute (first member of each pair) and the state of the
  // start sequence at each of them.
  std::vector<int64_t> first;
  std::vector<double> seed;
  double s = 0.0;
  for (int64_t j = 1; j <= m; j += wi(j) == 0.0 ? 1 : 2) {
    first.push_back(j);
    seed.push_back(s);
    for (int64_t i = 0; i < n; ++i) {
      s += eps_eff * 0.6180339887498949;
      if (s >= eps_eff) s -= eps_eff;
    }
  }
  // Vectors are independent: spread them over a team, each thread with its
  // own scratch of about 24 n^2 bytes, within 256 MB in all.
  const int64_t count = static_cast<int64_t>(first.size());
  const double scratch_bytes = 24.0 * static_cast<double>(n) * static_cast<double>(n);
  const int threads = std::max(1, std::min(loop_team(4.0 * static_cast<double>(count) * n * n),
                                           static_cast<int>(268435456.0 / scratch_bytes)));
#pragma omp parallel num_threads(threads) if (threads > 1)
  {
    Scratch sc;
    sc.swapped.resize(static_cast<size_t>(n));
#pragma omp for schedule(dynamic, 1)
    for (int64_t t = 0; t < count; ++t) {
      const int64_t j = first[t];
      double start = seed[t];
      if (wi(j) == 0.0) {
        if (sc.real_w.empty()) {
          sc.real_w.resize(static_cast<size_t>(n * n));
          sc.real_mult.resize(static_cast<size_t>(n));
        }
        const Factor<double> f{sc.real_w.data(), n, sc.real_mult.data(), sc.swapped.data()};
        double* x = vr.ptr(1, j);
        factorise(ht, wr(j), tol, f);
        start_vector(n, eps_eff, start, x);
        solve(eps_eff, f, x);
        back_transform(h, n, iwork, x);
        continue;
      }
      if (sc.complex_w.empty()) {
        sc.complex_w.resize(static_cast<size_t>(n * n));
        sc.complex_mult.resize(static_cast<size_t>(n));
        sc.x.resize(static_cast<size_t>(n));
      }
      const Factor<Complex> f{sc.complex_w.data(), n, sc.complex_mult.data(), sc.swapped.data()};
      Complex* x = sc.x.data();
      factorise(ht, Complex(wr(j), wi(j)), tol, f);
      start_vector(n, eps_eff, start, x);
      solve(eps_eff, f, x);
      back_transform(h, n, iwork, x);
      // Real part in vr(:,j), imaginary part in vr(:,j+1) until the end.
      for (int64_t i = 1; i <= n; ++i) {
        vr(i, j) = x[i - 1].real();
        if (j < n) vr(i, j + 1) = x[i - 1].imag();
      }
    }
  }
  orthogonalise_degenerate(n, wr, wi, vr, first, 1000.0 * tol);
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
