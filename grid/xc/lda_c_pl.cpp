// Perdew-Zunger correlation of the uniform gas (hartree): the Ceperley-Alder
// energies as a Pade form in sqrt(rs) for rs >= 1 and the high-density
// expansion A ln rs + B + C rs ln rs + D rs below, for the paramagnetic and
// ferromagnetic gas, joined by f(zeta).
// J. P. Perdew, A. Zunger, Phys. Rev. B 23, 5048 (1981).
#include <cmath>

#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/lda_common.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace {

struct PlSet {
  double gamma, beta1, beta2, a, b, c, d;
  double beta1_76, beta2_43, a_3, c_23, dc_3;  // (7/6)b1, (4/3)b2, A/3, (2/3)C, (2D-C)/3
};

constexpr PlSet kPlP{-0.1423, 1.0529, 0.3334, 0.0311, -0.048, 0.002, -0.0116,
                     1.2283833333333334, 0.4445333333333333, 0.010366666666666666, 0.0013333333333333333, -0.0084};
constexpr PlSet kPlF{-0.0843, 1.3981, 0.2611, 0.01555, -0.0269, 0.0007, -0.0048,
                     1.6311166666666665, 0.3481333333333333, 0.005183333333333333, 0.00046666666666666666,
                     -0.0034333333333333325};

struct EpsV {
  double eps, v;
};

EpsV pl_gas(const PlSet& s, double rs) {
  if (rs >= 1.0) {
    const double sq = std::sqrt(rs);
    const double den = 1.0 + s.beta1 * sq + s.beta2 * rs;
    const double eps = s.gamma / den;
    return {eps, eps * (1.0 + s.beta1_76 * sq + s.beta2_43 * rs) / den};
  }
  const double l = std::log(rs);
  return {s.a * l + s.b + s.c * rs * l + s.d * rs, s.a * l + (s.b - s.a_3) + s.c_23 * rs * l + s.dc_3 * rs};
}

struct Interp {
  double f, df;
};

Interp pl_interpolation(const xc::LocalPoint& q) {
  if (q.spin == xc::SpinCase::unpolarised) return {0.0, 0.0};
  if (q.spin == xc::SpinCase::full) return {1.0, 3.2315480679087147};
  return {q.zeta_sum43 / 0.5198420997897464, 2.564881401242048 * q.zeta_diff13};
}

// Both gases and the interpolation, shared by the energy and the potential.
struct Pl {
  xc::LocalPoint q;
  bool active;
  EpsV p, f;
  Interp z;

  explicit Pl(const xc::XcPoint& point) {
    active = xc::local_point(point, q);
    if (!active) return;
    // Unpolarised, the ferromagnetic gas enters with weight f(zeta) = f'(zeta) = 0.
    p = pl_gas(kPlP, q.rs);
    f = q.spin == xc::SpinCase::unpolarised ? p : pl_gas(kPlF, q.rs);
    z = pl_interpolation(q);
  }

  double energy() const { return active ? ((1.0 - z.f) * p.eps + z.f * f.eps) * q.rho * xc::kXcHartree : 0.0; }

  void potential(double* v) const {
    if (!active) {
      xc::zero_terms(v);
      return;
    }
    const double mix = (1.0 - z.f) * p.v + z.f * f.v;
    v[0] = xc::kXcHartree * (mix + (1.0 - q.zeta) * (f.eps - p.eps) * z.df);
    v[1] = xc::kXcHartree * (mix - (1.0 + q.zeta) * (f.eps - p.eps) * z.df);
    v[2] = v[3] = v[4] = 0.0;
  }
};

}  // namespace

const xc::PieceRoutines xc::kPlPiece = xc::routines_of<Pl>();

void e_corr_pl(const double* rec, double* e) { *e = xc::kPlPiece.e(xc::read_point(rec)); }
void v_corr_pl(const double* rec, double* v) { xc::kPlPiece.v(xc::read_point(rec), v); }

}  // namespace grid

extern "C" {
void e_corr_pl(const double* rec, double* e) { grid::e_corr_pl(rec, e); }
void v_corr_pl(const double* rec, double* v) { grid::v_corr_pl(rec, v); }
}
