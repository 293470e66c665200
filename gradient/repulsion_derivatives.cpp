// Raise/lower derivatives of the primitive repulsion integral.
#include "gradient/repulsion_derivatives.hpp"

#include "integrals/primitive_integrals.hpp"

namespace gradient {
namespace {

// (ab|cd) with the power of `centre` in `direction` set to `power`.
double moved_integral(const RepulsionPrimitive& r, int centre, int direction, int32_t power) {
  // r.lmn points at the caller's powers, so they are copied before one of them is changed.
  int32_t lmn[4][3];
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) lmn[k][c] = r.lmn[k][c];
  lmn[centre][direction] = power;
  const int c = direction;
  double table[16];
  // The integral takes one table per direction, so the moved power affects only table c; the other
  // two are reused from r.
  integrals::makecitb(lmn[0][c], lmn[1][c], r.PA[c], r.PB[c], r.p, lmn[2][c], lmn[3][c], r.QC[c], r.QD[c], r.q,
                      r.PQ[c], table);
  const double* C[3] = {r.C[0], r.C[1], r.C[2]};
  C[c] = table;
  return integrals::elecrepint(lmn[0], lmn[1], lmn[2], lmn[3], r.p, r.q, r.X, C[0], C[1], C[2], r.F);
}

Triple centre_derivative(const RepulsionPrimitive& r, int centre) {
  Triple out;
  for (int c = 0; c < 3; ++c) {
    const int32_t l = r.lmn[centre][c];
    // For l = 1 and exponent 0.5 this gives 1.0 times the integral with power 2, minus 1 times the
    // one with power 0. The test on l keeps a power of -1 from being requested.
    double d = 2.0 * r.exponent[centre] * moved_integral(r, centre, c, l + 1);
    if (l > 0) d -= l * moved_integral(r, centre, c, l - 1);
    out[c] = d;
  }
  return out;
}

}  // namespace

Triple dxaelecrepint(const RepulsionPrimitive& r) { return centre_derivative(r, 0); }
Triple dxbelecrepint(const RepulsionPrimitive& r) { return centre_derivative(r, 1); }
Triple dxcelecrepint(const RepulsionPrimitive& r) { return centre_derivative(r, 2); }
Triple dxdelecrepint(const RepulsionPrimitive& r) { return centre_derivative(r, 3); }

Triple dxelecrepint(int32_t I, const int32_t* atoms, const RepulsionPrimitive& r) {
  int on = 0;
  for (int k = 0; k < 4; ++k) on += atoms[k] == I;
  Triple out = {0.0, 0.0, 0.0};
  if (on == 0 || on == 4) return out;
  for (int k = 0; k < 4; ++k) {
    if ((atoms[k] == I) != (on < 3)) continue;
    const Triple d = centre_derivative(r, k);
    for (int c = 0; c < 3; ++c) out[c] += on < 3 ? d[c] : -d[c];
  }
  return out;
}

}  // namespace gradient
