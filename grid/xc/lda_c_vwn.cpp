// Vosko-Wilk-Nusair correlation of the uniform gas, in rydberg, x = sqrt(rs):
//   F(x) = A [ ln(x^2/X(x)) + (2b/Q) atan(Q/(2x+b))
//              - (b x0/X(x0)) ( ln((x-x0)^2/X(x)) + (2(b+2x0)/Q) atan(Q/(2x+b)) ) ],
//   X(t) = t^2 + b t + c,  Q = sqrt(4c - b^2).
// VWN5: fits to the Ceperley-Alder energies with the spin stiffness;
// VWN3: the random-phase-approximation fits joined by f(zeta).
// S. H. Vosko, L. Wilk, M. Nusair, Can. J. Phys. 58, 1200 (1980).
#include <cmath>

#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/lda_common.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace {

// The caller passes q_, which must equal sqrt(4c - b^2); the constructor does not check it, so a
// change to b or c needs a new q. For kVwn5P, 4c - b^2 = 51.7408 - 13.8938 = 37.8470, whose root
// is 6.15199.
struct VwnSet {
  double a, x0, b, c, q;
  // Derived constants: 2b/Q, 2(b+2x0)/Q, -b x0/X(x0), 4b, 4(2x0+b), Q^2.
  double c2bq, c2b2x0q, cbx0, c4b, c42x0b, q2;
  constexpr VwnSet(double a_, double x0_, double b_, double c_, double q_)
      : a(a_), x0(x0_), b(b_), c(c_), q(q_), c2bq(2.0 * b_ / q_), c2b2x0q(2.0 * (b_ + 2.0 * x0_) / q_),
        cbx0(-b_ * x0_ / (x0_ * x0_ + b_ * x0_ + c_)), c4b(4.0 * b_), c42x0b(4.0 * (2.0 * x0_ + b_)), q2(q_ * q_) {}
};

constexpr VwnSet kVwn5P{0.0621814, -0.10498, 3.72744, 12.9352, 6.15199081975908};
constexpr VwnSet kVwn5F{0.0310907, -0.325, 7.06042, 18.0578, 4.730926909560114};
constexpr VwnSet kVwn5Alpha{-0.033773728, -0.0047584, 1.13107, 13.0045, 7.123108917818118};
// Here 4c = 170.8792 and b^2 = 170.877184 nearly cancel, so a small change in b or c moves q
// strongly.
constexpr VwnSet kVwn3P{0.0621814, -0.409286, 13.072, 42.7198, 0.0448998886415768};
constexpr VwnSet kVwn3F{0.0310907, -0.743294, 20.1231, 101.578, 1.1716852777089715};

struct Fx {
  double f, df;
};

// Returns F and dF/dx. x must be positive and differ from x0, or a logarithm and a quotient
// diverge; the five tables have negative x0, so x - x0 stays above zero for them.
Fx vwn_form(const VwnSet& s, double x) {
  const double xx = x * x + s.b * x + s.c;
  const double tx = 2.0 * x + s.b;
  const double at = std::atan(s.q / tx);
  const double f = s.a * (std::log(x * x / xx) + s.c2bq * at +
                          s.cbx0 * (std::log((x - s.x0) * (x - s.x0) / xx) + s.c2b2x0q * at));
  // d/dx atan(Q/tx) = -2Q/(tx^2 + Q^2), so the Q in the prefactors cancels and leaves 4b and 4(2x0
  // + b) over den.
  const double den = tx * tx + s.q2;
  const double df = s.a * (2.0 / x - tx / xx - s.c4b / den + s.cbx0 * (2.0 / (x - s.x0) - tx / xx - s.c42x0b / den));
  return {f, df};
}

struct VwnEps {
  double eps, deps_dx, deps_dz;
};

VwnEps vwn5(const xc::LocalPoint& q, double x) {
  constexpr double fpp0 = 1.7099209341613653;  // f''(0) = 4/(9 (2^(1/3) - 1))
  const Fx p = vwn_form(kVwn5P, x);
  if (q.spin == xc::SpinCase::unpolarised) return {p.f, p.df, 0.0};  // h = dh = 0: the paramagnetic gas
  const Fx f = vwn_form(kVwn5F, x), al = vwn_form(kVwn5Alpha, x);
  // h = f(zeta)/f''(0), hence 1.125 = 1/(0.519842 * 1.709921). The full case needs literals
  // because local_point leaves zeta_sum43 and zeta_diff13 at zero there. A point with beta density
  // alone has zeta = -1 and takes the general branch.
  double h = 0.0, dh = 0.0;
  if (q.spin == xc::SpinCase::full) {
    h = 0.5848223622634647, dh = 1.8898815748423097;
  } else if (q.spin == xc::SpinCase::general) {
    h = 1.125 * q.zeta_sum43, dh = 1.5 * q.zeta_diff13;
  }
  const double z = q.zeta, z3 = z * z * z, z4 = z3 * z;
  // o is chosen so that the ferromagnetic energy comes out at zeta = 1: pp becomes f''(0)(f -
  // p)/al, h f''(0) is 1, and the sum reduces to p + (f - p) = f. Since o depends on x, deps_dx
  // carries an extra term from its derivative.
  const double o = fpp0 * (f.f - p.f) / al.f - 1.0;
  const double pp = 1.0 + o * z4;
  return {p.f + al.f * h * pp,
          p.df + h * al.df * pp + fpp0 * h * z4 * ((f.df - p.df) - (f.f - p.f) * al.df / al.f),
          al.f * (dh * pp + 4.0 * h * o * z3)};
}

