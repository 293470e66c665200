// Common start of the local correlation functionals: densities in bohr^-3,
// the Wigner-Seitz radius and the spin polarisation.
#pragma once

#include <cmath>

#include "grid/xc/xc_point.hpp"

namespace grid::xc {

enum class SpinCase { unpolarised, full, general };  // zeta = 0 exactly, zeta = 1 exactly, otherwise

struct LocalPoint {
  double ra_au, rb_au, rho_au;  // bohr^-3
  double rho;                   // rho_a + rho_b of the record, 1/A^3
  double rs, zeta;
  SpinCase spin;
  // (1+zeta)^(4/3) + (1-zeta)^(4/3) - 2 and (1+zeta)^(1/3) - (1-zeta)^(1/3)
  // of a general zeta, from one pair of cube roots.
  double zeta_sum43 = 0.0, zeta_diff13 = 0.0;
};

// False below the total-density guard of 1e-50 bohr^-3.  rs = (3/(4 pi rho))^(1/3)
// from the point's cube root; 0.6203504908994^3 is the 3/(4 pi) of the fits.
inline bool local_point(const XcPoint& p, LocalPoint& q) {
  q.ra_au = p.ra * kXcBohr3;
  q.rb_au = p.rb * kXcBohr3;
  q.rho_au = q.ra_au + q.rb_au;
  q.rho = p.ra + p.rb;
  if (q.rho_au < 1e-50) return false;
  q.rs = 0.6203504908994 / (p.rho13 * kXcBohr);
  if (q.ra_au == q.rb_au) {
    q.spin = SpinCase::unpolarised, q.zeta = 0.0;
  } else if (q.rb_au == 0.0) {
    q.spin = SpinCase::full, q.zeta = 1.0;
  } else {
    q.spin = SpinCase::general, q.zeta = (q.ra_au - q.rb_au) / q.rho_au;
    const double up = std::cbrt(1.0 + q.zeta), down = std::cbrt(1.0 - q.zeta);
    q.zeta_sum43 = (1.0 + q.zeta) * up + (1.0 - q.zeta) * down - 2.0;
    q.zeta_diff13 = up - down;
  }
  return true;
}

// Potentials from eps(x = sqrt(rs), zeta) and its derivatives:
// v_a = eps - (x/6) d eps/dx + (1 - zeta) d eps/dzeta, v_b with -(1 + zeta).
inline void vwn_potential(double eps, double x, double deps_dx, double deps_dz, double zeta, double* v) {
  v[0] = kXcRydberg * (eps - (x / 6.0) * deps_dx + (1.0 - zeta) * deps_dz);
  v[1] = kXcRydberg * (eps - (x / 6.0) * deps_dx - (1.0 + zeta) * deps_dz);
  v[2] = v[3] = v[4] = 0.0;
}

}  // namespace grid::xc
