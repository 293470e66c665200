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

// Quantities shared by the energy and the potential (atomic units); index 0
// is alpha, 1 beta; t = rho^(-1/3).
struct Lyp {
  bool active;
  double r[2], gamma[2], gab, rho;  // densities, gamma_ss, gamma_ab, total
  double t, dd, w, delta, u, h;
  double c[2], r83[2];   // c_a = 1 - 3 delta - (delta - 11) rho_a/rho; rho_s^(8/3)
  double g[2], g_ab;     // the gradient coefficients g_aa, g_bb and g_ab

  explicit Lyp(const xc::XcPoint& p)
      : r{p.ra * xc::kXcBohr3, p.rb * xc::kXcBohr3}, gamma{p.gaa * xc::kXcBohr8, p.gbb * xc::kXcBohr8},
        gab(p.gab * xc::kXcBohr8), rho(r[0] + r[1]) {
    active = rho >= kLyp.threshold;
    if (!active) return;
    t = 1.0 / (p.rho13 * xc::kXcBohr);  // cbrt of the density in bohr^-3
    const double t2 = t * t, t4 = t2 * t2;
    dd = 1.0 + kLyp.d * t;
    w = std::exp(-kLyp.c * t) * (t4 * t4 * t2 * t) / dd;
    delta = kLyp.c * t + kLyp.d * t / dd;
    u = r[0] * r[1] / 9.0;
    h = 47.0 - 7.0 * delta;
    const double root[2] = {p.ra13 * xc::kXcBohr, p.rb13 * xc::kXcBohr};
    for (int s = 0; s < 2; ++s) {
      c[s] = 1.0 - 3.0 * delta - (delta - 11.0) * r[s] / rho;
      const double r43 = r[s] * root[s];
      r83[s] = r43 * r43;
    }
    for (int s = 0; s < 2; ++s) g[s] = -kLyp.ab * w * (u * c[s] - r[1 - s] * r[1 - s]);
    g_ab = -kLyp.ab * w * (u * h - (4.0 / 3.0) * rho * rho);
  }

  double energy() const {
    if (!active) return 0.0;
    const double f = -kLyp.a4 * r[0] * r[1] / (rho * dd) - kLyp.k * w * r[0] * r[1] * (r83[0] + r83[1]) +
                     g[0] * gamma[0] + g[1] * gamma[1] + g_ab * gab;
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
    v[0] = xc::kXcHartree * drho(0, dw, ddelta);
    // Equal spins (a closed shell) have equal arguments: the same derivative.
    const bool same = r[0] == r[1] && gamma[0] == gamma[1];
    v[1] = same ? v[0] : xc::kXcHartree * drho(1, dw, ddelta);
    v[2] = xc::kXcHartree * xc::kXcBohr5 * g[0];
    v[3] = xc::kXcHartree * xc::kXcBohr5 * g[1];
    v[4] = xc::kXcHartree * xc::kXcBohr5 * g_ab;
  }

  // d f/d rho_s, written for s = alpha (a) with b the other spin.
  double drho(int s, double dw, double ddelta) const {
    const int o = 1 - s;
    const double ra = r[s], rb = r[o], ca = c[s], cb = c[o];
    const double dgaa = -kLyp.ab * (dw * (u * ca - rb * rb) +
                                    w * ((rb / 9.0) * ca -
                                         u * ((3.0 + ra / rho) * ddelta + (delta - 11.0) * rb / (rho * rho))));
    const double dgbb = -kLyp.ab * (dw * (u * cb - ra * ra) +
                                    w * ((rb / 9.0) * cb -
                                         u * ((3.0 + rb / rho) * ddelta - (delta - 11.0) * rb / (rho * rho)) -
                                         2.0 * ra));
    const double dgab = -kLyp.ab * (dw * (u * h - (4.0 / 3.0) * rho * rho) +
                                    w * ((rb / 9.0) * h - 7.0 * u * ddelta - (8.0 / 3.0) * rho));
    const double t2 = t * t, t7 = t2 * t2 * t2 * t;
    return -(kLyp.a4 / dd) * (rb / rho - ra * rb / (rho * rho) + (kLyp.d / 3.0) * ra * rb * t7 / dd) -
           kLyp.k * (dw * ra * rb * (r83[s] + r83[o]) + w * rb * ((11.0 / 3.0) * r83[s] + r83[o])) +
           gamma[s] * dgaa + gamma[o] * dgbb + gab * dgab;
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
