// The common part of the stored and integral-direct potential builds: the
// update rule for one integral, the loops over a block of two kept shell
// pairs, and the per-thread accumulators.
#pragma once

#include <cstdint>
#include <vector>

#include "scf/two_electron.hpp"

namespace scf::detail {

// The densities one build reads (n,n each, column-major): the total T and
// the two spins (for a direct build their changes).
struct BuildDensities {
  int64_t n;
  const double* total;
  const double* spin[2];
};

// One thread's accumulators: vd (n,n) Coulomb, vx (n,n,2) exchange (-K).
struct Accumulator {
  int64_t n;
  bool exchange;
  std::vector<double> vd, vx;
  Accumulator(int64_t n_, bool exchange_)
      : n(n_), exchange(exchange_), vd(n_ * n_, 0.0), vx(exchange_ ? 2 * n_ * n_ : 0, 0.0) {}

  // The integral g = (AB|CE) with its packed pair numbers: weight 2g halved
  // for A = B, for C = E and for equal pairs; four Coulomb and sixteen
  // exchange updates, each written with its mirror.
  void apply(const BuildDensities& d, int64_t A, int64_t B, int64_t C, int64_t E, bool ab_eq_ce, double g) {
    double w = 2.0 * g;
    if (A == B) w *= 0.5;
    if (C == E) w *= 0.5;
    if (ab_eq_ce) w *= 0.5;
    const auto at = [this](int64_t i, int64_t j) { return (i - 1) + (j - 1) * n; };
    const double tec = w * d.total[at(E, C)];
    const double tab = w * d.total[at(A, B)];
    vd[at(A, B)] += tec;
    vd[at(B, A)] += tec;
    vd[at(E, C)] += tab;
    vd[at(C, E)] += tab;
    if (!exchange) return;
    const double u = w / 2.0;
    for (int s = 0; s < 2; ++s) {
      const double* p = d.spin[s];
      double* x = vx.data() + s * n * n;
      const double be = u * p[at(B, E)], ae = u * p[at(A, E)], bc = u * p[at(B, C)], ac = u * p[at(A, C)];
      x[at(A, C)] -= be;
      x[at(C, A)] -= be;
      x[at(B, C)] -= ae;
      x[at(C, B)] -= ae;
      x[at(A, E)] -= bc;
      x[at(E, A)] -= bc;
      x[at(B, E)] -= ac;
      x[at(E, B)] -= ac;
    }
  }

  // Adds this thread's sums into the shared ones (caller holds the lock).
  void merge_into(Accumulator& total) const {
    for (size_t i = 0; i < vd.size(); ++i) total.vd[i] += vd[i];
    for (size_t i = 0; i < vx.size(); ++i) total.vx[i] += vx[i];
  }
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
