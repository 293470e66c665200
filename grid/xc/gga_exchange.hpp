// Gradient-corrected exchange of the form
//   f = -(1/2) sum_s rho_s^(4/3) K(x_s),  x_s = |grad rho_s| / rho_s^(4/3),
//   d f/d rho_s = -(2/3) rho_s^(1/3) (K - x K'),  d f/d gamma_ss = -K'/(4 |grad rho_s|),
// in atomic-unit form; one factor bohr * hartree turns it into eV/A^3.  Spins
// are independent.  `Factor` supplies K(x), K'(x) and the values at x = 1 that
// stand in at zero density (where they multiply zero).  A density so small
// that rho^(4/3) underflows is treated as zero: the reduced gradient would
// have no finite value there, and the spin's terms vanish in the limit.
#pragma once

#include <cmath>

#include "grid/xc/xc_point.hpp"

namespace grid::xc {

struct FactorValue {
  double k, dk;
};

template <class Factor>
double gga_exchange_energy(const double* rec) {
  const XcPoint p = read_point(rec);
  const double rho[2] = {p.ra, p.rb}, gamma[2] = {p.gaa, p.gbb};
  double sum = 0.0;
  for (int s = 0; s < 2; ++s) {
    const double r43 = std::pow(rho[s], 4.0 / 3.0);
    const double k = r43 == 0.0 ? Factor::kAtOne : Factor::eval(std::sqrt(gamma[s]) / r43).k;
    sum += r43 * k;
  }
  return -0.5 * sum * kXcBohr * kXcHartree;
}

template <class Factor>
void gga_exchange_potential(const double* rec, double* v) {
  const XcPoint p = read_point(rec);
  const double rho[2] = {p.ra, p.rb}, gamma[2] = {p.gaa, p.gbb};
  for (int s = 0; s < 2; ++s) {
    const double r13 = std::cbrt(rho[s]);
    double g = Factor::kMinusSlopeAtOne, dk = Factor::kSlopeAtOne;
    if (r13 * rho[s] != 0.0) {
      const double x = std::sqrt(gamma[s]) / (r13 * rho[s]);
      const FactorValue f = Factor::eval(x);
      dk = f.dk;
      g = f.k - x * dk;
    }
    v[s] = -(2.0 / 3.0) * r13 * g * kXcBohr * kXcHartree;
    v[2 + s] = gamma[s] == 0.0 ? 0.0 : -dk * (0.25 / std::sqrt(gamma[s])) * kXcBohr * kXcHartree;
  }
  v[4] = 0.0;
}

}  // namespace grid::xc
