// A coarse molecular grid for the Kohn-Sham tests: every element kind gets
// `shells` Euler-Maclaurin shells (radius scale 1 bohr), each carrying one
// Lebedev sphere of `sphere` points.  Energies, gradients and their
// derivatives all integrate on the grid they are given, so comparisons of
// one route with another (or with differences of the program's own
// gradients) hold on any grid; a coarse one only makes each single point
// cheaper.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/units.hpp"
#include "grid/atomic_grid.hpp"
#include "grid/lebedev.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace ks_test {

inline void use_coarse_grid(scf_test::Molecule& m, int shells = 30, int sphere = 50) {
  constexpr int64_t npmax = grid::kMaxAtomicPoints;
  std::vector<double> r(shells), dr(shells), x(sphere), y(sphere), z(sphere), w(sphere);
  grid::eulermaclaurin(shells, foundation::kBohr, r.data(), dr.data());
  grid::lebedev(sphere, x.data(), y.data(), z.data(), w.data());
  std::fill(m.sxyzpt.begin(), m.sxyzpt.end(), 0.0);
  std::fill(m.wghtpt.begin(), m.wghtpt.end(), 0.0);
  for (int32_t k = 0; k < m.nkind; ++k)
    for (int s = 0; s < shells; ++s)
      for (int p = 0; p < sphere; ++p) {
        const int64_t point = npmax * k + int64_t{sphere} * s + p;
        m.sxyzpt[3 * point] = r[s] * x[p];
        m.sxyzpt[3 * point + 1] = r[s] * y[p];
        m.sxyzpt[3 * point + 2] = r[s] * z[p];
        m.wghtpt[point] = w[p] * 4.0 * M_PI * r[s] * r[s] * dr[s];
      }
  for (int32_t a = 0; a < m.natom; ++a) {
    m.nsmplpt[a] = shells * sphere;
    m.naccmpt[a] = a * shells * sphere;
  }
  m.ngrid = int64_t{m.natom} * shells * sphere;
  m.sxyz.assign(3 * m.ngrid, 0.0);
  m.wght.assign(m.ngrid, 0.0);
  m.srho.assign(8 * m.ngrid, 0.0);
}

}  // namespace ks_test
