// The common part of the integral-direct builds (potential and derivatives):
// the densities they read and the loops over a block of two kept shell pairs.
#pragma once

#include <cstdint>

#include "scf/two_electron.hpp"

namespace scf::detail {

// The densities one build reads (n,n each, column-major): the total T and
// the two spins (for a direct build their changes).
struct BuildDensities {
  int64_t n;
  const double* total;
  const double* spin[2];
};

// Shells (P,Q) of kept pair o.
struct ShellPair {
  int32_t P, Q;
};
inline ShellPair kept_pair(const ShellPairs& p, int64_t o) {
  const int32_t k = p.shpairlist(o);
  return {p.tu(1, k), p.tu(2, k)};
}

// Visits the integrals of the block of pair o with itself: f(A,B,C,E, m,l,i,k)
// for slot indices (m,l | i,k) of (P,Q | P,Q), each unordered pair of basis
// pairs once (pq2i(A,B) >= pq2i(C,E)).
template <class F>
void diagonal_block(const ShellPairs& p, ShellPair pq, F&& f) {
  const auto [P, Q] = pq;
  for (int32_t k = 1; k <= p.shltyp(Q); ++k)
    for (int32_t i = (P == Q ? k : 1); i <= p.shltyp(P); ++i)
      for (int32_t l = 1; l <= p.shltyp(Q); ++l)
        for (int32_t m = (P == Q ? l : 1); m <= p.shltyp(P); ++m) {
          const int32_t C = p.tp2pp(i, P), E = p.tp2pp(k, Q), A = p.tp2pp(m, P), B = p.tp2pp(l, Q);
          if (p.pq2i(A, B) < p.pq2i(C, E)) continue;
          f(A, B, C, E, m, l, i, k);
        }
}

// Visits the integrals (RS|PQ) of pair o' = (R,S) with pair o = (P,Q):
// f(A,B,C,E, j,m,l,k) with A, B functions of R, S and C, E of P, Q.
template <class F>
void offdiagonal_block(const ShellPairs& p, ShellPair pq, ShellPair rs, F&& f) {
  const auto [P, Q] = pq;
  const auto [R, S] = rs;
  for (int32_t k = 1; k <= p.shltyp(Q); ++k)
    for (int32_t l = (P == Q ? k : 1); l <= p.shltyp(P); ++l)
      for (int32_t m = 1; m <= p.shltyp(S); ++m)
        for (int32_t j = (R == S ? m : 1); j <= p.shltyp(R); ++j)
          f(p.tp2pp(j, R), p.tp2pp(m, S), p.tp2pp(l, P), p.tp2pp(k, Q), j, m, l, k);
}

}  // namespace scf::detail
