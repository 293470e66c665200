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

// Per spin: rho^(4/3), K and K' at x, and K - x K'.  A spin whose rho^(4/3)
// is zero takes the factor's x = 1 values, which multiply zero.
template <class Factor>
struct GgaExchange {
  double r13[2], r43[2], sg[2], k[2], dk[2], g[2];

  explicit GgaExchange(const XcPoint& p) {
    const double rho[2] = {p.ra, p.rb}, gamma[2] = {p.gaa, p.gbb}, root[2] = {p.ra13, p.rb13};
    for (int s = 0; s < 2; ++s) {
      if (s == 1 && rho[1] == rho[0] && gamma[1] == gamma[0]) {  // a closed shell: beta is alpha
        r13[1] = r13[0], r43[1] = r43[0], sg[1] = sg[0], k[1] = k[0], dk[1] = dk[0], g[1] = g[0];
        break;
      }
      r13[s] = root[s];
      r43[s] = root[s] * rho[s];
      sg[s] = std::sqrt(gamma[s]);
      if (r43[s] == 0.0) {
        k[s] = Factor::kAtOne, dk[s] = Factor::kSlopeAtOne, g[s] = Factor::kMinusSlopeAtOne;
        continue;
      }
      const double x = sg[s] / r43[s];
      const FactorValue f = Factor::eval(x);
      k[s] = f.k, dk[s] = f.dk, g[s] = f.k - x * f.dk;
    }
  }

  double energy() const { return -0.5 * (r43[0] * k[0] + r43[1] * k[1]) * kXcBohr * kXcHartree; }

  void potential(double* v) const {
    for (int s = 0; s < 2; ++s) {
      v[s] = -(2.0 / 3.0) * r13[s] * g[s] * kXcBohr * kXcHartree;
      v[2 + s] = sg[s] == 0.0 ? 0.0 : -dk[s] * (0.25 / sg[s]) * kXcBohr * kXcHartree;
    }
    v[4] = 0.0;
  }
};

}  // namespace grid::xc
