// Second derivatives of one-electron integrals over single unnormalised
// Cartesian Gaussian primitives (conventions of integrals/primitive_integrals.hpp)
// with respect to two nuclear positions: the centres A and B of the two
// primitives and, for the attraction <a|1/|r-C||b>, the nucleus C.
//
// Block dxXdxY (X the outer, Y the inner centre) holds out(i,j) =
// d2 I / dX_i dY_j at index i + 3j, in the unit of the underived integral per
// angstrom^2.  Every block but C-C raises and lowers the outer centre's power
// over the inner first-derivative routine,
//   out(i,.) = 2 xi D(lmnX + 1_i) - (lmnX)_i D(lmnX - 1_i),
// the lowered term only for a positive power (xi the outer exponent); C-C
// differentiates the expansion twice in C (attraction_expansion.hpp).  The
// dxBdxA, dxCdxA and dxCdxB blocks are transposes of dxAdxB, dxAdxC, dxBdxC.
//
// The attraction blocks take primitives of power sum 0..3 (s to f; more, or a
// negative power, stops the run) and are exactly 0 when
// mu = ab|A-B|^2/p > 500.  Pure and re-entrant.
#pragma once

#include <cstdint>

#include "integrals/attraction_tables.hpp"
#include "secondderiv/attraction_expansion.hpp"

namespace secondderiv {

// out(i,j) = s(j,i).
inline Block transpose(const Block& s) {
  Block out;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) out[i + 3 * j] = s[j + 3 * i];
  return out;
}

// ---- overlap and kinetic energy ----
Block dxadxaoverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Block dxadxboverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Block dxbdxboverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Block dxbdxaoverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Block dxadxakineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Block dxadxbkineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Block dxbdxbkineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Block dxbdxakineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);

// ---- nuclear attraction, nucleus at C(3) ----
enum class AttractionBlock { aa, ab, bb, ac, bc, cc, ba, ca, cb };

// Block `which` of the pair; x from attraction_pair with max_order = total
// power + 2.  The caller has checked the powers (check_attraction_powers).
Block attraction_block(AttractionBlock which, const AttractionPair& x, double a, const int32_t* lmnA, double b,
                       const int32_t* lmnB);
// Stops, naming `routine`, unless every power is >= 0 and each primitive's
// power sum is at most 3.
void check_attraction_powers(const char* routine, const int32_t* lmnA, const int32_t* lmnB);

Block dxadxanuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);
Block dxadxbnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);
Block dxbdxbnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);
Block dxadxcnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);
Block dxbdxcnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);
Block dxcdxcnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);
Block dxbdxanuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);
Block dxcdxanuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);
Block dxcdxbnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C);

// ---- coefficient tables ----
// d2G(0:7): second C-derivative of the one-direction table of makegitb
// (PC = P - C).  Powers 0..3 take the tabulated path; any other pair writes a
// notice line and sums term by term.  Orders 0 and 1 are always 0.
inline constexpr auto* makedddcdcgitb = &integrals::direction_table<2>;
// G2(9,0:7), k = i + 3j fastest: second C-derivative of the product table of
// makegggnutb; PA, PB, PC (3); p = a + b.
inline constexpr auto* makedddcdcgggnutb = &integrals::product_table<2>;
// One term (i, r, u) of the makedddcdcgitb sum.
inline constexpr auto* dddcdcgiru = &integrals::direction_term<2>;

}  // namespace secondderiv
