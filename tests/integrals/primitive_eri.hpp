// One primitive repulsion integral (ab|cd) through the documented calling
// sequence of the primitive routines: pair quantities, squared distances,
// Boys argument and table, one C table per direction, then elecrepint.
#pragma once

#include <cstdint>

#include "integrals/gaussian_product.hpp"
#include "integrals/primitive_integrals.hpp"

namespace test_eri {

inline double primitive(const double* A, double a, const int32_t* lA, const double* B, double b,
                        const int32_t* lB, const double* C, double c, const int32_t* lC, const double* D,
                        double d, const int32_t* lD) {
  const integrals::PairQuantities pq = integrals::makepqnew(A, a, B, b, C, c, D, d);
  const double X = a * b * integrals::squared_distance(A, B) / pq.p + c * d * integrals::squared_distance(C, D) / pq.q;
  const double T = integrals::calcargu(A, a, B, b, C, c, D, d);
  int32_t L = 0;
  for (int k = 0; k < 3; ++k) L += lA[k] + lB[k] + lC[k] + lD[k];
  double F[16], Ct[3][16];
  integrals::makefnutb(T, L, F);
  for (int k = 0; k < 3; ++k)
    integrals::makecitb(lA[k], lB[k], pq.PA[k], pq.PB[k], pq.p, lC[k], lD[k], pq.QC[k], pq.QD[k], pq.q, pq.PQ[k],
                        Ct[k]);
  return integrals::elecrepint(lA, lB, lC, lD, pq.p, pq.q, X, Ct[0], Ct[1], Ct[2], F);
}

}  // namespace test_eri
