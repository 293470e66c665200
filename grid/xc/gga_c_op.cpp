// OP ("one-parameter progressive") correlation, built on the Becke 88 exchange
// factor:  f = -rho_a rho_b g(beta),  beta = q A_a A_b/(A_a + A_b),
// A_s = rho_s^(1/3) K(x_s),  g(beta) = (1.5214 beta + 0.5764)/(beta^4 + 1.1284 beta^3 + 0.3183 beta^2).
// T. Tsuneda, T. Suzumura, K. Hirao, J. Chem. Phys. 110, 10664 (1999).
// The potential uses g'(beta) with its coefficients cut to six digits, so it is
// the derivative of the energy only to about that precision.
#include <cmath>

#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace {

struct OpParams {
  double q = 2.367;
  double n1 = 1.5214, n0 = 0.5764;                  // numerator of g
  double d3 = 1.1284, d2 = 0.3183;                  // denominator of g
  double g4 = 4.5642, g3 = 5.7391, g2 = 2.43549, g1 = 0.366936;  // -g' numerator (truncated)
  double threshold = 1e-50;                         // spin density of the potential, 1/A^3
};
constexpr OpParams kOp{};

double g_of(double beta) {
  return (kOp.n1 * beta + kOp.n0) / (beta * beta * beta * beta + kOp.d3 * beta * beta * beta + kOp.d2 * beta * beta);
}

// The spin densities' Becke 88 factors and beta, shared by the energy and the
// potential.  A spin density whose rho^(4/3) underflows counts as empty: its
// reduced gradient has no finite value, and the energy vanishes in the limit.
struct Op {
  xc::XcPoint p;
  bool active;
  double x[2], k[2], dk[2], a[2], sum = 0.0, beta = 0.0, g = 0.0;

  explicit Op(const xc::XcPoint& point) : p(point) {
    const double r43[2] = {p.ra13 * p.ra, p.rb13 * p.rb};
    active = r43[0] != 0.0 && r43[1] != 0.0;
    if (!active) return;
    x[0] = std::sqrt(p.gaa) / r43[0], x[1] = std::sqrt(p.gbb) / r43[1];
    kofx_becke88(x, k, dk);
    a[0] = p.ra13 * k[0], a[1] = p.rb13 * k[1];
    sum = a[0] + a[1];
    beta = xc::kXcBohr * (kOp.q * a[0] * a[1] / sum);
    if (beta != 0.0) g = g_of(beta);
  }

  double energy() const {
    if (!active || beta == 0.0) return 0.0;
    return -p.ra * p.rb * g * xc::kXcBohr3 * xc::kXcHartree;
  }

  void potential(double* v) const {
    xc::zero_terms(v);
    if (p.ra < kOp.threshold || p.rb < kOp.threshold || beta == 0.0) return;
    const double rho[2] = {p.ra, p.rb}, gamma[2] = {p.gaa, p.gbb}, r13[2] = {p.ra13, p.rb13};
    const double den = beta * beta * beta * beta + kOp.d3 * beta * beta * beta + kOp.d2 * beta * beta;
    const double dg = -(kOp.g4 * beta * beta * beta * beta + kOp.g3 * beta * beta * beta + kOp.g2 * beta * beta +
                        kOp.g1 * beta) / (den * den);
    const double g_ev = g * xc::kXcBohr3 * xc::kXcHartree;   // eV A^3
    const double dg_ev = dg * xc::kXcBohr4 * xc::kXcHartree;  // d g_ev / d b
    const double rab = rho[0] * rho[1];
    for (int s = 0; s < 2; ++s) {
      const double other = a[1 - s] / sum;
      const double pref = kOp.q * other * other;
      const double db_drho = pref * (k[s] - 4.0 * x[s] * dk[s]) / (3.0 * (r13[s] * r13[s]));
      const double db_dgamma = gamma[s] == 0.0 ? 0.0 : pref * dk[s] / (2.0 * rho[s] * std::sqrt(gamma[s]));
      v[s] = -rho[1 - s] * g_ev - rab * dg_ev * db_drho;
      v[2 + s] = -rab * dg_ev * db_dgamma;
    }
  }
};

}  // namespace

const xc::PieceRoutines xc::kOpPiece = xc::routines_of<Op>();

void e_corr_op(const double* rec, double* e) { *e = xc::kOpPiece.e(xc::read_point(rec)); }
void v_corr_op(const double* rec, double* v) { xc::kOpPiece.v(xc::read_point(rec), v); }

}  // namespace grid

extern "C" {
void e_corr_op(const double* rec, double* e) { grid::e_corr_op(rec, e); }
void v_corr_op(const double* rec, double* v) { grid::v_corr_op(rec, v); }
}
