#include "library/salc_update.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "scf/fock_solve.hpp"
#include "scf/views.hpp"

namespace library {

using foundation::CVec;
using foundation::stop;
using foundation::stop_with;
using foundation::Vec;
using scf::as_const;

namespace {

// Functions of one atom that are odd under z -> -z, by the dimer's n.
struct SignList {
  int64_t n;
  int count;
  std::array<int64_t, 5> odd;
};

constexpr std::array<SignList, 7> kSignLists{{
    {10, 1, {4}},                  // STO-3G
    {18, 2, {4, 8}},               // 6-31G
    {26, 3, {4, 8, 12}},           // 6-31+G
    {28, 4, {4, 8, 11, 13}},       // 6-31G*
    {30, 4, {4, 8, 11, 13}},       // 6-31G* with six d functions
    {36, 5, {4, 8, 11, 13, 17}},   // 6-31+G*
    {38, 5, {4, 8, 11, 13, 18}},   // 6-31+G* with six d functions
}};

constexpr double kSolverTolerance = 1.0e-30;
constexpr double kNegligibleOverlap = 1.0e-15;
// Largest coupling between the symmetry blocks that counts as rounding noise.
constexpr double kCouplingTolerance = 1.0e-6;

// The matrices of one spin's solve; each spin thread holds its own.
struct Scratch {
  int64_t n;
  std::vector<double> tempn_, temph_, tempm_, salch_, salcn_, vecr_, vec_, edec_, work_, eig_;
  Mat tempn, temph, tempm, salch, salcn, vecr, vec;
  Vec edec, work, eig;

  explicit Scratch(int64_t n_)
      : n(n_), tempn_(n * n), temph_(n * n), tempm_(n * n), salch_(n * n), salcn_(n * n), vecr_(n * n),
        vec_(n * n), edec_(n), work_(n), eig_(n), tempn(tempn_.data(), n, n), temph(temph_.data(), n, n),
        tempm(tempm_.data(), n, n), salch(salch_.data(), n, n), salcn(salcn_.data(), n, n),
        vecr(vecr_.data(), n, n), vec(vec_.data(), n, n), edec(edec_.data(), n), work(work_.data(), n),
        eig(eig_.data(), n) {}
};

// Threads of an n x n product of `fraction` n^3 multiply-adds: the `team`
// the caller grants when the work repays more than one thread, else one.
int product_team(int team, int64_t n, double fraction) {
  return std::min(team, foundation::region_team(fraction * static_cast<double>(n) * static_cast<double>(n * n)));
}

// out = A U^T, result columns split statically.
void times_transpose(int team, CMat A, CMat U, Mat out) {
  const int64_t n = A.extent(1);
#pragma omp parallel for schedule(static) num_threads(product_team(team, n, 1.0))
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      double sum = 0.0;
      for (int64_t k = 1; k <= n; ++k) sum += A(i, k) * U(j, k);
      out(i, j) = sum;
    }
}

// out = U B, symmetric by construction: rows i >= j of each column, mirrored.
void symmetric_product(int team, CMat U, CMat B, Mat out) {
  const int64_t n = U.extent(1);
#pragma omp parallel for schedule(dynamic, 1) num_threads(product_team(team, n, 0.5))
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = j; i <= n; ++i) {
      double sum = 0.0;
      for (int64_t k = 1; k <= n; ++k) sum += U(i, k) * B(k, j);
      out(i, j) = sum;
      out(j, i) = sum;
    }
}

// out = U^T B, result columns split statically.
void transpose_times(int team, CMat U, CMat B, Mat out) {
  const int64_t n = U.extent(1);
#pragma omp parallel for schedule(static) num_threads(product_team(team, n, 1.0))
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      double sum = 0.0;
      for (int64_t k = 1; k <= n; ++k) sum += U(k, i) * B(k, j);
      out(i, j) = sum;
    }
}

// Cuts the coupling between the blocks and the negligible elements inside
// them.  Real coupling (a geometry off the z axis, a heteronuclear pair)
// would be cut silently into a wrong energy, so it stops the run.
void cut_blocks(Scratch& w) {
  const int64_t n = w.n, m = n / 2;
  double coupling = 0.0;
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      if ((i > m) != (j > m)) {
        coupling = std::fmax(coupling, std::fabs(w.salcn(i, j)));
        w.salch(i, j) = 0.0;
        w.salcn(i, j) = 0.0;
      } else if (std::fabs(w.salcn(i, j)) < kNegligibleOverlap) {
        w.salch(i, j) = 0.0;
        w.salcn(i, j) = 0.0;
      }
    }
  if (coupling > kCouplingTolerance) stop_with("Coupled symmetry blocks in updaterho_GHQR.", n, coupling);
}

