// One pass over the stored integrals in memory order, shared by every build
// that contracts Vint with density-like matrices (the SCF's Coulomb and
// exchange, the response code's J and K of general matrices).
//
// Column m of Vint holds the kept pairs (m, r), r >= m, in rows m..N and, for
// m >= 2, the folded pairs (a, a-1+r), a = N+2-m > N/2+1, in rows 1..m-1:
// reading it column by column visits each unordered pair of kept positions
// once, with contiguous reads.  Each thread of an 8-thread team sums into its
// own accumulator (dynamic schedule over columns); the accumulators are
// merged one at a time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/teams.hpp"
#include "scf/two_electron.hpp"

namespace scf::detail {

// make() -> a thread's accumulator; apply(acc, p, q, r, s, same, g) adds the
// integral g = (pq|rs) of the positions of (p,q) and (r,s), same when they are
// one position; merge(acc) runs once per thread inside a critical section.
template <class Make, class Apply, class Merge>
void walk_stored_integrals(const StoredIntegrals& in, Make make, Apply apply, Merge merge) {
  const ShellPairs& p = in.pairs;
  const int64_t n = p.nbas;
  const int64_t N = p.NofShPair > 0 ? in.NofPair : 0;
  const int64_t h = N / 2 + 1;
  // The two functions of each kept position.
  std::vector<int32_t> first(N + 1), second(N + 1);
  for (int32_t q = 1; q <= n && N > 0; ++q)
    for (int32_t pp = q; pp <= n; ++pp) {
      const int32_t pos = in.bapairmap(p.pq2i(pp, q));
      if (pos > 0) {
        first[pos] = pp;
        second[pos] = q;
      }
    }
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    auto mine = make();
    const auto visit = [&](int64_t a, int64_t b, double g) {
      apply(mine, first[a], second[a], first[b], second[b], a == b, g);
    };
#pragma omp for schedule(dynamic, 4)
    for (int64_t k = 1; k <= std::min(h, N); ++k) {
      const double* col = in.Vint.ptr(1, k);
      for (int64_t m = k; m <= N; ++m) visit(k, m, col[m - 1]);
      const int64_t a = N + 2 - k;
      if (k >= 2 && a > h)
        for (int64_t r = 1; r <= k - 1; ++r) visit(a, a - 1 + r, col[r - 1]);
    }
#pragma omp critical
    merge(mine);
  }
}

}  // namespace scf::detail
