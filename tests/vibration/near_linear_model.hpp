// A valence force field of HCN (atoms H, C, N): C-H and C-N stretches and
// an H-C-N bend.  Its energy depends on the internal coordinates only, so
// its Hessian has the invariances of a real one at any geometry: held
// slightly bent away from a linear minimum, the rotation about the near axis
// takes the bend's curvature, as an electronic-structure Hessian does.
// Masses are rest energies in eV, positions in angstrom, the Hessian in
// eV/angstrom^2.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace near_linear {

inline constexpr double kAmu = 1822.8885 * 510998.9273;
inline const std::vector<double> kMasses = {1.00794 * kAmu, 12.0107 * kAmu, 14.0067 * kAmu};  // H, C, N
inline constexpr double kRch = 1.06, kRcn = 1.13;                                             // angstrom
inline constexpr double kKch = 36.0, kKcn = 110.0;  // eV/angstrom^2
inline constexpr double kKbend = 3.2;               // eV/rad^2

// HCN on z with C at the origin and H moved off the axis by `off` along x.
inline std::vector<double> geometry(double off) { return {off, 0.0, -kRch, 0.0, 0.0, 0.0, 0.0, 0.0, kRcn}; }

// The gradient (9) at xyz of the force field whose bend is at its minimum at
// the angle theta_e (radians; pi: a linear molecule, with the bend energy
// k (1 + cos theta), smooth through the line).
inline std::vector<double> gradient(const std::vector<double>& xyz, double theta_e) {
  double u[3], v[3];  // C->H, C->N
  for (int k = 0; k < 3; ++k) u[k] = xyz[k] - xyz[3 + k], v[k] = xyz[6 + k] - xyz[3 + k];
  const double ru = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  const double rv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const double c = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (ru * rv);
  const double dE_dc = theta_e == std::numbers::pi
                           ? kKbend
                           : kKbend * (std::acos(c) - theta_e) * (-1.0 / std::sqrt(1.0 - c * c));
  std::vector<double> g(9, 0.0);
  for (int k = 0; k < 3; ++k) {
    const double gh = kKch * (ru - kRch) * u[k] / ru + dE_dc * (v[k] / (ru * rv) - c * u[k] / (ru * ru));
    const double gn = kKcn * (rv - kRcn) * v[k] / rv + dE_dc * (u[k] / (ru * rv) - c * v[k] / (rv * rv));
    g[k] = gh, g[6 + k] = gn, g[3 + k] = -gh - gn;
  }
  return g;
}

// The Hessian (9 x 9, column-major) by central differences of the analytic
// gradient (step 1e-5 angstrom), symmetrised.
inline std::vector<double> hessian(const std::vector<double>& xyz, double theta_e) {
  constexpr double step = 1e-5;
  std::vector<double> h(81);
  for (int q = 0; q < 9; ++q) {
    std::vector<double> plus = xyz, minus = xyz;
    plus[q] += step, minus[q] -= step;
    const std::vector<double> gp = gradient(plus, theta_e), gm = gradient(minus, theta_e);
    for (int p = 0; p < 9; ++p) h[p + 9 * q] = (gp[p] - gm[p]) / (2 * step);
  }
  for (int q = 0; q < 9; ++q)
    for (int p = 0; p < q; ++p) h[p + 9 * q] = h[q + 9 * p] = 0.5 * (h[p + 9 * q] + h[q + 9 * p]);
  return h;
}

}  // namespace near_linear
