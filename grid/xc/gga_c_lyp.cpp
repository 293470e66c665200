// LYP correlation in the density-and-gradient form without Laplacian:
//   f = -4a rho_a rho_b/(rho D) - k w rho_a rho_b (rho_a^(8/3) + rho_b^(8/3))
//       + g_aa gamma_aa + g_bb gamma_bb + g_ab gamma_ab,
// with D = 1 + d rho^(-1/3), w = exp(-c rho^(-1/3)) rho^(-11/3)/D and the
// gradient coefficients g below.  Evaluated in atomic units.
// C. Lee, W. Yang, R. G. Parr, Phys. Rev. B 37, 785 (1988); B. Miehlich,
// A. Savin, H. Stoll, H. Preuss, Chem. Phys. Lett. 157, 200 (1989).
#include <cmath>

#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace {

struct LypParams {
  double a = 0.04918, b = 0.132, c = 0.2533, d = 0.349;
  double ab = 0.006491760000000001;  // a*b
  double a4 = 0.19672;               // 4a
  double d2 = 0.12180099999999998;   // d^2
  double k = 0.236705143194386;      // 2^(11/3) C_F a b, C_F = (3/10)(3 pi^2)^(2/3)
  double threshold = 1e-9;           // total density, bohr^-3
};
constexpr LypParams kLyp{};

// Quantities shared by the energy and the potential (atomic units); t = rho^(-1/3).
struct Lyp {
  bool active;
  double ra, rb, rho, gaa, gbb, gab;
  double t, dd, w, delta, u, ca, cb, h, ra83, rb83;
  double g_aa, g_bb, g_ab;

  explicit Lyp(const xc::XcPoint& p)
      : ra(p.ra * xc::kXcBohr3), rb(p.rb * xc::kXcBohr3), rho(ra + rb), gaa(p.gaa * xc::kXcBohr8),
        gbb(p.gbb * xc::kXcBohr8), gab(p.gab * xc::kXcBohr8) {
    active = rho >= kLyp.threshold;
    if (!active) return;
    t = 1.0 / (p.rho13 * xc::kXcBohr);  // cbrt of the density in bohr^-3
    const double t2 = t * t, t4 = t2 * t2;
    dd = 1.0 + kLyp.d * t;
    w = std::exp(-kLyp.c * t) * (t4 * t4 * t2 * t) / dd;
    delta = kLyp.c * t + kLyp.d * t / dd;
    u = ra * rb / 9.0;
    ca = 1.0 - 3.0 * delta - (delta - 11.0) * ra / rho;
    cb = 1.0 - 3.0 * delta - (delta - 11.0) * rb / rho;
    h = 47.0 - 7.0 * delta;
    const double a43 = ra * (p.ra13 * xc::kXcBohr), b43 = rb * (p.rb13 * xc::kXcBohr);
    ra83 = a43 * a43, rb83 = b43 * b43;
    g_aa = -kLyp.ab * w * (u * ca - rb * rb);
    g_bb = -kLyp.ab * w * (u * cb - ra * ra);
    g_ab = -kLyp.ab * w * (u * h - (4.0 / 3.0) * rho * rho);
  }

  double energy() const {
    if (!active) return 0.0;
    const double f = -kLyp.a4 * ra * rb / (rho * dd) - kLyp.k * w * ra * rb * (ra83 + rb83) + g_aa * gaa + g_bb * gbb +
                     g_ab * gab;
    return (f / xc::kXcBohr3) * xc::kXcHartree;
  }

  void potential(double* v) const {
    if (!active) {
      xc::zero_terms(v);
      return;
    }
    const double t2 = t * t, t4 = t2 * t2;
    const double dw = -(w / 3.0) * t4 * (11.0 / t - kLyp.c - kLyp.d / dd);
    const double ddelta = (1.0 / 3.0) * (kLyp.d2 * (t4 * t) / (dd * dd) - delta / rho);
    v[0] = xc::kXcHartree * drho(ra, rb, gaa, gbb, ca, cb, ra83, rb83, dw, ddelta);
    // Equal spins (a closed shell) have equal arguments: the same derivative.
    const bool same = ra == rb && gaa == gbb;
    v[1] = same ? v[0] : xc::kXcHartree * drho(rb, ra, gbb, gaa, cb, ca, rb83, ra83, dw, ddelta);
    v[2] = xc::kXcHartree * xc::kXcBohr5 * g_aa;
    v[3] = xc::kXcHartree * xc::kXcBohr5 * g_bb;
    v[4] = xc::kXcHartree * xc::kXcBohr5 * g_ab;
  }

  // d f/d rho_a; the beta derivative is this with the spins exchanged.
  double drho(double ra_, double rb_, double gaa_, double gbb_, double ca_, double cb_, double ra83_, double rb83_,
              double dw, double ddelta) const {
    const double dgaa = -kLyp.ab * (dw * (u * ca_ - rb_ * rb_) +
                                     w * ((rb_ / 9.0) * ca_ - u * ((3.0 + ra_ / rho) * ddelta + (delta - 11.0) * rb_ / (rho * rho))));
    const double dgbb = -kLyp.ab * (dw * (u * cb_ - ra_ * ra_) +
                                     w * ((rb_ / 9.0) * cb_ - u * ((3.0 + rb_ / rho) * ddelta - (delta - 11.0) * rb_ / (rho * rho)) -
                                          2.0 * ra_));
    const double dgab = -kLyp.ab * (dw * (u * h - (4.0 / 3.0) * rho * rho) +
                                     w * ((rb_ / 9.0) * h - 7.0 * u * ddelta - (8.0 / 3.0) * rho));
    const double t2 = t * t, t7 = t2 * t2 * t2 * t;
    return -(kLyp.a4 / dd) * (rb_ / rho - ra_ * rb_ / (rho * rho) + (kLyp.d / 3.0) * ra_ * rb_ * t7 / dd) -
           kLyp.k * (dw * ra_ * rb_ * (ra83_ + rb83_) + w * rb_ * ((11.0 / 3.0) * ra83_ + rb83_)) + gaa_ * dgaa +
           gbb_ * dgbb + gab * dgab;
  }
};

}  // namespace

const xc::PieceRoutines xc::kLypPiece = xc::routines_of<Lyp>();

void e_corr_lyp(const double* rec, double* e) { *e = xc::kLypPiece.e(xc::read_point(rec)); }
void v_corr_lyp(const double* rec, double* v) { xc::kLypPiece.v(xc::read_point(rec), v); }

}  // namespace grid

extern "C" {
void e_corr_lyp(const double* rec, double* e) { grid::e_corr_lyp(rec, e); }
void v_corr_lyp(const double* rec, double* v) { grid::v_corr_lyp(rec, v); }
}
