// Independent numerical values of Gaussian integrals, for checking the closed
// forms: every integral over two primitives factorises into three line
// integrals, which the trapezoidal rule gives to rounding for such smooth,
// rapidly decaying integrands; the Coulomb operator is written as
// 1/|r-C| = 2/sqrt(pi) int_0^inf exp(-u^2 |r-C|^2) du and the u integral done
// by Simpson's rule after u = t/(1-t).
#pragma once

#include <array>
#include <cmath>

namespace oracle {

using V3 = std::array<double, 3>;
using I3 = std::array<int, 3>;

// int (x-A)^l (x-B)^lp x^k exp(-a(x-A)^2 - b(x-B)^2 - w(x-C)^2) dx
inline double line(int l, double A, double a, int lp, double B, double b, int k = 0, double w = 0.0,
                   double C = 0.0) {
  const double p = a + b + w;
  const double centre = (a * A + b * B + w * C) / p;
  const double sigma = 1.0 / std::sqrt(p);
  const int n = 400;
  const double h = 30.0 * sigma / n;
  double s = 0.0;
  for (int i = -n / 2; i <= n / 2; ++i) {
    const double x = centre + i * h;
    s += std::pow(x - A, l) * std::pow(x - B, lp) * std::pow(x, k) *
         std::exp(-a * (x - A) * (x - A) - b * (x - B) * (x - B) - w * (x - C) * (x - C));
  }
  return s * h;
}

// Product of the two primitives times x^kx y^ky z^kz, integrated.
inline double moment(const V3& A, double a, const I3& lA, const V3& B, double b, const I3& lB,
                     const I3& k = {0, 0, 0}) {
  double r = 1.0;
  for (int d = 0; d < 3; ++d) r *= line(lA[d], A[d], a, lB[d], B[d], b, k[d]);
  return r;
}

// Product of the two primitives times 1/|r - C|, integrated.
inline double attraction(const V3& A, double a, const I3& lA, const V3& B, double b, const I3& lB,
                         const V3& C) {
  const int n = 2000;  // Simpson intervals in t
  const auto f = [&](double t) {
    if (t >= 1.0) return 0.0;
    const double u = t / (1.0 - t);
    double r = 1.0;
    for (int d = 0; d < 3; ++d) r *= line(lA[d], A[d], a, lB[d], B[d], b, 0, u * u, C[d]);
    return r / ((1.0 - t) * (1.0 - t));
  };
  double s = f(0.0) + f(1.0);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * f(static_cast<double>(i) / n);
  return 2.0 / std::sqrt(3.141592653589793) * s / (3.0 * n);
}

}  // namespace oracle
