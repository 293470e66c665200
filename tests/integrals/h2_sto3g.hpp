// H2 in the STO-3G basis (zeta = 1.24) at R = 1.4 bohr, the worked example of
// Szabo and Ostlund, "Modern Quantum Chemistry" (1989), section 3.5.2, in
// atomic units: contracted 1s functions as sums over normalised primitives.
#pragma once

#include <array>
#include <cmath>

namespace h2 {

struct Primitive {
  double exponent, coefficient;  // coefficient includes the normalisation (2a/pi)^(3/4)
};

// The STO-3G hydrogen 1s function (zeta = 1.24) of Hehre, Stewart and Pople,
// J. Chem. Phys. 51, 2657 (1969), to the digits of the published basis set.
inline std::array<Primitive, 3> one_s() {
  const double a[3] = {0.16885540, 0.62391373, 3.42525091};
  const double d[3] = {0.44463454, 0.53532814, 0.15432897};
  std::array<Primitive, 3> g;
  for (int i = 0; i < 3; ++i) g[i] = {a[i], d[i] * std::pow(2.0 * a[i] / 3.141592653589793, 0.75)};
  return g;
}

inline constexpr double kA[3] = {0.0, 0.0, 0.0};
inline constexpr double kB[3] = {0.0, 0.0, 1.4};

// Published values (hartree / dimensionless).
inline constexpr double kS12 = 0.6593182;
inline constexpr double kT11 = 0.7600319;
inline constexpr double kV11A = -1.2266137;
inline constexpr double k1111 = 0.7746059;
inline constexpr double k1122 = 0.5696759;
inline constexpr double k2111 = 0.4441077;
inline constexpr double k2121 = 0.2970285;

}  // namespace h2
