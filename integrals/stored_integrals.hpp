// Two-electron integrals over the kept basis pairs, built once per geometry:
// the packed in-core array Vint or the screening diagonal Vjdg, both in eV.
//
// Vint(NofPair, NofPair/2+1): with K and K' the positions of the basis pairs
// {p,q} and {r,s} among the kept pairs (bapairmap(pq2i(p,q))), (pq|rs) is
// stored once at the folded address ij2mn(NofPair, K, K'), whatever the order
// of the eight equivalent index orderings.
// Vjdg(nbas,nbas): (pq|pq) for the function pairs of kept shell pairs, else 0.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "integrals/basis_view.hpp"

namespace integrals {

// The kept pairs: shell pairs tu(:, shpairlist(1..NofShPair)); NofPair kept
// basis pairs with bapairmap(nbas(nbas+1)/2) and pq2i(nbas,nbas).
struct KeptPairs {
  int32_t NofShPair = 0;
  foundation::CIVec shpairlist;
  foundation::CIMat tu;
  int32_t NofPair = 0;
  foundation::CIVec bapairmap;
  foundation::CIMat pq2i;
};

// Opens a team of 8 over the kept shell pairs.
void calcvint(foundation::CMat xyz, const BasisView& b, const KeptPairs& kept, foundation::Mat Vint);
void calcvjdg(foundation::CMat xyz, const BasisView& b, const KeptPairs& kept, foundation::Mat Vjdg);

// The gathered lists of one quartet block: function pairs of (P,Q) as rows and
// of (R,S) as columns; pairs(:,row,col) = (K', K), values(row,col) the
// integral.  Column-major (2,49,49) and (49,49).
struct GatheredBlock {
  int32_t nRS = 0, nPQ = 0;
  int32_t pairs[49][49][2] = {};
  double values[49][49] = {};
};

// vquartet(7,7,7,7) is the block of calcvint_sub(R, S, P, Q).
void deformv(const BasisView& b, foundation::CIVec bapairmap, foundation::CIMat pq2i, int32_t R, int32_t S,
             int32_t P, int32_t Q, const double* vquartet, GatheredBlock& out);

}  // namespace integrals
