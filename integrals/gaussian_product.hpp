// Gaussian product of two primitives, shared by the one- and two-electron
// primitive integrals.  In a direction where the two centres coincide exactly
// the product centre takes that coordinate exactly and both offsets are exactly
// zero, so one-centre integrals carry no rounding noise from the centre.
#pragma once

namespace integrals {

struct GaussianProduct {
  double p;       // a + b
  double P[3];    // product centre
  double PA[3];   // P - A
  double PB[3];   // P - B
  double X;       // a b |A - B|^2 / p, the exponent of the product's prefactor
};

inline double squared_distance(const double* A, const double* B) {
  const double dx = A[0] - B[0], dy = A[1] - B[1], dz = A[2] - B[2];
  return dx * dx + dy * dy + dz * dz;
}

inline GaussianProduct gaussian_product(const double* A, double a, const double* B, double b) {
  GaussianProduct g;
  g.p = a + b;
  for (int k = 0; k < 3; ++k) {
    if (A[k] == B[k]) {
      g.P[k] = A[k];
      g.PA[k] = 0.0;
      g.PB[k] = 0.0;
    } else {
      g.P[k] = (a * A[k] + b * B[k]) / g.p;
      g.PA[k] = g.P[k] - A[k];
      g.PB[k] = g.P[k] - B[k];
    }
  }
  g.X = a * b * squared_distance(A, B) / g.p;
  return g;
}

}  // namespace integrals
