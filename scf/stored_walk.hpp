// One pass over the stored integrals in memory order, shared by every build
// that contracts Vint with density-like matrices (the SCF's Coulomb and
// exchange, the response code's J and K of general matrices).
//
// Column m of Vint holds the kept pairs (m, r), r >= m, in rows m..N and, for
// m >= 2, the folded pairs (a, a-1+r), a = N+2-m > N/2+1, in rows 1..m-1:
// reading it column by column visits each unordered pair of kept positions
// once, with contiguous reads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/teams.hpp"
#include "scf/two_electron.hpp"

namespace scf::detail {

// The two functions (first >= second) of each kept position 1..N.
struct KeptPositions {
  std::vector<int32_t> first, second;
};
inline KeptPositions kept_positions(const StoredIntegrals& in) {
  const ShellPairs& p = in.pairs;
  const int64_t n = p.nbas;
  const int64_t N = p.NofShPair > 0 ? in.NofPair : 0;
  KeptPositions k{std::vector<int32_t>(N + 1), std::vector<int32_t>(N + 1)};
  for (int32_t q = 1; q <= n && N > 0; ++q)
    for (int32_t pp = q; pp <= n; ++pp) {
      const int32_t pos = in.bapairmap(p.pq2i(pp, q));
      if (pos > 0) {
        k.first[pos] = pp;
        k.second[pos] = q;
      }
    }
  return k;
}

// The walk is cut into kStoredShares shares of consecutive columns.  Every
// column holds N integrals, so equal counts of columns are equal work; each
// share is summed into its own accumulator and the accumulators are added in
// share order, so a build gives the same bits whatever the team and however
// its threads took the shares.
inline constexpr int kStoredShares = foundation::kTeam;

// The runs of columns [first, last) of the walk: run(a, b0, count, g) gets
// the integrals g[i] of position a with positions b0 + i, i < count,
// contiguous in Vint (b0 >= a; b0 = a for the first integral of a run only).
template <class Run>
void for_each_run_of_share(const StoredIntegrals& in, int share, Run run) {
  const int64_t N = in.pairs.NofShPair > 0 ? in.NofPair : 0;
  const int64_t h = N / 2 + 1, columns = std::min(h, N);
  const int64_t first = 1 + columns * share / kStoredShares, last = 1 + columns * (share + 1) / kStoredShares;
  for (int64_t k = first; k < last; ++k) {
    // The folded rows first: the column is then read front to back.
    const double* col = in.Vint.ptr(1, k);
    const int64_t a = N + 2 - k;
    if (k >= 2 && a > h) run(a, a, k - 1, col);
    run(k, k, N - k + 1, col + (k - 1));
  }
}

// The walk by runs with one accumulator per share: run(acc, a, b0, count, g)
// as in for_each_run_of_share; make() -> an accumulator; merge(acc) runs for
// each share in order (foundation::merged_in_share_order).
template <class Make, class Run, class Merge>
void walk_stored_runs(const StoredIntegrals& in, Make make, Run run, Merge merge) {
  foundation::merged_in_share_order(
      kStoredShares,
      [&](int share) {
        auto acc = make();
        for_each_run_of_share(in, share,
                              [&](int64_t a, int64_t b0, int64_t count, const double* g) { run(acc, a, b0, count, g); });
        return acc;
      },
      merge);
}

// make() -> an accumulator; apply(acc, p, q, r, s, same, g) adds the
// integral g = (pq|rs) of the positions of (p,q) and (r,s), same when they are
// one position; merge(acc) runs for each share in order (walk_stored_runs).
template <class Make, class Apply, class Merge>
void walk_stored_integrals(const StoredIntegrals& in, Make make, Apply apply, Merge merge) {
  const KeptPositions kp = kept_positions(in);
  walk_stored_runs(
      in, make,
      [&](auto& mine, int64_t a, int64_t b0, int64_t count, const double* g) {
        for (int64_t i = 0; i < count; ++i) {
          const int64_t b = b0 + i;
          apply(mine, kp.first[a], kp.second[a], kp.first[b], kp.second[b], a == b, g[i]);
        }
      },
      merge);
}

}  // namespace scf::detail
