// Symmetric eigensolver: Householder tridiagonalisation, an explicitly shifted
// QR iteration with Givens rotations (accumulated into the eigenvectors on
// request) and a final sort into descending order of value (hoqrvd) or of
// absolute value (hoqrud).
//
// The shift and the sort decide which vector of a degenerate set comes out and
// in what order equal eigenvalues stand; later steps (occupation of degenerate
// orbitals, orbital tables) rely on that, so both follow one fixed recipe.
// The rotations of a QR step and the reflector products are applied by blocks
// of rows or columns, over a team of threads when the solver is not called
// from inside a parallel region; every element still sees the same operations
// in the same order as in a column-by-column sweep.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/avx2_clones.hpp"
#include "foundation/dense_kernels.hpp"
#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"
#include "foundation/symmetric_eigen.hpp"

namespace foundation {
namespace {

using detail::dot;
using detail::loop_team;

// Applies the rotations l..m-1 of one QR step (rotation i mixes columns i and
// i+1 with c[i-l], s[i-l]) to `rows` rows starting at `a`, carrying column i+1 in
// registers from one rotation to the next.  0-based columns.
void rotate_rows(double* a, int64_t lda, int64_t rows, int64_t l, int64_t m, const double* c, const double* s) {
  for (int64_t r = 0; r < rows; ++r) {
    double x = a[r + l * lda];
    for (int64_t i = l; i < m; ++i) {
      const double y = a[r + (i + 1) * lda];
      a[r + i * lda] = c[i - l] * x + s[i - l] * y;
      x = c[i - l] * y - s[i - l] * x;
    }
    a[r + m * lda] = x;
  }
}

// The same for a strip of 16 rows in vector registers (elementwise the same
// operations, so the same bits), with an AVX2 clone where the CPU has it.
using V4 = double __attribute__((vector_size(32)));
constexpr int kStrip = 16;

VOD_AVX2_CLONES void rotate_strip(double* a, int64_t lda, int64_t l, int64_t m,
                                                                     const double* c, const double* s) {
  V4 x0, x1, x2, x3, y0, y1, y2, y3;
  const double* first = a + l * lda;
  std::memcpy(&x0, first, 32);
  std::memcpy(&x1, first + 4, 32);
  std::memcpy(&x2, first + 8, 32);
  std::memcpy(&x3, first + 12, 32);
  for (int64_t i = l; i < m; ++i) {
    double* ci = a + i * lda;
    const double* cn = ci + lda;
    std::memcpy(&y0, cn, 32);
    std::memcpy(&y1, cn + 4, 32);
    std::memcpy(&y2, cn + 8, 32);
    std::memcpy(&y3, cn + 12, 32);
    const double cv = c[i - l], sv = s[i - l];
    const V4 cc = {cv, cv, cv, cv};
    const V4 ss = {sv, sv, sv, sv};
    const V4 o0 = cc * x0 + ss * y0, o1 = cc * x1 + ss * y1, o2 = cc * x2 + ss * y2, o3 = cc * x3 + ss * y3;
    std::memcpy(ci, &o0, 32);
    std::memcpy(ci + 4, &o1, 32);
    std::memcpy(ci + 8, &o2, 32);
    std::memcpy(ci + 12, &o3, 32);
    x0 = cc * y0 - ss * x0;
    x1 = cc * y1 - ss * x1;
    x2 = cc * y2 - ss * x2;
    x3 = cc * y3 - ss * x3;
  }
  double* last = a + m * lda;
  std::memcpy(last, &x0, 32);
  std::memcpy(last + 4, &x1, 32);
  std::memcpy(last + 8, &x2, 32);
  std::memcpy(last + 12, &x3, 32);
}

// Rotation sequences of several QR steps, applied to the vectors together:
// each strip of rows then stays in cache while all the steps pass over it.
// Every element still sees the rotations in the order of the steps.
class PendingRotations {
 public:
  static constexpr int kSteps = 16;  // steps per batch

