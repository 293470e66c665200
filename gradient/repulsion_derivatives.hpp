// Centre derivatives of one primitive electron-repulsion integral (ab|cd) in
// the Taketa-Huzinaga-O-ohata form of integrals::elecrepint, by the
// raise/lower rule
//   d/dX_c (..x..) = 2 e_x (..x + 1_c..) - l_c (..x - 1_c..),
// where only the C table of direction c is rebuilt from the moved power.
// Nothing in the program calls them (the gradient takes its two-electron
// derivatives from the quartet kernels); they serve a host.  Pure and
// re-entrant.
#pragma once

#include <cstdint>

#include "gradient/derivative_primitives.hpp"

namespace gradient {

// The inputs of one underived integral, as integrals::elecrepint takes them.
struct RepulsionPrimitive {
  const int32_t* lmn[4];  // power triples of a, b, c, d
  double exponent[4];     // exponents of a, b, c, d (only the differentiated one is read)
  const double* PA;       // (3) P - A
  const double* PB;       // (3) P - B
  double p;               // a + b
  const double* QC;       // (3) Q - C
  const double* QD;       // (3) Q - D
  double q;               // c + d
  const double* PQ;       // (3) bra-ket separation, as makepqnew gives it
  double X;               // exponent of the quartet's Gaussian prefactor
  const double* C[3];     // x, y, z tables C(0:15) of the underived integral
  const double* F;        // F_0..F_15 at the Boys argument; the raised power needs one order more
};

// Derivative with respect to the centre of a, b, c or d.
Triple dxaelecrepint(const RepulsionPrimitive& r);
Triple dxbelecrepint(const RepulsionPrimitive& r);
Triple dxcelecrepint(const RepulsionPrimitive& r);
Triple dxdelecrepint(const RepulsionPrimitive& r);

// Derivative with respect to atom I, given the atoms of a, b, c, d: the sum
// over the centres on I, or for three centres on I the negated derivative of
// the fourth (translational invariance); exactly 0 when no centre or all four
// lie on I.
Triple dxelecrepint(int32_t I, const int32_t* atoms, const RepulsionPrimitive& r);

}  // namespace gradient
