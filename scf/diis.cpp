#include "scf/diis.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/small_solve.hpp"
#include "foundation/teams.hpp"
#include "foundation/units.hpp"
#include "scf/adiis.hpp"
#include "scf/fock_parts.hpp"

namespace scf {

namespace {

// DIIS, once its subspace holds a few iterates, gains about a decade of the
// density change in two cycles; the damped iteration is slow when it would need
// more than 1.5 times that.
constexpr double kDiisStartCycles = 2.0;
constexpr double kDiisCyclesPerDecade = 2.0;
constexpr double kClearlySlower = 1.5;

constexpr size_t kMaxVectors = 8;
// The stored iterates (potential and error of both spins) may take this many
// bytes; very large bases keep fewer vectors, at least two.
constexpr double kStorageBytes = 2.0e9;
// B is rescaled to unit diagonal; a pivot below this marks it ill-conditioned.
constexpr double kPivotFloor = 1.0e-12;
// Errors (hartree, root mean square) above which the energy model alone sets
// the coefficients, and below which DIIS alone; between, the model's weight
// falls with the logarithm of the error.  On a linear scale the model would
// keep a few per cent at 1e-3, where DIIS stalled UHF HCN+ on a point that
// is no solution; the model's weight there lets its energy lead on.
constexpr double kEnergyModelError = 1.0e-2;
constexpr double kDiisOnlyError = 1.0e-4;

using foundation::CMat;
using foundation::Mat;

// Threads for a product of n x k by k x m.
int product_team(int64_t n, int64_t k, int64_t m) {
  return foundation::region_team(static_cast<double>(n) * static_cast<double>(k) * static_cast<double>(m));
}

// C (n,m) = A (n,k) B (k,m), columns of C shared among a work-sized team.
void multiply(CMat A, CMat B, Mat C) {
  const int64_t n = A.extent(1), k = A.extent(2), m = B.extent(2);
#pragma omp parallel for schedule(static) num_threads(product_team(n, k, m))
  for (int64_t j = 1; j <= m; ++j) {
    double* c = C.ptr(1, j);
    std::fill_n(c, n, 0.0);
    for (int64_t l = 1; l <= k; ++l) {
      const double b = B(l, j);
      if (b == 0.0) continue;
      const double* a = A.ptr(1, l);
      for (int64_t i = 0; i < n; ++i) c[i] += a[i] * b;
    }
  }
}

}  // namespace

ConvergenceWatch::ConvergenceWatch(int32_t maxiter, double thresh, double tolerance, bool race_diis)
    : maxiter_(maxiter), rise_(std::max(10.0 * thresh, 1.0e-7)), tolerance_(tolerance), race_diis_(race_diis) {}

bool ConvergenceWatch::failing(int32_t iscf, double energy_change, double rmsd) {
  // Only the last kRateSpan + 1 changes are kept: the limit sizes nothing.
  if (rmsd_.size() > kRateSpan) rmsd_.pop_front();
  rmsd_.push_back(rmsd);
  if (iscf >= 3 && energy_change > rise_) return true;
  if (rmsd_.size() <= kRateSpan || rmsd <= tolerance_) return false;
  const double before = rmsd_.front();
  const double rate = std::pow(rmsd / before, 1.0 / kRateSpan);
  if (!(rate < 1.0)) return true;
  const double decades = std::log10(rmsd / tolerance_);
  const double needed = -decades / std::log10(rate);
  if (iscf + needed > maxiter_) return true;
  return race_diis_ && needed > kClearlySlower * (kDiisStartCycles + kDiisCyclesPerDecade * decades);
}

Diis::Diis(int64_t n, int32_t north, bool energy_model) : n_(n), north_(north), energy_model_(energy_model) {
  // The potential, the density where the energy model reads it, the error.
  const double matrices = energy_model ? 2.0 : 1.0;
  const double per_vector = 2.0 * 8.0 * (matrices * static_cast<double>(n) * n + static_cast<double>(north) * north);
  max_vectors_ = std::clamp<size_t>(static_cast<size_t>(kStorageBytes / per_vector), 2, kMaxVectors);
}

namespace {

// err (north,north,2) = X^T (F P S - S P F) X of each spin, F = T + Vne + gamma.
void commutator_error(CMat S, CMat T, CMat Vne, CMat X, int32_t north, foundation::CArr3 gamma,
                      foundation::CArr3 rho, std::vector<double>& err) {
  const int64_t n = S.extent(1), m = north;
  std::vector<double> F_(n * n), A_(n * n), B_(n * n), H_(n * m);
  Mat F(F_.data(), n, n), A(A_.data(), n, n), B(B_.data(), n, n), H(H_.data(), n, m);
  const CMat Xm(X.data(), n, m);
  err.assign(2 * m * m, 0.0);
  // A closed shell (both spins alike) has one error, formed once.
  const bool closed = same_spins(gamma, rho);
  for (int s = 1; s <= (closed ? 1 : 2); ++s) {
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i) F(i, j) = (T(i, j) + Vne(i, j)) + gamma(i, j, s);
    const CMat P(rho.ptr(1, 1, s), n, n);
    multiply(CMat(F.data(), n, n), P, A);  // F P
    multiply(CMat(A.data(), n, n), S, B);  // F P S
    for (int64_t j = 1; j <= n; ++j)             // F P S - S P F = B - B^T
      for (int64_t i = 1; i <= j; ++i) {
        const double e = B(i, j) - B(j, i);
        A(i, j) = e;
        A(j, i) = -e;
      }
    multiply(CMat(A.data(), n, n), Xm, H);  // E X
    Mat Em(err.data() + (s - 1) * m * m, m, m);
#pragma omp parallel for schedule(static) num_threads(product_team(m, n, m))
    for (int64_t j = 1; j <= m; ++j)  // X^T E X
      for (int64_t i = 1; i <= m; ++i) {
        double sum = 0.0;
        for (int64_t k = 1; k <= n; ++k) sum += Xm(k, i) * H(k, j);
        Em(i, j) = sum;
      }
  }
  if (closed) std::copy_n(err.begin(), m * m, err.begin() + m * m);
}

}  // namespace

