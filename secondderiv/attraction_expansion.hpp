// The nuclear-attraction integral over two unnormalised Cartesian primitives
// and its first and second derivatives with respect to the nucleus C, in the
// expansion of Taketa, Huzinaga and O-ohata, J. Phys. Soc. Jpn. 21, 2313 (1966):
//   <a|1/|r-C||b> = 2 pi/p exp(-mu) sum_nu G_nu F_nu(p |P-C|^2),
//   G_nu = sum_{i+j+k=nu} Gx_i Gy_j Gz_k,
// with the one-direction tables of integrals::makegitb.  The tables here are
// sized for the second-derivative code, which raises the powers of two
// primitives of up to f (power sum 3 each) twice: up to 5 in one direction of
// one primitive, 8 in total, so Boys orders 0..8 (the first-derivative tables
// stop at order 7).  Pure and re-entrant.
#pragma once

#include <array>
#include <cstdint>

namespace secondderiv {

using Triple = std::array<double, 3>;
// out(i,j) at index i + 3j: second derivative with respect to direction i of
// the first named centre and direction j of the second.
using Block = std::array<double, 9>;

inline constexpr int32_t kMaxPrimitivePower = 3;                // power sum of one primitive on entry
inline constexpr int32_t kMaxRaisedPower = kMaxPrimitivePower + 2;  // one direction, two raises
inline constexpr int kOrders = 2 * kMaxPrimitivePower + 3;      // Boys orders 0..8

// What raising and lowering the powers of one primitive pair leaves
// unchanged, for one nucleus.
struct AttractionPair {
  bool vanishes;      // mu = ab|A-B|^2/p > 500: every integral of the pair is 0
  double p;           // a + b
  double PA[3], PB[3], PC[3];
  double prefactor;   // 2 pi/p exp(-mu)
  double F[16];       // F_0..F_max_order at p |P-C|^2
};

// A(3), B(3), C(3) in angstrom, exponents in 1/angstrom^2; max_order <= 8 is
// the highest Boys order the caller's evaluations need.
AttractionPair attraction_pair(const double* A, double a, const double* B, double b, const double* C,
                               int32_t max_order);

// The integral with powers lmnA, lmnB (each direction of each primitive
// 0..kMaxRaisedPower; a negative power gives 0), its derivative with respect to
// C and its second derivative with respect to C.  Boys orders up to the
// total power + 0, + 1 and + 2 must lie in the pair's table.
double attraction(const AttractionPair& x, const int32_t* lmnA, const int32_t* lmnB);
Triple attraction_dc(const AttractionPair& x, const int32_t* lmnA, const int32_t* lmnB);
Block attraction_dcdc(const AttractionPair& x, const int32_t* lmnA, const int32_t* lmnB);

}  // namespace secondderiv
