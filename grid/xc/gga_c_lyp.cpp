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
#include "grid/xc/xc_point.hpp"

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

// Quantities shared by the energy and the potential (atomic units).
struct LypCore {
  double ra, rb, rho, gaa, gbb, gab;
  double t, dd, w, delta, u, ca, cb, h;
  double g_aa, g_bb, g_ab;
};

bool lyp_core(const double* rec, LypCore& q) {
  const xc::XcPoint p = xc::read_point(rec);
  q.ra = p.ra * xc::kXcBohr3, q.rb = p.rb * xc::kXcBohr3;
  q.gaa = p.gaa * xc::kXcBohr8, q.gbb = p.gbb * xc::kXcBohr8, q.gab = p.gab * xc::kXcBohr8;
  q.rho = q.ra + q.rb;
  if (q.rho < kLyp.threshold) return false;
  q.t = std::pow(q.rho, -1.0 / 3.0);
  q.dd = 1.0 + kLyp.d * q.t;
  q.w = std::exp(-kLyp.c * q.t) * std::pow(q.rho, -11.0 / 3.0) / q.dd;
  q.delta = kLyp.c * q.t + kLyp.d * q.t / q.dd;
  q.u = q.ra * q.rb / 9.0;
  q.ca = 1.0 - 3.0 * q.delta - (q.delta - 11.0) * q.ra / q.rho;
  q.cb = 1.0 - 3.0 * q.delta - (q.delta - 11.0) * q.rb / q.rho;
  q.h = 47.0 - 7.0 * q.delta;
  q.g_aa = -kLyp.ab * q.w * (q.u * q.ca - q.rb * q.rb);
  q.g_bb = -kLyp.ab * q.w * (q.u * q.cb - q.ra * q.ra);
  q.g_ab = -kLyp.ab * q.w * (q.u * q.h - (4.0 / 3.0) * q.rho * q.rho);
  return true;
}

// d f/d rho_a; the beta derivative is this with the spins exchanged.
double lyp_drho(double ra, double rb, double gaa, double gbb, double gab, double ca, double cb,
                const LypCore& q, double dw, double ddelta) {
  const double rho = q.rho, u = q.u;
  const double dgaa = -kLyp.ab * (dw * (u * ca - rb * rb) +
                                  q.w * ((rb / 9.0) * ca - u * ((3.0 + ra / rho) * ddelta + (q.delta - 11.0) * rb / (rho * rho))));
  const double dgbb = -kLyp.ab * (dw * (u * cb - ra * ra) +
                                  q.w * ((rb / 9.0) * cb - u * ((3.0 + rb / rho) * ddelta - (q.delta - 11.0) * rb / (rho * rho)) -
                                         2.0 * ra));
  const double dgab = -kLyp.ab * (dw * (u * q.h - (4.0 / 3.0) * rho * rho) +
                                  q.w * ((rb / 9.0) * q.h - 7.0 * u * ddelta - (8.0 / 3.0) * rho));
  const double ra83 = std::pow(ra, 8.0 / 3.0), rb83 = std::pow(rb, 8.0 / 3.0);
  return -(kLyp.a4 / q.dd) * (rb / rho - ra * rb / (rho * rho) + (kLyp.d / 3.0) * ra * rb * std::pow(rho, -7.0 / 3.0) / q.dd) -
         kLyp.k * (dw * ra * rb * (ra83 + rb83) + q.w * rb * ((11.0 / 3.0) * ra83 + rb83)) + gaa * dgaa + gbb * dgbb +
         gab * dgab;
}

}  // namespace

void e_corr_lyp(const double* rec, double* e) {
  LypCore q;
  if (!lyp_core(rec, q)) {
    *e = 0.0;
    return;
  }
  const double f = -kLyp.a4 * q.ra * q.rb / (q.rho * q.dd) -
                   kLyp.k * q.w * q.ra * q.rb * (std::pow(q.ra, 8.0 / 3.0) + std::pow(q.rb, 8.0 / 3.0)) +
                   q.g_aa * q.gaa + q.g_bb * q.gbb + q.g_ab * q.gab;
  *e = (f / xc::kXcBohr3) * xc::kXcHartree;
}

void v_corr_lyp(const double* rec, double* v) {
  LypCore q;
  if (!lyp_core(rec, q)) {
    xc::zero_terms(v);
    return;
  }
  const double dw = -(q.w / 3.0) * std::pow(q.rho, -4.0 / 3.0) * (11.0 * std::cbrt(q.rho) - kLyp.c - kLyp.d / q.dd);
  const double ddelta =
      (1.0 / 3.0) * (kLyp.d2 * std::pow(q.rho, -5.0 / 3.0) / (q.dd * q.dd) - q.delta / q.rho);
  v[0] = xc::kXcHartree * lyp_drho(q.ra, q.rb, q.gaa, q.gbb, q.gab, q.ca, q.cb, q, dw, ddelta);
  v[1] = xc::kXcHartree * lyp_drho(q.rb, q.ra, q.gbb, q.gaa, q.gab, q.cb, q.ca, q, dw, ddelta);
  v[2] = xc::kXcHartree * xc::kXcBohr5 * q.g_aa;
  v[3] = xc::kXcHartree * xc::kXcBohr5 * q.g_bb;
  v[4] = xc::kXcHartree * xc::kXcBohr5 * q.g_ab;
}

}  // namespace grid

extern "C" {
void e_corr_lyp(const double* rec, double* e) { grid::e_corr_lyp(rec, e); }
void v_corr_lyp(const double* rec, double* v) { grid::v_corr_lyp(rec, v); }
}
