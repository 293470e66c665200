// The point record that every exchange-correlation piece reads, and the unit
// constants of the exchange-correlation code (valued in foundation/units.hpp).
//
// A record is one column of srho: rho_a, rho_b (1/A^3), grad rho_a (x,y,z),
// grad rho_b (x,y,z) (1/A^4).  Potential pieces write d f/d rho_a, d f/d rho_b
// (eV) and d f/d gamma_aa, d f/d gamma_bb, d f/d gamma_ab (eV A^5); energy
// pieces write f (eV/A^3).  The functionals work in atomic units with their
// own bohr and hartree, which differ in the last digits from the rest of the
// program's.
#pragma once

#include <cmath>

#include "foundation/stop.hpp"
#include "foundation/units.hpp"

namespace grid::xc {

using foundation::kXcBohr;
using foundation::kXcBohr3;
using foundation::kXcBohr4;
using foundation::kXcBohr5;
using foundation::kXcBohr8;
using foundation::kXcHartree;
using foundation::kXcRydberg;

// Spin densities, their cube roots and the gradient invariants of one record.
struct XcPoint {
  double ra, rb;            // densities, 1/A^3
  double ra13, rb13, rho13; // rho_a^(1/3), rho_b^(1/3), (rho_a + rho_b)^(1/3), 1/A
  double gaa, gbb, gab;     // grad rho_a . grad rho_a, grad rho_b . grad rho_b, grad rho_a . grad rho_b
};

// A density that rounding has made slightly negative is taken as zero, so the
// fractional powers of the functionals stay real; a non-finite record stops.
inline XcPoint read_point(const double* rec) {
  for (int k = 0; k < 8; ++k)
    if (!std::isfinite(rec[k])) foundation::stop(" Non-finite density on the integration grid.");
  XcPoint p;
  p.ra = rec[0] > 0.0 ? rec[0] : 0.0;
  p.rb = rec[1] > 0.0 ? rec[1] : 0.0;
  // Equal spin densities (a closed shell) need one cube root.
  constexpr double kCbrt2 = 1.2599210498948732;
  p.ra13 = std::cbrt(p.ra);
  p.rb13 = p.rb == p.ra ? p.ra13 : std::cbrt(p.rb);
  p.rho13 = p.rb == p.ra ? kCbrt2 * p.ra13 : std::cbrt(p.ra + p.rb);
  p.gaa = rec[2] * rec[2] + rec[3] * rec[3] + rec[4] * rec[4];
  p.gbb = rec[5] * rec[5] + rec[6] * rec[6] + rec[7] * rec[7];
  p.gab = rec[2] * rec[5] + rec[3] * rec[6] + rec[4] * rec[7];
  return p;
}

inline void zero_terms(double* v) { v[0] = v[1] = v[2] = v[3] = v[4] = 0.0; }

}  // namespace grid::xc
