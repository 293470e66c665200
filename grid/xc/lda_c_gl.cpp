// Gunnarsson-Lundqvist correlation (rydberg).  The energy is the GL fit
//   eps_i = -c_i G(rs/r_i),  G(y) = (1+y^3) ln(1+1/y) + y/2 - y^2 - 1/3,
// joined by f(zeta); the potential is GL's separate fit of the spin-polarised
// exchange-correlation potential with the Slater exchange potential added
// back out, so it is not the derivative of the energy.
// O. Gunnarsson, B. I. Lundqvist, Phys. Rev. B 13, 4274 (1976).
#include <cmath>

#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/lda_common.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace {

struct GlParams {
  double cp = 0.0666, rp = 11.4, cf = 0.0406, rf = 15.9;  // energy fits
  double alpha = 1.6369638010457186;                       // pi (4/(9 pi))^(1/3)
  double b1 = 0.0545, b2 = 11.4;                           // B = 1 + b1 rs ln(1 + b2/rs)
  double d1 = 0.036, d2 = 1.36, d3 = 10.0;                 // delta = 1 - d1 rs + d2 rs/(1 + d3 rs)
  double pol = 0.297;
  double slater = 1.8610514726982004;                      // 2 x the Slater coefficient
};
constexpr GlParams kGl{};

double g_of(double y) { return (1.0 + y * y * y) * std::log(1.0 + 1.0 / y) + y / 2.0 - y * y - 1.0 / 3.0; }

// The energy and the potential share only the point's radius and polarisation.
struct Gl {
  xc::XcPoint p;
  xc::LocalPoint q;
  bool active;

  explicit Gl(const xc::XcPoint& point) : p(point) { active = xc::local_point(p, q); }

  double energy() const {
    if (!active) return 0.0;
    const double ep = -kGl.cp * g_of(q.rs / kGl.rp);
    if (q.spin == xc::SpinCase::unpolarised) return ep * q.rho * xc::kXcRydberg;  // f(zeta) = 0
    const double ef = -kGl.cf * g_of(q.rs / kGl.rf);
    const double f = q.spin == xc::SpinCase::full ? 1.0 : q.zeta_sum43 / 0.5198420997897464;
    return ((1.0 - f) * ep + f * ef) * q.rho * xc::kXcRydberg;
  }

  void potential(double* v) const {
    if (!active) {
      xc::zero_terms(v);
      return;
    }
    const double rs = q.rs;
    const double mu = -2.0 / (kGl.alpha * rs);
    const double b = 1.0 + kGl.b1 * rs * std::log(1.0 + kGl.b2 / rs);
    double va = mu * b, vb = mu * b;
    if (q.ra_au != q.rb_au) {
      const double delta = 1.0 - kGl.d1 * rs + kGl.d2 * rs / (1.0 + kGl.d3 * rs);
      const double zeta = (q.ra_au - q.rb_au) / q.rho_au;
      va = mu * (b + delta * zeta / (3.0 * (1.0 + kGl.pol * zeta)));
      vb = mu * (b - delta * zeta / (3.0 * (1.0 - kGl.pol * zeta)));
    }
    // cbrt(rho_s in bohr^-3) = rho_s^(1/3) (1/A) * bohr.
    v[0] = xc::kXcRydberg * va + xc::kXcHartree * (2.0 / 3.0) * kGl.slater * (p.ra13 * xc::kXcBohr);
    v[1] = xc::kXcRydberg * vb + xc::kXcHartree * (2.0 / 3.0) * kGl.slater * (p.rb13 * xc::kXcBohr);
    v[2] = v[3] = v[4] = 0.0;
  }
};

}  // namespace

const xc::PieceRoutines xc::kGlPiece = xc::routines_of<Gl>();

void e_corr_gl(const double* rec, double* e) { *e = xc::kGlPiece.e(xc::read_point(rec)); }
void v_corr_gl(const double* rec, double* v) { xc::kGlPiece.v(xc::read_point(rec), v); }

}  // namespace grid

extern "C" {
void e_corr_gl(const double* rec, double* e) { grid::e_corr_gl(rec, e); }
void v_corr_gl(const double* rec, double* v) { grid::v_corr_gl(rec, v); }
}
