#include "response/excited_symmetric.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "foundation/linear_algebra.hpp"
#include "foundation/teams.hpp"
#include "response/excited_matrices.hpp"

namespace response {

using foundation::CMat;
using foundation::Mat;

namespace {

// The upper triangle of a (n,n) becomes the mean of a and a^T.
void symmetrise_upper(Mat a, int64_t n) {
  for (int64_t j = 2; j <= n; ++j)
    for (int64_t i = 1; i < j; ++i) a(i, j) = 0.5 * (a(i, j) + a(j, i));
}

// Eigenvalues and orthonormal vectors (columns of a) of the symmetric a,
// in the order of hoqrvd (descending value).  The solver takes no order 1.
bool diagonalise(Mat a, int64_t n, std::vector<double>& w) {
  if (n == 1) {
    w.assign(1, a(1, 1));
    a(1, 1) = 1.0;
    return true;
  }
  std::vector<double> work(n);
  w.assign(n, 0.0);
  int32_t ill = 1;
  foundation::hoqrvd(a, n, foundation::Vec(w.data(), n), foundation::Vec(work.data(), n), 1e-30, ill);
  return ill == 0;
}

// Positions of w by increasing |w|; equal moduli keep their order.
std::vector<int64_t> by_modulus(const std::vector<double>& w) {
  std::vector<int64_t> order(w.size());
  std::iota(order.begin(), order.end(), int64_t{0});
  std::stable_sort(order.begin(), order.end(), [&w](int64_t x, int64_t y) { return std::abs(w[x]) < std::abs(w[y]); });
  return order;
}

}  // namespace

bool positive_definite(Mat a, int64_t n) {
  symmetrise_upper(a, n);
  double det = 0.0;
  int32_t ill = 0;
  foundation::cholfd(a, n, Mat(a.data(), n, 0), 0, det, 1e-30, ill);
  return ill == 0;
}

SymmetricEnd symmetric_tda_eigenpairs(Mat A, int64_t n, double* wr, Mat V) {
  symmetrise_upper(A, n);
  std::vector<double> w;
  if (!diagonalise(A, n, w)) return SymmetricEnd::not_converged;
  const std::vector<int64_t> order = by_modulus(w);
  for (int64_t k = 1; k <= n; ++k) {
    const int64_t from = order[k - 1];
    wr[k - 1] = w[from];
    std::copy_n(A.ptr(1, from + 1), n, V.ptr(1, k));
  }
  return SymmetricEnd::solved;
}

SymmetricEnd symmetric_rpa_eigenpairs(Mat AmB, CMat ApB, Mat C, int64_t n, double* wr, Mat V) {
  if (!positive_definite(AmB, n)) return SymmetricEnd::not_positive_definite;
  const Mat U = AmB;
  for (int64_t j = 1; j < n; ++j)
    for (int64_t i = j + 1; i <= n; ++i) U(i, j) = 0.0;
  // C = U (A+B) U^T as U (U (A+B))^T, the half product held in V.
  const Mat W(V.data(), n, n);
  makempmat(n, CMat(U.data(), n, n), ApB, W);
  for (int64_t j = 2; j <= n; ++j)
    for (int64_t i = 1; i < j; ++i) std::swap(W(i, j), W(j, i));
  makempmat(n, CMat(U.data(), n, n), CMat(W.data(), n, n), C);
  symmetrise_upper(C, n);
  std::vector<double> w;
  if (!diagonalise(C, n, w)) return SymmetricEnd::not_converged;
  const std::vector<int64_t> order = by_modulus(w);
  // T = U^T z: T(i) = sum over l <= i of U(l,i) z(l).
#pragma omp parallel for num_threads(foundation::team(foundation::kTeam)) schedule(static)
  for (int64_t k = 1; k <= n; ++k) {
    const double* z = C.ptr(1, order[k - 1] + 1);
    for (int64_t i = 1; i <= n; ++i) {
      const double* u = U.ptr(1, i);
      double t = 0.0;
      for (int64_t l = 0; l < i; ++l) t += u[l] * z[l];
      V(i, k) = t;
    }
  }
  for (int64_t k = 1; k <= n; ++k) wr[k - 1] = w[order[k - 1]];
  return SymmetricEnd::solved;
}

}  // namespace response
