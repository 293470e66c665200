// Derivatives of the one-electron matrices with respect to the position of one
// atom I, over the contracted functions of integrals::calcmtrx:
//   dsmat(c,p,q) = dS_pq/dR_c                        [1/angstrom]
//   dtmat(c,p,q) = dT_pq/dR_c                        [eV/angstrom]
//   dvmat(c,p,q) = dVne_pq/dR_c, every nucleus, I's own included [eV/angstrom]
//   dmmat(c,p,q,d) = d<p|r_d|q>/dR_c, r_d from the coordinate origin [dimensionless]
// c = x, y, z of the displacement, fastest; all (3,n,n) or (3,n,n,3),
// symmetric in (p,q) and overwritten completely.
//
// The dispatchers pick, for one primitive pair (and one nucleus K), which
// centre derivatives count: P and Q are the atoms of the two primitives.  A
// translation-invariant integral whose centres all lie on I has derivative 0
// (overlap and kinetic with P = Q = I, attraction with P = Q = K = I);
// otherwise the derivatives of the centres on I are summed.  The moments are
// not translation invariant, so both centre derivatives count when P = Q = I.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "gradient/derivative_primitives.hpp"
#include "integrals/basis_view.hpp"

namespace gradient {

Triple dxoverlapint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
                    double b, const int32_t* lmnB);
Triple dxkineeneint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
                    double b, const int32_t* lmnB);
Triple dx_xint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
               double b, const int32_t* lmnB);
Triple dx_yint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
               double b, const int32_t* lmnB);
Triple dx_zint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
               double b, const int32_t* lmnB);
// K is the attracting nucleus at C.
Triple dxnuclattint(int32_t I, int32_t P, int32_t Q, int32_t K, const double* A, double a, const int32_t* lmnA,
                    const double* B, double b, const int32_t* lmnB, const double* C);

// The four derivative matrices of atom iatom (1..natom); Zatom(natom),
// xyz(3,natom) in angstrom; nbas only sizes the outputs.  Opens a team of 8
// over the shells; every (p,q)/(q,p) pair is written by one iteration.
void gradmtrx(int32_t iatom, int32_t natom, foundation::CIVec Zatom, foundation::CMat xyz, int32_t nbas,
              const integrals::BasisView& b, foundation::Arr3 dsmat, foundation::Arr3 dtmat, foundation::Arr3 dvmat,
              foundation::Arr4 dmmat);

}  // namespace gradient
