// Second derivatives of the one-electron matrices with respect to the
// positions of two atoms I and J, over the contracted functions of
// integrals::calcmtrx:
//   S2(k,p,q) = d2 S_pq / dR_I,i dR_J,j                          [1/angstrom^2]
//   T2(k,p,q) = d2 T_pq / dR_I,i dR_J,j                          [eV/angstrom^2]
//   V2(k,p,q) = d2 Vne_pq / dR_I,i dR_J,j, every nucleus, I's and J's own
//               included                                         [eV/angstrom^2]
// k = i + 3(j-1), i (the direction of I) fastest; all (9,n,n), symmetric in
// (p,q) and overwritten completely.  (J,I) is (I,J) with i and j swapped.
//
// The dispatchers sum, for one primitive pair on atoms P, Q (and one nucleus
// K at C), the blocks of secondderiv/second_derivative_primitives.hpp whose
// centres lie on I and J: AA when P = I and P = J, AB when P = I and Q = J,
// AC when P = I and K = J, BA, BB, BC, CA, CB, CC likewise (A, B the first
// and second primitive's centres, C the nucleus).  Every block that applies is
// added, also when several centres share an atom; the sum then cancels only up
// to rounding (translational invariance).
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "integrals/basis_view.hpp"
#include "secondderiv/attraction_expansion.hpp"

namespace secondderiv {

Block dxdxoverlapint(int32_t I, int32_t J, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA,
                     const double* B, double b, const int32_t* lmnB);
Block dxdxkineeneint(int32_t I, int32_t J, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA,
                     const double* B, double b, const int32_t* lmnB);
// Primitives of power sum 0..3 (more stops the run).
Block dxdxnuclattint(int32_t I, int32_t J, int32_t P, int32_t Q, int32_t K, const double* A, double a,
                     const int32_t* lmnA, const double* B, double b, const int32_t* lmnB, const double* C);

// The three matrices of atoms iatom, jatom (1..natom; equal for the diagonal
// block); Zatom(natom), xyz(3,natom) in angstrom; nbas only sizes the
// outputs.  Opens a team of 8 over the shells; every (p,q)/(q,p) pair is
// written by one iteration.
void scndmtrx(int32_t iatom, int32_t jatom, int32_t natom, foundation::CIVec Zatom, foundation::CMat xyz, int32_t nbas,
              const integrals::BasisView& b, foundation::Arr3 S2, foundation::Arr3 T2, foundation::Arr3 V2);

}  // namespace secondderiv
