// Normal modes: H'(p,q) = hess(r,c) / sqrt(m(r) m(c)) over the coordinates of
// the real atoms, diagonalised and turned into ascending order; the projected
// analysis first removes the translations and rotations from H'.
#include "vibration/normal_modes.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"
#include "scf/fock_solve.hpp"
#include "vibration/modes_entry.hpp"
#include "vibration/mom_inertia.hpp"

namespace vibration {
namespace {

using foundation::CMat;
using foundation::CVec;
using foundation::Mat;
using foundation::Vec;

// Makes the element of largest magnitude of column j non-negative; of equal
// magnitudes the first one decides.
void fix_sign(Mat v, int64_t j) {
  const int64_t rows = v.extent(1);
  int64_t top = 1;
  for (int64_t i = 2; i <= rows; ++i)
    if (std::fabs(v(i, j)) > std::fabs(v(top, j))) top = i;
  if (v(top, j) < 0.0)
    for (int64_t i = 1; i <= rows; ++i) v(i, j) = -v(i, j);
}

// The mass-weighted Hessian over the coordinates of the real atoms (n x n,
// n = 3 Nreal), with the real atoms' indices (1-based) alongside.
struct Weighted {
  std::vector<int64_t> atoms;
  std::vector<double> h;
  int64_t n = 0;
};

Weighted weighted_hessian(foundation::CIVec Zatom, CVec matom, CMat hess) {
  Weighted w;
  for (int64_t a = 1; a <= Zatom.extent(1); ++a)
    if (Zatom(a) != 0) w.atoms.push_back(a);
  const int64_t n = 3 * static_cast<int64_t>(w.atoms.size());
  w.n = n;
  w.h.resize(static_cast<size_t>(n * n));
  const Mat h(w.h.data(), n, n);
  auto coordinate = [&w](int64_t p) { return 3 * (w.atoms[(p - 1) / 3] - 1) + (p - 1) % 3 + 1; };
  for (int64_t q = 1; q <= n; ++q) {
    const int64_t c = coordinate(q);
    for (int64_t p = 1; p <= n; ++p) {
      const int64_t r = coordinate(p);
      h(p, q) = hess(r, c) / std::sqrt(matom((r + 2) / 3) * matom((c + 2) / 3));
      if (std::isnan(h(p, q))) foundation::stop_with(" NaN is detected in vibration.", p, q, h(p, q));
    }
  }
  return w;
}

// Eigenvalues of the symmetric a (n x n, n >= 2; overwritten) in ascending
// order with their unit eigenvectors in the columns of vec.
void ascending_eigen(int64_t n, std::vector<double>& a, std::vector<double>& eig, std::vector<double>& vec) {
  std::vector<double> w(static_cast<size_t>(n)), work(static_cast<size_t>(n));
  // The solver's status only flags invalid arguments, which n >= 2 excludes.
  int32_t ill = 1;
  foundation::hoqrvd(Mat(a.data(), n, n), n, Vec(w.data(), n), Vec(work.data(), n), 1.0e-30, ill);
  eig.assign(static_cast<size_t>(n), 0.0);
  vec.assign(static_cast<size_t>(n * n), 0.0);
  scf::reverse(n, CVec(w.data(), n), CMat(a.data(), n, n), Vec(eig.data(), n), Mat(vec.data(), n, n));
}

// Zeroes vibeig (3N) and vibvec (3N,3N).
void clear(Vec vibeig, Mat vibvec) {
  for (int64_t j = 1; j <= vibeig.extent(1); ++j) {
    vibeig(j) = 0.0;
    for (int64_t i = 1; i <= vibvec.extent(1); ++i) vibvec(i, j) = 0.0;
  }
}

// Orthonormal mass-weighted external motions of the real atoms (columns of
// an n x k matrix): the translations along x, y, z, then the rotations about
// the principal axes through the centre of mass, largest moment first (the
// two largest for a linear molecule, none for a single atom).  Rotation
// about axis u moves atom a by u x (r_a - com); its mass-weighted norm is
// sqrt(I_u), and the principal rotations are orthogonal to each other and to
// the translations.  The principal moments come along, largest first.
struct External {
  std::vector<double> e;
  int64_t k = 0;
  double pmoment[3] = {0.0, 0.0, 0.0};
};

External external_motions(const std::vector<int64_t>& atoms, CVec matom, CMat xyz, int32_t linear) {
  const int64_t nreal = static_cast<int64_t>(atoms.size()), n = 3 * nreal;
  std::vector<double> m(static_cast<size_t>(nreal)), x(static_cast<size_t>(n));
  double mass = 0.0, com[3] = {0.0, 0.0, 0.0};
  for (int64_t a = 0; a < nreal; ++a) {
    m[a] = matom(atoms[a]);
    mass += m[a];
    for (int c = 0; c < 3; ++c) {
      x[3 * a + c] = xyz(c + 1, atoms[a]);
      com[c] += m[a] * x[3 * a + c];
    }
  }
  const int64_t nrot = nreal == 1 ? 0 : linear == 1 ? 2 : 3;
  External out;
  out.k = 3 + nrot;
  out.e.assign(static_cast<size_t>(n * out.k), 0.0);
  const Mat e(out.e.data(), n, out.k);
  for (int64_t a = 0; a < nreal; ++a)
    for (int c = 1; c <= 3; ++c) e(3 * a + c, c) = std::sqrt(m[a] / mass);
  if (nrot == 0) return out;
  double inertia[9], paxis[9];
  mom_inertia(CMat(x.data(), 3, nreal), CVec(m.data(), nreal), Mat(inertia, 3, 3), Vec(out.pmoment, 3),
              Mat(paxis, 3, 3));
  for (int64_t j = 1; j <= nrot; ++j) {
    const double* u = paxis + 3 * (j - 1);
    const double scale = 1.0 / std::sqrt(out.pmoment[j - 1]);
    for (int64_t a = 0; a < nreal; ++a) {
      double r[3];
      for (int c = 0; c < 3; ++c) r[c] = x[3 * a + c] - com[c] / mass;
      const double s = std::sqrt(m[a]) * scale;
      e(3 * a + 1, 3 + j) = s * (u[1] * r[2] - u[2] * r[1]);
      e(3 * a + 2, 3 + j) = s * (u[2] * r[0] - u[0] * r[2]);
      e(3 * a + 3, 3 + j) = s * (u[0] * r[1] - u[1] * r[0]);
    }
  }
  return out;
}

// A bend of a linear molecule held slightly bent, away from its stationary
// point, turns into the rotation about the nearly linear axis: with the
// energy invariant under rotation, that rotation's curvature is the gradient
// along the bend over the tiny moment, which is the bend's own curvature
// however small the bend.  So when the smallest moment is below
// kNearLinearRatio of the largest (bent molecules with a hydrogen near the
// heavy-atom axis start at about 4e-3) and the rotation about its axis has
// the curvature of a wave number of kBendWaveNumber or more, far above what
// rounding, integration grids or the optimiser's force tolerance leave in a
// rotation, that direction is a vibration: it stays among the modes and the
// molecule is analysed as linear.
constexpr double kNearLinearRatio = 1e-3;
constexpr double kBendWaveNumber = 100.0;  // 1/cm

bool rotation_is_a_bend(const External& x, CMat h) {
  if (x.k != 6 || !(x.pmoment[2] <= kNearLinearRatio * x.pmoment[0])) return false;
  const int64_t n = h.extent(1);
  const CMat e(x.e.data(), n, x.k);
  double curvature = 0.0;
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p) curvature += e(p, 6) * h(p, q) * e(q, 6);
  const double bend = 2.0 * std::numbers::pi * kBendWaveNumber * 1e-8;  // (omega/c) in 1/angstrom
  return curvature >= bend * bend;
}

}  // namespace

