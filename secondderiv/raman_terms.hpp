// The ten trace terms of the polarizability derivative of atom A,
//   out(k,i,j) = sign sum_s sum_{mu,nu} A_s(...) B_s(...),
// k the displacement direction, i <= j the field directions, stored at
// (k,i,j) and (k,j,i).  Each operand is an AO array (n,n) with an optional
// leading direction index (3,...), an optional spin index and 0, 1 or 2
// trailing field indices; a spinless operand counts for every spin.  The
// field indices go either both to the operand with two of them, or one to
// each operand, the product then symmetrised: A(i) B(j) + A(j) B(i).
//
//   term  A                   B                     sign
//   01    pe (n,n,2,3)        dmmat (3,n,n,3)       -1    split
//   02    pee (n,n,2,3,3)     h^k (3,n,n)           -1
//   03    wee (n,n,2,3,3)     dsmat (3,n,n)         +1
//   04    pe                  dgpe (3,n,n,2,3)      -1/2  split
//   05    pee                 dgmat (3,n,n,2)       -1/2
//   06    rho (n,n,2)         dgpee (3,n,n,2,3,3)   -1/2
//   07    M1 (3,n,n,2,3)      dipint (n,n,3)        -1    split
//   08    M2 (3,n,n,2,3,3)    S (n,n)               +1
//   09    gdmtr (3,n,n,2)     gpee (n,n,2,3,3)      -1
//   10    M1                  gpe (n,n,2,3)         -1    split
//
// The restricted forms read one spin (the spin index of extent 1) and weigh
// it by 2 for the second spin.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace secondderiv {

inline constexpr int32_t kRamanTerms = 10;

// The arrays the terms read.
enum class RamanArray { pe, pee, wee, gpe, gpee, dgpe, dgpee, rho, gdmtr, dgmat, dmmat, hk, dsmat, dipint, S, M1, M2 };
inline constexpr int kRamanArrays = 17;

// Operands of term t (1..10).
RamanArray raman_operand_a(int32_t term);
RamanArray raman_operand_b(int32_t term);

// Term t with spins 1..`summed` summed, weight `weight`; spinsA, spinsB are
// the stored spin extents of A and B (ignored for spinless operands).
void ramanact(int32_t term, int64_t n, int32_t summed, double weight, const double* A, int32_t spinsA,
              const double* B, int32_t spinsB, foundation::Arr3 out);

// The two-spin term and its restricted form, out (3,3,3).
void hf_ramanact(int32_t term, int64_t n, const double* A, const double* B, foundation::Arr3 out);
void hf_ramanact_rhf(int32_t term, int64_t n, const double* A, const double* B, foundation::Arr3 out);

}  // namespace secondderiv
