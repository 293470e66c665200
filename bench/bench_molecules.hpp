// The molecules of bench/geometries.sh for the C++ benchmarks (benzene.xyz,
// the all-trans n-alkane, the water cluster), and the process's peak memory.
#pragma once

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/scf/molecule_harness.hpp"

namespace bench_molecules {

inline double peak_gb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss * 1.0e3 / 1.0e9;  // ru_maxrss in kB
}

// benzene.xyz: D6h, R(CC) 1.3915, R(CH) 1.0800 angstrom; C1 on +x, each H
// after its carbon.
inline scf_test::Molecule benzene(const char* basis, const char* method) {
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3.0;
    z.insert(z.end(), {6, 1});
    r.insert(r.end(), {1.3915 * std::cos(a), 1.3915 * std::sin(a), 0.0, 2.4715 * std::cos(a), 2.4715 * std::sin(a),
                       0.0});
  }
  return scf_test::Molecule(z, r, basis, method);
}

// The all-trans n-alkane (R(CC) 1.530, R(CH) 1.090): carbons first.
inline scf_test::Molecule alkane(int n, const char* basis, const char* method) {
  const double dx = 1.24923977, dy = 0.88334591, hy = 0.62931179, hz = 0.88998127;
  std::vector<int32_t> z(n, 6);
  std::vector<double> r;
  for (int k = 0; k < n; ++k) r.insert(r.end(), {k * dx, (k % 2) * dy, 0.0});
  r.insert(r.end(), {-hz, hy, 0.0});
  for (int k = 0; k < n; ++k) {
    const double y = k % 2 ? dy + hy : -hy;
    r.insert(r.end(), {k * dx, y, hz, k * dx, y, -hz});
  }
  r.insert(r.end(), {(n - 1) * dx + hz, (n - 1) % 2 ? dy - hy : hy, 0.0});
  z.insert(z.end(), 2 * n + 2, 1);
  return scf_test::Molecule(z, r, basis, method);
}

// nx x ny x nz waters of water.xyz on a 3 angstrom cubic grid, z fastest.
inline scf_test::Molecule waters(int nx, int ny, int nz, const char* basis, const char* method) {
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int a = 0; a < nx; ++a)
    for (int b = 0; b < ny; ++b)
      for (int c = 0; c < nz; ++c) {
        const double x = 3.0 * a, y = 3.0 * b, w = 3.0 * c;
        z.insert(z.end(), {8, 1, 1});
        r.insert(r.end(), {x, y, w + 0.1173, x, y + 0.7572, w - 0.4692, x, y - 0.7572, w - 0.4692});
      }
  return scf_test::Molecule(z, r, basis, method);
}

}  // namespace bench_molecules
