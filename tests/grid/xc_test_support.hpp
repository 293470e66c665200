// Point records built from spin densities and gradient invariants, and
// fourth-order central differences of energy densities.
#pragma once

#include <array>
#include <cmath>
#include <functional>

namespace xc_test {

struct Invariants {
  double ra, rb, gaa, gbb, gab;
};

// grad rho_a = (sqrt(gaa),0,0), grad rho_b in the xy plane with the requested
// products (needs gab^2 <= gaa gbb).
inline std::array<double, 8> record(const Invariants& p) {
  std::array<double, 8> r{p.ra, p.rb, 0, 0, 0, 0, 0, 0};
  if (p.gaa > 0.0) {
    const double a = std::sqrt(p.gaa);
    const double bx = p.gab / a;
    r[2] = a;
    r[5] = bx;
    r[6] = std::sqrt(std::max(0.0, p.gbb - bx * bx));
  } else {
    r[6] = std::sqrt(p.gbb);
  }
  return r;
}

using Energy = std::function<double(const double*)>;

struct Derivative {
  double value;
  double noise;  // rounding error of the stencil
};

// d e / d (invariant k), k = 0..4 in the order of Invariants, with a relative
// step (an absolute one at 0).
inline Derivative derivative(const Energy& e, Invariants p, int k) {
  double* q[5] = {&p.ra, &p.rb, &p.gaa, &p.gbb, &p.gab};
  const double x0 = *q[k];
  const double h = x0 != 0.0 ? 1e-3 * std::abs(x0) : 1e-4;
  auto at = [&](double x) {
    *q[k] = x;
    const auto r = record(p);
    return e(r.data());
  };
  const double e2 = at(x0 + 2 * h), e1 = at(x0 + h), em1 = at(x0 - h), em2 = at(x0 - 2 * h);
  *q[k] = x0;
  const double size = std::max(std::abs(e1), std::abs(em1));
  return {(-e2 + 8 * e1 - 8 * em1 + em2) / (12 * h), 1e-14 * size / h};
}

}  // namespace xc_test