// Steps of one spin s: Fock and overlap to the SALC basis, solve, back,
// occupy, damp.  `team` threads share the products.
void update_spin(CMat U, const scf::FockParts& f, const scf::DensityOut& d, int s, int team) {
  const int64_t n = f.S.extent(1);
  Scratch w(n);
  const int64_t nocc = scf::detail::occupied_count(f.S, as_const(d.rho), s);
  if (nocc > n) stop_with("Basis set is not large enough.", n, nocc);
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = j; i <= n; ++i) {
      w.tempn(i, j) = w.tempn(j, i) = f.S(i, j);
      const double h = (f.T(i, j) + f.Vne(i, j)) + f.gamma(i, j, s);
      w.temph(i, j) = w.temph(j, i) = h;
      if (!std::isfinite(h + f.S(i, j))) stop_with("NaN is detected in updaterho_GHQR.", i, j, h, f.S(i, j));
    }
  times_transpose(team, as_const(w.temph), U, w.tempm);
  symmetric_product(team, U, as_const(w.tempm), w.salch);
  times_transpose(team, as_const(w.tempn), U, w.tempm);
  symmetric_product(team, U, as_const(w.tempm), w.salcn);
  cut_blocks(w);
  int32_t ill = 1;
  foundation::ghqrvd(w.salch, w.salcn, n, w.edec, w.work, kSolverTolerance, ill);
  if (ill != 0) stop("GHQRVD failed in updaterho_GHQR.");
  scf::reverse(n, as_const(w.edec), as_const(w.salch), w.eig, w.vecr);
  transpose_times(team, U, as_const(w.vecr), w.vec);
  const double r = d.ratio;
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      double p = 0.0, q = 0.0;
      for (int64_t o = 1; o <= nocc; ++o) {
        const double cc = w.vec(i, o) * w.vec(j, o);
        p += cc;
        q += w.eig(o) * cc;
      }
      d.rho(i, j, s) = (1.0 - r) * d.rho(i, j, s) + r * p;
      d.qmt(i, j, s) = (1.0 - r) * d.qmt(i, j, s) + r * q;
    }
}

}  // namespace

void makesalc(int64_t n, Mat salc) {
  if (n >= 1) std::fill_n(salc.data(), n * n, 0.0);
  for (const SignList& list : kSignLists) {
    if (list.n != n) continue;
    const int64_t m = n / 2;
    for (int64_t i = 1; i <= m; ++i) {
      double sign = 1.0;
      for (int k = 0; k < list.count; ++k)
        if (list.odd[k] == i) sign = -1.0;
      salc(i, i) = kSalcCoefficient;
      salc(i, i + m) = sign * kSalcCoefficient;
      salc(i + m, i) = kSalcCoefficient;
      salc(i + m, i + m) = -sign * kSalcCoefficient;
    }
    return;
  }
  std::printf("Should not come here in makeSALC.\n");
  std::fflush(stdout);
}

void updaterho_salc_ghqr(SpinMode mode, CMat salc, const scf::FockParts& f, const scf::DensityOut& d) {
  const int64_t n = f.S.extent(1);
  d.rmsd = 0.0;
  for (int64_t i = 0; i < 2 * n * n; ++i) d.rhoold.data()[i] = d.rho.data()[i];
  if (n == 1) return;
  if (mode == SpinMode::restricted) {
    update_spin(salc, f, d, 1, foundation::team(foundation::kTeam));
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i) {
        d.rho(i, j, 2) = d.rho(i, j, 1);
        d.qmt(i, j, 2) = d.qmt(i, j, 1);
      }
  } else {
    foundation::for_both_spins(8.0 * static_cast<double>(n) * n * n,
                               [&](int s, int team) { update_spin(salc, f, d, s, team); });
  }
  double sum = 0.0;
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      const double diff = (d.rho(i, j, 1) + d.rho(i, j, 2)) - (d.rhoold(i, j, 1) + d.rhoold(i, j, 2));
      sum += diff * diff;
    }
  d.rmsd = std::sqrt(sum / static_cast<double>(n * n));
}

void updaterho_salc(SpinMode mode, CMat salc, const scf::FockParts& f, const scf::DensityOut& d) {
  const int64_t n = f.S.extent(1);
  // The SALC path has no reduced-basis variant.
  if (f.north != n) stop_with("Invalid orthogonalization.", f.north, f.X.data()[0]);
  updaterho_salc_ghqr(mode, salc, f, d);
}

scf::DensityStep salc_step(SpinMode mode, CMat salc) {
  return [mode, salc](const scf::FockParts& f, const scf::DensityOut& d) { updaterho_salc(mode, salc, f, d); };
}

}  // namespace library
