// Four-index transformation of the stored AO integrals into MO integrals over
// chosen orbital blocks, in two halves:
//   ket half:  H(P, a + na (b-1)) = sum_{m,l} (P|m l) Ca(m,a) Cb(l,b)
//              for every packed AO pair P = pq2i(p,q), 1..n(n+1)/2;
//   bra half:  for one ket column, R(c + nc (d-1)) = sum_{p,q} (pq|ket) Cc(p,c) Cd(q,d).
// Transforming only the blocks a caller sums over (occupied-virtual pairs for
// MP2) costs O(o n^4) instead of O(n^5) and far less memory; the full
// transform is the case of all orbitals.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"

namespace response {

// The stored integrals as read by pair number: (P|R) = Vint(ij2mn(NofPair,
// bapairmap(P), bapairmap(R))), 0 when either pair is dropped.
struct PackedIntegrals {
  int64_t nbas;
  int32_t NofPair;
  foundation::CIVec bapairmap;  // (n(n+1)/2)
  foundation::CIMat pq2i;       // (n,n)
  foundation::CMat Vint;        // (NofPair, NofPair/2+1)
};

// Columns first..first+count-1 of an (n, >=) coefficient matrix.
struct OrbitalBlock {
  foundation::CMat c;
  int64_t first, count;
  double operator()(int64_t mu, int64_t j) const { return c(mu, first + j - 1); }
};

// H (n(n+1)/2, na nb), team of 8 over P.
std::vector<double> ket_transform(const PackedIntegrals& v, OrbitalBlock Ca, OrbitalBlock Cb);

// Bra half of ket column `col` of H: out(nc, nd).  scratch holds 2 n max(n, nd) reals.
void bra_transform(const PackedIntegrals& v, const std::vector<double>& H, int64_t col, OrbitalBlock Cc,
                   OrbitalBlock Cd, double* out, double* scratch);

// Bra half of every column of H: R(c + nc (d-1), col), team of 8 over the columns.
std::vector<double> bra_transform_all(const PackedIntegrals& v, const std::vector<double>& H, OrbitalBlock Cc,
                                      OrbitalBlock Cd);

// Scratch length of bra_transform.
inline int64_t bra_scratch(int64_t n, int64_t nd) { return 2 * n * (n > nd ? n : nd); }

// Half transform of a symmetric AO matrix M (n,n): out(nc,nd) = Cc^T M Cd;
// t (n,nd) is scratch.
void half_product(const double* M, int64_t n, OrbitalBlock Cc, OrbitalBlock Cd, double* out, double* t);

}  // namespace response