void vibration(foundation::CIVec Zatom, CVec matom, CMat hess, Vec vibeig, Mat vibvec) {
  Weighted w = weighted_hessian(Zatom, matom, hess);
  clear(vibeig, vibvec);
  const int64_t n = w.n;
  if (n == 0) return;
  std::vector<double> eig, vec;
  ascending_eigen(n, w.h, eig, vec);
  const CMat v(vec.data(), n, n);
  for (int64_t j = 1; j <= n; ++j) {
    vibeig(j) = eig[j - 1];
    for (int64_t i = 1; i <= n; ++i) vibvec(i, j) = v(i, j);
  }
  for (int64_t j = 1; j <= vibvec.extent(2); ++j) fix_sign(vibvec, j);
}

// With E the external motions and P = 1 - E E^T, the internal modes are the
// eigenvectors of P H' P outside span(E).  Adding c E E^T with c = 2 |H'|_F,
// beyond every eigenvalue of P H' P, keeps the external eigenvalue apart, so
// the solver cannot mix an external motion into an internal mode of (near)
// zero frequency; the modes are then told apart by their overlap with E.
// The external modes themselves are the eigenvectors of E^T H' E, so their
// eigenvalues show how far the unprojected Hessian is from invariance.
int32_t normal_modes(foundation::CIVec Zatom, CVec matom, CMat xyz, int32_t linear, CMat hess, Vec vibeig,
                     Mat vibvec) {
  Weighted w = weighted_hessian(Zatom, matom, hess);
  clear(vibeig, vibvec);
  const int64_t n = w.n;
  if (n == 0) return linear;
  const CMat h(w.h.data(), n, n);
  External x = external_motions(w.atoms, matom, xyz, linear);
  // The rotations come largest moment first: dropping the last column keeps
  // the two about the larger moments.
  if (rotation_is_a_bend(x, h)) {
    linear = 1;
    x.k = 5;
  }
  const int64_t k = x.k;
  const CMat e(x.e.data(), n, k);

  std::vector<double> gv(static_cast<size_t>(n * k), 0.0), av(static_cast<size_t>(k * k), 0.0),
      fv(static_cast<size_t>(n * k), 0.0);
  const Mat g(gv.data(), n, k), a(av.data(), k, k), f(fv.data(), n, k);  // G = H'E, A = E^T G, F = E A
  double frob = 0.0;
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p) frob += h(p, q) * h(p, q);
  const double c = frob > 0.0 ? 2.0 * std::sqrt(frob) : 1.0;
  for (int64_t j = 1; j <= k; ++j)
    for (int64_t q = 1; q <= n; ++q)
      for (int64_t p = 1; p <= n; ++p) g(p, j) += h(p, q) * e(q, j);
  for (int64_t j = 1; j <= k; ++j)
    for (int64_t i = 1; i <= k; ++i)
      for (int64_t p = 1; p <= n; ++p) a(i, j) += e(p, i) * g(p, j);
  for (int64_t j = 1; j <= k; ++j)
    for (int64_t i = 1; i < j; ++i) a(i, j) = a(j, i) = 0.5 * (a(i, j) + a(j, i));
  for (int64_t j = 1; j <= k; ++j)
    for (int64_t i = 1; i <= k; ++i)
      for (int64_t p = 1; p <= n; ++p) f(p, j) += e(p, i) * a(i, j);

  std::vector<double> pv(static_cast<size_t>(n * n));
  const Mat hp(pv.data(), n, n);
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p) {
      double s = 0.5 * (h(p, q) + h(q, p));
      for (int64_t j = 1; j <= k; ++j)
        s += -e(p, j) * g(q, j) - g(p, j) * e(q, j) + f(p, j) * e(q, j) + c * e(p, j) * e(q, j);
      hp(p, q) = s;
    }
  std::vector<double> eig, vec;
  ascending_eigen(n, pv, eig, vec);
  const CMat v(vec.data(), n, n);

  // External modes first, ascending.
  std::vector<double> aeig, avec;
  ascending_eigen(k, av, aeig, avec);
  const CMat u(avec.data(), k, k);
  for (int64_t j = 1; j <= k; ++j) {
    vibeig(j) = aeig[j - 1];
    for (int64_t p = 1; p <= n; ++p) {
      double s = 0.0;
      for (int64_t i = 1; i <= k; ++i) s += e(p, i) * u(i, j);
      vibvec(p, j) = s;
    }
  }
  // Then the eigenvectors of the projected matrix that lie outside span(E).
  int64_t col = k;
  for (int64_t j = 1; j <= n && col < n; ++j) {
    double overlap = 0.0;
    for (int64_t i = 1; i <= k; ++i) {
      double s = 0.0;
      for (int64_t p = 1; p <= n; ++p) s += e(p, i) * v(p, j);
      overlap += s * s;
    }
    if (overlap > 0.5) continue;
    ++col;
    vibeig(col) = eig[j - 1];
    for (int64_t p = 1; p <= n; ++p) vibvec(p, col) = v(p, j);
  }
  for (int64_t j = 1; j <= vibvec.extent(2); ++j) fix_sign(vibvec, j);
  return linear;
}

}  // namespace vibration

namespace vibration_entry {

void normal_modes(int32_t natom, const int32_t* Zatom, const double* matom, const double* hess, double* vibeig,
                  double* vibvec) {
  const int64_t n3 = 3 * int64_t{natom};
  vibration::vibration(foundation::CIVec(Zatom, natom), foundation::CVec(matom, natom), foundation::CMat(hess, n3, n3),
                       foundation::Vec(vibeig, n3), foundation::Mat(vibvec, n3, n3));
}

}  // namespace vibration_entry