VwnEps vwn3(const xc::LocalPoint& q, double x) {
  const Fx p = vwn_form(kVwn3P, x);
  if (q.spin == xc::SpinCase::unpolarised) return {p.f, p.df, 0.0};  // f(zeta) = f'(zeta) = 0
  const Fx f = vwn_form(kVwn3F, x);
  double fz = 0.0, dfz = 0.0;
  if (q.spin == xc::SpinCase::full) {
    fz = 1.0, dfz = 3.2315480679087147;
  } else if (q.spin == xc::SpinCase::general) {
    // 1.92366 is 1/0.519842, and the slope factor is 4/3 of it, 2.56488.
    fz = 1.9236610509315362 * q.zeta_sum43, dfz = 2.564881401242048 * q.zeta_diff13;
  }
  return {p.f + (f.f - p.f) * fz, p.df + (f.df - p.df) * fz, (f.f - p.f) * dfz};
}

// eps and its derivatives, shared by the energy and the potential.
template <VwnEps (*Model)(const xc::LocalPoint&, double)>
struct Vwn {
  xc::LocalPoint q;
  bool active;
  double x;
  VwnEps r;

  // Below the density guard x and r stay unset, so both methods must test active before reading
  // them.
  explicit Vwn(const xc::XcPoint& point) {
    active = xc::local_point(point, q);
    if (!active) return;
    x = std::sqrt(q.rs);
    r = Model(q, x);
  }

  double energy() const { return active ? r.eps * q.rho * xc::kXcRydberg : 0.0; }

  // r.deps_dx must be the slope in x = sqrt(rs), not in rs: vwn_potential multiplies it by -x/6,
  // which is rho d/drho because x varies as rho^(-1/6).
  void potential(double* v) const {
    if (active)
      xc::vwn_potential(r.eps, x, r.deps_dx, r.deps_dz, q.zeta, v);
    else
      xc::zero_terms(v);
  }
};

}  // namespace

const xc::PieceRoutines xc::kVwn5Piece = xc::routines_of<Vwn<vwn5>>();
const xc::PieceRoutines xc::kVwn3Piece = xc::routines_of<Vwn<vwn3>>();

void e_corr_vwn5(const double* rec, double* e) { *e = xc::kVwn5Piece.e(xc::read_point(rec)); }
void v_corr_vwn5(const double* rec, double* v) { xc::kVwn5Piece.v(xc::read_point(rec), v); }
void e_corr_vwn3(const double* rec, double* e) { *e = xc::kVwn3Piece.e(xc::read_point(rec)); }
void v_corr_vwn3(const double* rec, double* v) { xc::kVwn3Piece.v(xc::read_point(rec), v); }

// x is sqrt(rs), and 4c must exceed b^2 for a real, nonzero q. The arguments start with x0, a,
// whereas VwnSet takes a, x0.
double ecvwn(double x0, double a, double b, double c, double x) {
  const double q = std::sqrt(4.0 * c - b * b);
  return vwn_form(VwnSet(a, x0, b, c, q), x).f;
}

double ecdsh(double x0, double a, double b, double c, double x) {
  const double q = std::sqrt(4.0 * c - b * b);
  return vwn_form(VwnSet(a, x0, b, c, q), x).df;
}

}  // namespace grid

extern "C" {
void e_corr_vwn5(const double* rec, double* e) { grid::e_corr_vwn5(rec, e); }
void v_corr_vwn5(const double* rec, double* v) { grid::v_corr_vwn5(rec, v); }
void e_corr_vwn3(const double* rec, double* e) { grid::e_corr_vwn3(rec, e); }
void v_corr_vwn3(const double* rec, double* v) { grid::v_corr_vwn3(rec, v); }
// Arguments arrive by address and are all dereferenced, so none may be null.
double ecvwn(const double* x0, const double* a, const double* b, const double* c, const double* x) {
  return grid::ecvwn(*x0, *a, *b, *c, *x);
}
double ecdsh(const double* x0, const double* a, const double* b, const double* c, const double* x) {
  return grid::ecdsh(*x0, *a, *b, *c, *x);
}
}