  PendingRotations(int64_t n, double* a, int64_t lda, int64_t rows)
      : buf_(static_cast<size_t>(2 * n * kSteps)), a_(a), lda_(lda), rows_(rows) {}

  // Storage for the rotations of a step on columns l..m: c[i-l], s[i-l] for
  // i = l..m-1 (0-based columns).
  std::pair<double*, double*> add(int64_t l, int64_t m) {
    if (count_ == kSteps) flush();
    double* c = buf_.data() + used_;
    used_ += 2 * (m - l);
    steps_[count_++] = {l, m, c};
    return {c, c + (m - l)};
  }

  void flush() {
    for (int64_t r0 = 0; r0 < rows_; r0 += kStrip) {
      const int64_t rows = std::min<int64_t>(kStrip, rows_ - r0);
      for (int t = 0; t < count_; ++t) {
        const Step& st = steps_[t];
        const double* sn = st.c + (st.m - st.l);
        if (rows == kStrip)
          rotate_strip(a_ + r0, lda_, st.l, st.m, st.c, sn);
        else
          rotate_rows(a_ + r0, lda_, rows, st.l, st.m, st.c, sn);
      }
    }
    count_ = 0;
    used_ = 0;
  }

 private:
  struct Step {
    int64_t l, m;
    double* c;  // c[i-l], i = l..m-1; s follows at c + (m - l)
  };
  std::vector<double> buf_;
  Step steps_[kSteps];
  int count_ = 0;
  int64_t used_ = 0;
  double* a_;
  int64_t lda_, rows_;
};

// Explicitly shifted QR iteration on the tridiagonal matrix with diagonal
// d[0..n-1] and off-diagonal e[i] coupling rows i-1 and i (e[0] unused),
// 0-based.  When `a` is given, the rotations of every step are applied to its
// `rows` rows (columns 0..n-1, leading dimension lda).  Returns false when the
// step limit is exceeded.
bool qr_iteration(double* d, double* e, int64_t n, double tol, double* a, int64_t lda, int64_t rows) {
  PendingRotations pending(a ? n : 0, a, lda, rows);
  const int64_t max_steps = 30 * n;
  int64_t steps = 0;
  int64_t m = n - 1;
  while (m > 0) {
    int64_t l = 0;
    for (int64_t i = m; i >= 1; --i) {
      if (std::abs(e[i]) < tol) {
        l = i;
        break;
      }
    }
    if (l == m) {
      --m;
      continue;
    }
    if (++steps > max_steps) return false;
    // Shift: the eigenvalue of the trailing 2x2 block of smaller modulus.
    const double mean = (d[m - 1] + d[m]) / 2.0;
    const double delta = d[m] - mean;
    const double mu = mean - std::copysign(1.0, mean) * std::sqrt(e[m] * e[m] + delta * delta);
    // One explicit step T' = R Q + mu I for T - mu I = Q R on the block l..m.
    const auto [rot_c, rot_s] = a ? pending.add(l, m) : std::pair<double*, double*>{nullptr, nullptr};
    d[l] = d[l] - mu;
    double c = 1.0, s = 0.0;
    for (int64_t i = l; i < m; ++i) {
      const double beta = e[i + 1];
      const double p = d[i];
      const double q = d[i + 1] - mu;
      const double rho = std::sqrt(p * p + beta * beta);
      e[i] = s * rho;
      const double sn = beta / rho;
      const double cn = p / rho;
      d[i] = mu + c * p + sn * (c * cn * beta + sn * q);
      d[i + 1] = cn * q - sn * c * beta;
      if (a) {
        rot_c[i - l] = cn;
        rot_s[i - l] = sn;
      }
      c = cn;
      s = sn;
    }
    const double p = d[m];
    d[m] = mu + c * p;
    e[m] = s * p;
  }
  if (a) pending.flush();
  return true;
}

// Replaces a(1..n,1..n) by Q = P_1 P_2 ... P_{n-2}, the product of the
// reflectors that householder_tridiagonal left in the rows of a.  Column j of
// Q is P_1 ... P_{j-1} e_j.  The reflectors are first copied into the strictly
// lower triangle (u_r into column r below the diagonal); columns are then
// formed in blocks from the right, each block first saving the reflectors its
// own columns hold.
void form_reflector_product(double* A, int64_t lda, int64_t n) {
  constexpr int64_t kBlock = 32;
  std::vector<double> h_norm(static_cast<size_t>(n), 0.0);
  for (int64_t r = 0; r + 2 < n; ++r) {
    h_norm[r] = A[r + r * lda];
    for (int64_t i = r + 1; i < n; ++i) A[i + r * lda] = A[r + i * lda];
  }
  std::vector<double> panel(static_cast<size_t>(kBlock * n));
  for (int64_t j1 = n; j1 > 0; j1 -= kBlock) {
    const int64_t j0 = std::max<int64_t>(0, j1 - kBlock);
    for (int64_t r = j0; r < j1 && r + 2 < n; ++r)
      std::copy(A + r * lda + r + 1, A + r * lda + n, panel.data() + (r - j0) * n + r + 1);
    // Each thread forms a contiguous group of the block's columns, reading
    // every reflector once for the whole group.
    const int threads =
        loop_team(static_cast<double>(j1 - j0) * static_cast<double>(n) * static_cast<double>(j1));
#pragma omp parallel for num_threads(threads) schedule(static) if (threads > 1)
    for (int g = 0; g < threads; ++g) {
      const int64_t ga = j0 + (j1 - j0) * g / threads, gb = j0 + (j1 - j0) * (g + 1) / threads;
      for (int64_t j = ga; j < gb; ++j) {
        std::fill(A + j * lda, A + j * lda + n, 0.0);
        A[j + j * lda] = 1.0;
      }
      for (int64_t r = std::min(gb - 2, n - 3); r >= 0; --r) {
        if (!(h_norm[r] > 0.0)) continue;
        const double* u = (r >= j0 ? panel.data() + (r - j0) * n : A + r * lda) + r + 1;
        const int64_t len = n - r - 1;
        for (int64_t j = std::max(ga, r + 1); j < gb; ++j) {
          double* col = A + j * lda + r + 1;
          detail::axpy(-dot(u, col, len) / h_norm[r], u, col, len);
        }
      }
    }
  }
}

bool all_finite(const double* x, int64_t len) {
  return std::all_of(x, x + len, [](double v) { return std::isfinite(v); });
}

}  // namespace

namespace detail {

void symmetric_eigen(Mat a, int64_t n, Vec w, Vec work, double eps, int32_t& ill, EigenKey key) {
  if (n < 2 || a.extent(1) < n || !(eps > 0.0)) {
    ill = kIllArguments;
    return;
  }
  const bool vectors = ill != 0;
  const int64_t lda = a.extent(1);

  householder_tridiagonal(a, n, w, work);
  a(n - 1, n - 1) = 1.0;
  a(n, n - 1) = 0.0;
  a(n - 1, n) = 0.0;
  a(n, n) = 1.0;
  if (vectors) form_reflector_product(a.data(), lda, n);

  // work(i) couples rows i-1 and i from here on.
  for (int64_t i = n; i >= 2; --i) work(i) = work(i - 1);
  if (!all_finite(w.data(), n) || !all_finite(work.ptr(2), n - 1)) {
    ill = kIllNoConvergence;
    return;
  }
  double norm = std::abs(w(1));
  for (int64_t i = 2; i <= n; ++i) norm = std::max(norm, std::abs(w(i)) + std::abs(work(i)));
  if (norm == 0.0) {
    ill = 0;
    return;
  }
  const double tol = std::max(eps, 2e-16) * norm;

  // QR iteration.  With vectors, each thread of the team runs the scalar
  // recurrence on its own copy of the tridiagonal matrix (identical bits in
  // every thread) and rotates its own block of rows of A: no synchronisation
  // per step.  The first block's copy is the result.
  bool converged = true;
  const int threads = vectors ? loop_team(static_cast<double>(n) * n * n / 8.0) : 1;
  if (threads == 1) {
    converged = qr_iteration(w.data(), work.data(), n, tol, vectors ? a.data() : nullptr, lda, n);
  } else {
#pragma omp parallel num_threads(threads)
    {
      const int nt = omp_get_num_threads();
      const int id = omp_get_thread_num();
      const int64_t blocks = (n + 15) / 16;
      const int64_t r0 = 16 * (blocks * id / nt);
      const int64_t r1 = std::min<int64_t>(n, 16 * (blocks * (id + 1) / nt));
      std::vector<double> local(id == 0 ? 0 : static_cast<size_t>(2 * n));
      double* lw = id == 0 ? w.data() : local.data();
      double* le = id == 0 ? work.data() : local.data() + n;
      if (id != 0) {
        std::copy(w.data(), w.data() + n, lw);
        std::copy(work.data(), work.data() + n, le);
      }
#pragma omp barrier
      const bool ok = qr_iteration(lw, le, n, tol, a.data() + r0, lda, r1 - r0);
      if (id == 0) converged = ok;
    }
  }
  if (!converged) {
    ill = kIllNoConvergence;
    return;
  }

  // Sort into descending key order by passes that each fix a tail: k follows
  // the running minimum (the later index on ties), t is the last position
  // holding a larger key than that minimum, b the minimum's position then.
  for (int64_t i = 1; i <= n; ++i) work(i) = key == EigenKey::value ? w(i) : std::abs(w(i));
  for (int64_t last = n; last > 1;) {
    int64_t k = 1, b = 1, t = 1;
    for (int64_t x = 2; x <= last; ++x) {
      if (work(k) < work(x)) {
        t = x;
        b = k;
      } else {
        k = x;
      }
    }
    if (t != b) {
      std::swap(w(b), w(t));
      work(b) = work(t);
      if (vectors) std::swap_ranges(a.ptr(1, b), a.ptr(1, b) + n, a.ptr(1, t));
    }
    last = t - 1;
  }
  ill = 0;
}

}  // namespace detail

void hoqrvd(Mat a, int64_t n, Vec w, Vec work, double eps, int32_t& ill) {
  detail::symmetric_eigen(a, n, w, work, eps, ill, detail::EigenKey::value);
}

void hoqrud(Mat a, int64_t n, Vec w, Vec work, double eps, int32_t& ill) {
  detail::symmetric_eigen(a, n, w, work, eps, ill, detail::EigenKey::modulus);
}

}  // namespace foundation

namespace {

// Shared binding of the two C entry points.
template <void (*Solve)(foundation::Mat, int64_t, foundation::Vec, foundation::Vec, double, int32_t&)>
void bind_symmetric(double* a_, const int32_t* lda_, const int32_t* n_, double* w_, double* work_,
                    const double* eps_, int32_t* ill_) {
  const int64_t lda = *lda_;
  const int64_t n = *n_;
  const foundation::Mat a(a_, lda, n);     // in/out (lda,n): upper triangle in, vectors out
  const foundation::Vec w(w_, n);          // out (n): eigenvalues
  const foundation::Vec work(work_, n);    // scratch (n)
  Solve(a, n, w, work, *eps_, *ill_);
}

}  // namespace

extern "C" {

void hoqrvd(double* a, const int32_t* lda, const int32_t* n, double* w, double* work,
            const double* eps, int32_t* ill) {
  bind_symmetric<foundation::hoqrvd>(a, lda, n, w, work, eps, ill);
}

void hoqrud(double* a, const int32_t* lda, const int32_t* n, double* w, double* work,
            const double* eps, int32_t* ill) {
  bind_symmetric<foundation::hoqrud>(a, lda, n, w, work, eps, ill);
}

}  // extern "C"