double largest_commutator(CMat S, CMat T, CMat Vne, CMat X, int32_t north, foundation::CArr3 gamma,
                          foundation::CArr3 rho) {
  std::vector<double> err;
  commutator_error(S, T, Vne, X, north, gamma, rho, err);
  double largest = 0.0;
  for (double e : err) largest = std::max(largest, std::fabs(e));
  return largest;
}

void Diis::push(CMat S, CMat T, CMat Vne, CMat X, foundation::CArr3 gamma, foundation::CArr3 rho) {
  Iterate it;
  it.gamma.assign(gamma.data(), gamma.data() + 2 * n_ * n_);
  if (energy_model_) {
    it.rho.assign(rho.data(), rho.data() + 2 * n_ * n_);
    for (int s = 1; s <= 2; ++s)
      for (int64_t j = 1; j <= n_; ++j)
        for (int64_t i = 1; i <= n_; ++i) it.core += rho(i, j, s) * (T(i, j) + Vne(i, j));
  }
  commutator_error(S, T, Vne, X, north_, gamma, rho, it.err);
  double squares = 0.0;
  for (double e : it.err) squares += e * e;
  error_ = std::sqrt(squares / static_cast<double>(it.err.size()));
  if (history_.empty() || error_ < lowest_) {
    lowest_ = error_;
    since_lowest_ = 0;
  } else {
    ++since_lowest_;
  }
  history_.push_back(std::move(it));
  if (history_.size() > max_vectors_) history_.pop_front();
}

bool Diis::solve(std::vector<double>& c) const {
  const int64_t k = static_cast<int64_t>(history_.size());
  const int64_t d = k + 1;
  std::vector<double> b(k * k);
  for (int64_t i = 0; i < k; ++i)
    for (int64_t j = 0; j <= i; ++j) {
      double sum = 0.0;
      const std::vector<double>&x = history_[i].err, &y = history_[j].err;
      for (size_t e = 0; e < x.size(); ++e) sum += x[e] * y[e];
      b[i + j * k] = b[j + i * k] = sum;
    }
  // Unit diagonal: the scale of B (the square of the error) does not decide
  // what counts as ill-conditioned.
  std::vector<double> scale(k);
  for (int64_t i = 0; i < k; ++i) scale[i] = b[i + i * k] > 0.0 ? 1.0 / std::sqrt(b[i + i * k]) : 1.0;
  std::vector<double> a(d * d, 0.0);
  for (int64_t i = 0; i < k; ++i) {
    for (int64_t j = 0; j < k; ++j) a[i + j * d] = b[i + j * k] * scale[i] * scale[j];
    a[i + k * d] = a[k + i * d] = -scale[i];
  }
  // B c = r bordered by the constraint sum_i c_i = 1.
  std::vector<double> r(d, 0.0), x;
  r[k] = -1.0;
  if (!foundation::solve_small(std::move(a), std::move(r), kPivotFloor, x)) return false;
  c.resize(k);
  for (int64_t i = 0; i < k; ++i) c[i] = x[i] * scale[i];
  return true;
}

std::vector<double> Diis::energy_model_coefficients() const {
  const auto k = static_cast<int64_t>(history_.size());
  const auto dot = [](const std::vector<double>& x, const std::vector<double>& y) {
    double sum = 0.0;
    for (size_t e = 0; e < x.size(); ++e) sum += x[e] * y[e];
    return sum;
  };
  // pg(i,j) = <P_i | gamma_j>; F_j - F_n = gamma_j - gamma_n, as T + Vne cancels.
  std::vector<double> pg(k * k);
  for (int64_t i = 0; i < k; ++i)
    for (int64_t j = 0; j < k; ++j) pg[i + j * k] = dot(history_[i].rho, history_[j].gamma);
  const int64_t n = k - 1;
  std::vector<double> g(k), M(k * k);
  for (int64_t i = 0; i < k; ++i) {
    g[i] = (history_[i].core - history_[n].core) + (pg[i + n * k] - pg[n + n * k]);
    for (int64_t j = 0; j < k; ++j) M[i + j * k] = pg[i + j * k] - pg[i + n * k] - pg[n + j * k] + pg[n + n * k];
  }
  return simplex_minimum(g, M);
}

void Diis::extrapolate(foundation::Arr3 out) {
  std::vector<double> c;
  if (!solve(c)) {
    // An ill-conditioned subspace restarts from its newest iterate.
    history_.erase(history_.begin(), history_.end() - 1);
    c.assign(1, 1.0);
  }
  const double error = error_ / foundation::kHartree;
  if (energy_model_ && error > kDiisOnlyError && c.size() > 1) {
    const std::vector<double> model = energy_model_coefficients();
    const double w = std::min(1.0, std::log(error / kDiisOnlyError) / std::log(kEnergyModelError / kDiisOnlyError));
    for (size_t i = 0; i < c.size(); ++i) c[i] = w * model[i] + (1.0 - w) * c[i];
  }
  const int64_t size = 2 * n_ * n_;
  double* o = out.data();
  std::fill_n(o, size, 0.0);
  for (size_t i = 0; i < c.size(); ++i)
    for (int64_t e = 0; e < size; ++e) o[e] += c[i] * history_[i].gamma[e];
}

}  // namespace scf
