// First derivatives of one-electron integrals over single unnormalised
// Cartesian Gaussian primitives (the conventions of integrals/primitive_integrals.hpp)
// with respect to nuclear positions.  Each returns the x, y, z components of
// the derivative with respect to one centre, in the unit of the underived
// integral per angstrom.
//
// A primitive depends on its centre through (r-A)^l exp(-a|r-A|^2), so
//   d/dA_c G(l) = 2a G(l + 1_c) - l_c G(l - 1_c),
// the lowered term only for l_c > 0.  The moment operators stay measured from
// the coordinate origin and the attracting nucleus C stays fixed.  The nucleus
// derivative differentiates the Taketa-Huzinaga-O-ohata expansion
//   <a|1/|r-C||b> = 2 pi/p exp(-mu) sum_nu G_nu(PC) F_nu(p |P-C|^2)
// with respect to C.  All functions are pure and re-entrant.
#pragma once

#include <array>
#include <cstdint>

#include "integrals/attraction_tables.hpp"

namespace gradient {

using Triple = std::array<double, 3>;

// ---- raise/lower rule: derivative with respect to the first (a) or second (b) centre ----
Triple dxaoverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxboverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxakineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxbkineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxa_xint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxb_xint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxa_yint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxb_yint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxa_zint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
Triple dxb_zint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB);
// The six powers sum to at most 6 (one of them is raised).
Triple dxanuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                     const double* C);
Triple dxbnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                     const double* C);

// ---- nucleus derivative ----
// d/dC <a|1/|r-C||b>; exactly 0 when mu = ab|A-B|^2/p > 500 and for a negative
// power.  Stops when the six powers sum to more than 6 (the tables hold the
// Boys orders 0..7).
Triple dxcnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                     const double* C);
// dG(3,0:7), direction fastest: d/dC of the product table of makegggnutb.
inline constexpr auto* makeddcgggnutb = &integrals::product_table<1>;
// dG(0:7): d/dC of the one-direction table of makegitb (PC = P - C).  Powers
// 0..3 take the tabulated path; any other pair writes a notice line and sums
// term by term.  Orders above 7 are not stored.
inline constexpr auto* makeddcgitb = &integrals::direction_table<1>;
// One term (i, r, u) of the makeddcgitb sum.
inline constexpr auto* ddcgiru = &integrals::direction_term<1>;

}  // namespace gradient
