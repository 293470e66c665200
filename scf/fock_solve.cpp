/*
 * Solves the eigenproblem of one spin's Fock matrix by one of two routes. The orthogonal route
 * projects F onto the first north columns of X, diagonalises the smaller matrix and carries its
 * vectors back to the basis; the generalised route gives F and S to the solver together and does
 * not read X. Both take F from fock_matrix, which stops the run on a bad element before a solver
 * sees it, and above order 1 both pass the solver's result through reverse to get ascending
 * energies.
 */
#include "scf/fock_solve.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "scf/views.hpp"

namespace scf::detail {

using foundation::stop;
using foundation::stop_with;

namespace {

constexpr double kSolverTolerance = 1.0e-30;

// F = (T + Vne) + gamma_s from the lower triangles, written to both halves.
// A non-finite element (Infinity as well as NaN) would make the eigensolver's
// result meaningless, so it stops the run; on the generalised path F + S is
// tested, as S enters the solver too.
void fock_matrix(const FockParts& f, int s, bool with_overlap, const FockMessages& msg, Mat F) {
  const int64_t n = f.S.extent(1);
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = j; i <= n; ++i) {
      const double v = (f.T(i, j) + f.Vne(i, j)) + f.gamma(i, j, s);
      if (with_overlap) {
        // One test of the sum covers both matrices, since an Infinity or NaN in either term leaves
        // the sum non-finite.
        if (!std::isfinite(v + f.S(i, j))) stop_with(msg.nan, i, j, v, f.S(i, j));
      } else if (!std::isfinite(v)) {
        stop_with(msg.nan, i, j, v);
      }
      F(i, j) = v;
      F(j, i) = v;
    }
}

// Threads of a product of `work` multiply-adds: the `team` the caller grants
// when the work repays more than one thread, else one.
int product_team(int team, double work) { return std::min(team, foundation::region_team(work)); }

void solve_orthogonal(const FockParts& f, int s, const FockMessages& msg, int team, SpinOrbitals& out) {
  const int64_t n = f.S.extent(1);
  const int64_t m = f.north;
  // Common factor of the three work estimates: n = 100 and m = 90 give 900000, 405000 and 810000
  // multiply-adds, the second halved because one triangle is summed.
  const double nm = static_cast<double>(n) * static_cast<double>(m);
  std::vector<double> temph_(n * n), halfh_(n * m), rotah_(m * m), vecr_(m * m);
  Mat temph(temph_.data(), n, n), halfh(halfh_.data(), n, m), rotah(rotah_.data(), m, m), vecr(vecr_.data(), m, m);
  fock_matrix(f, s, false, msg, temph);
  const CMat X = f.X;

#pragma omp parallel for schedule(static) num_threads(product_team(team, nm * n))
  // Threads share out whole columns of halfh = F X, and each element is summed in a fixed order,
  // so the numbers do not depend on the team size.
  for (int64_t i = 1; i <= m; ++i)
    for (int64_t j = 1; j <= n; ++j) {
      double sum = 0.0;
      for (int64_t k = 1; k <= n; ++k) sum += temph(j, k) * X(k, i);
      halfh(j, i) = sum;
    }
  // Only the lower triangle is summed; columns shrink with b, hence dynamic.
#pragma omp parallel for schedule(dynamic, 1) num_threads(product_team(team, 0.5 * nm * m))
  for (int64_t b = 1; b <= m; ++b)
    for (int64_t i = b; i <= m; ++i) {
      double sum = 0.0;
      for (int64_t j = 1; j <= n; ++j) sum += X(j, i) * halfh(j, b);
      // Iteration b alone writes column b from the diagonal down and row b from the diagonal
      // right, so threads never write the same element.
      rotah(i, b) = sum;
      rotah(b, i) = sum;
    }

  out.m = m;
  out.eig.assign(m, 0.0);
  out.vec.assign(n * m, 0.0);
  Vec eig(out.eig.data(), m);
  if (m == 1) {
    eig(1) = rotah(1, 1);
    vecr(1, 1) = 1.0;
  } else {
    std::vector<double> edec_(m), work_(m);
    int32_t ill = 1;
    foundation::hoqrvd(rotah, m, Vec(edec_.data(), m), Vec(work_.data(), m), kSolverTolerance, ill);
    if (ill != 0) stop_with(msg.ill, ill);
    reverse(m, CVec(edec_.data(), m), as_const(rotah), eig, vecr);
  }
  Mat vec(out.vec.data(), n, m);
#pragma omp parallel for schedule(static) num_threads(product_team(team, nm * m))
  for (int64_t i = 1; i <= m; ++i)
    for (int64_t k = 1; k <= n; ++k) {
      double sum = 0.0;
      for (int64_t l = 1; l <= m; ++l) sum += X(k, l) * vecr(l, i);
      vec(k, i) = sum;
    }
}

void solve_generalised(const FockParts& f, int s, const FockMessages& msg, SpinOrbitals& out) {
  const int64_t n = f.S.extent(1);
  std::vector<double> temph_(n * n), tempn_(n * n);
  Mat temph(temph_.data(), n, n), tempn(tempn_.data(), n, n);
  // S is mirrored from its lower triangle, as F is, into a work copy, so the solver is not handed
  // the caller's matrix.
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = j; i <= n; ++i) tempn(i, j) = tempn(j, i) = f.S(i, j);
  fock_matrix(f, s, true, msg, temph);
  out.m = n;
  out.eig.assign(n, 0.0);
  out.vec.assign(n * n, 0.0);
  Vec eig(out.eig.data(), n);
  Mat vec(out.vec.data(), n, n);
  if (n == 1) {
    eig(1) = temph(1, 1) / tempn(1, 1);
    vec(1, 1) = 1.0;
    return;
  }
  std::vector<double> edec_(n), work_(n);
  int32_t ill = 1;
  foundation::ghqrvd(temph, tempn, n, Vec(edec_.data(), n), Vec(work_.data(), n), kSolverTolerance, ill);
  if (ill != 0) stop(msg.ill);
  reverse(n, CVec(edec_.data(), n), as_const(temph), eig, vec);
}

}  // namespace

void solve_fock(const FockParts& f, bool orthogonal, int s, const FockMessages& msg, int team, SpinOrbitals& out) {
  if (orthogonal)
    solve_orthogonal(f, s, msg, team, out);
  else
    solve_generalised(f, s, msg, out);
}

// Rounding absorbs the small error of the summed trace: 4.9999999 counts as 5, where a plain cast
// would give 4.
int64_t occupied_count(CMat S, CArr3 rho, int s) {
  const int64_t n = S.extent(1);
  double trace = 0.0;
  for (int64_t i = 1; i <= n; ++i)
    for (int64_t j = 1; j <= n; ++j) trace += rho(j, i, s) * S(i, j);
  return std::lround(trace);
}

}  // namespace scf::detail

namespace scf {

// Outputs must not share storage with the inputs: in place with n = 3, column 1 would take column
// 3, and column 3 would then read that copy back, losing the old column 1.
void reverse(int64_t n, CVec e, CMat C, Vec e_out, Mat C_out) {
  for (int64_t i = 1; i <= n; ++i) {
    e_out(i) = e(n + 1 - i);
    for (int64_t r = 1; r <= n; ++r) C_out(r, i) = C(r, n + 1 - i);
  }
}

}  // namespace scf
