// The quartet loop of the integral-direct derivative Fock builds, and their
// contraction of a derivative block with the densities.
//
// Every unordered pair of kept shell pairs is visited once (a pair with itself
// included); the later pair of a block comes first, (R S | P Q).  The kept
// pairs are cut into kDerivativeShares fixed shares (pair o to share
// o mod kDerivativeShares), which a team of up to 8 threads takes as its
// threads come free.  A worker per share supplies the blocks and contracts
// them into its private sums:
//   const double* block(W, X, Y, Z)   the D values of each function quartet
//                                     ahead of the slots, (D,7,7,7,7);
//   void contract(A, B, C, E, same_pair, const double* g)
//                                     one function quartet (AB|CE), each
//                                     unordered pair of basis pairs once,
//                                     same_pair when {A,B} = {C,E};
// and merge(worker) adds its sums into the shared result, the shares in
// order: the same bits whatever the team.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/teams.hpp"
#include "scf/two_electron_accumulate.hpp"

namespace gradient {

inline constexpr int kDerivativeShares = 16;

// select(W,X,Y,Z) decides which quartets are computed at all.
template <int D, class Select, class MakeWorker, class Merge>
void derivative_quartet_loop(const scf::ShellPairs& p, const Select& select, const MakeWorker& make_worker,
                             const Merge& merge) {
  constexpr int64_t kS = 7;
  const auto slot = [](int32_t a, int32_t b, int32_t c, int32_t d) {
    return D * ((a - 1) + kS * ((b - 1) + kS * ((c - 1) + kS * (d - 1))));
  };
  foundation::merged_in_share_order(
      kDerivativeShares,
      [&](int share) {
        auto worker = make_worker();
        for (int64_t o = 1 + share; o <= p.NofShPair; o += kDerivativeShares) {
          const scf::detail::ShellPair pq = scf::detail::kept_pair(p, o);
          if (select(pq.P, pq.Q, pq.P, pq.Q)) {
            const double* g = worker.block(pq.P, pq.Q, pq.P, pq.Q);
            scf::detail::diagonal_block(p, pq, [&](int32_t A, int32_t B, int32_t C, int32_t E, int32_t m, int32_t l,
                                                   int32_t i, int32_t k) {
              worker.contract(A, B, C, E, p.pq2i(A, B) == p.pq2i(C, E), g + slot(m, l, i, k));
            });
          }
          for (int64_t o2 = o + 1; o2 <= p.NofShPair; ++o2) {
            const scf::detail::ShellPair rs = scf::detail::kept_pair(p, o2);
            if (!select(rs.P, rs.Q, pq.P, pq.Q)) continue;
            const double* g = worker.block(rs.P, rs.Q, pq.P, pq.Q);
            scf::detail::offdiagonal_block(p, pq, rs, [&](int32_t A, int32_t B, int32_t C, int32_t E, int32_t j,
                                                          int32_t m, int32_t l, int32_t k) {
              worker.contract(A, B, C, E, p.pq2i(A, B) == p.pq2i(C, E), g + slot(j, m, l, k));
            });
          }
        }
        return worker;
      },
      merge);
}

// Derivative Coulomb and exchange sums of D components per basis pair:
//   vd(D,n,n)    += sum P_tot(l,s) dg(mu nu|l s),
//   vx(D,n,n,2)  -= sum P_s(nu,s) dg(mu nu|l s) over (mu,l) (exchange, with its sign),
// each function quartet weighted for the permutations it stands for (2 for
// distinct pairs, halved for A = B, for C = E and for equal pairs).
template <int D>
struct DerivativeFock {
  int64_t n;
  bool exchange;
  std::vector<double> vd, vx;
  DerivativeFock(int64_t n_, bool exchange_)
      : n(n_), exchange(exchange_), vd(D * n_ * n_, 0.0), vx(exchange_ ? 2 * D * n_ * n_ : 0, 0.0) {}

  void add(const scf::detail::BuildDensities& d, int64_t A, int64_t B, int64_t C, int64_t E, bool same_pair,
           const double* g) {
    double w = 2.0;
    if (A == B) w *= 0.5;
    if (C == E) w *= 0.5;
    if (same_pair) w *= 0.5;
    const auto at = [this](int64_t i, int64_t j) { return (i - 1) + (j - 1) * n; };
    const double tce = w * d.total[at(C, E)], tab = w * d.total[at(A, B)];
    double* ab = &vd[D * at(A, B)];
    double* ba = &vd[D * at(B, A)];
    double* ce = &vd[D * at(C, E)];
    double* ec = &vd[D * at(E, C)];
    for (int c = 0; c < D; ++c) {
      ab[c] += tce * g[c];
      ba[c] += tce * g[c];
      ce[c] += tab * g[c];
      ec[c] += tab * g[c];
    }
    if (!exchange) return;
    const double u = -0.5 * w;
    for (int s = 0; s < 2; ++s) {
      const double* p = d.spin[s];
      double* x = vx.data() + s * D * n * n;
      // (target row, target column, density element): the four exchange
      // terms of (AB|CE) and their transposes.
      const int64_t pairs[4][2] = {{A, C}, {A, E}, {B, C}, {B, E}};
      const double dens[4] = {u * p[at(B, E)], u * p[at(B, C)], u * p[at(A, E)], u * p[at(A, C)]};
      for (int t = 0; t < 4; ++t) {
        double* xy = x + D * at(pairs[t][0], pairs[t][1]);
        double* yx = x + D * at(pairs[t][1], pairs[t][0]);
        for (int c = 0; c < D; ++c) {
          xy[c] += dens[t] * g[c];
          yx[c] += dens[t] * g[c];
        }
      }
    }
  }

  void merge_into(DerivativeFock& total) const {
    for (size_t i = 0; i < vd.size(); ++i) total.vd[i] += vd[i];
    for (size_t i = 0; i < vx.size(); ++i) total.vx[i] += vx[i];
  }
};

}  // namespace gradient
