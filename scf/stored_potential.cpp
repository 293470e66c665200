// Coulomb and scaled exchange from the stored integrals, rebuilt from nothing.
#include <algorithm>
#include <vector>

#include "foundation/teams.hpp"
#include "scf/two_electron.hpp"
#include "scf/two_electron_accumulate.hpp"

namespace scf {

namespace {

// Every unordered pair of kept basis pairs has one element of Vint, and the
// pairs of the kept shell pairs are exactly the kept basis pairs, so walking
// Vint in memory order visits the same integrals as a walk over shell-pair
// blocks, with contiguous reads.  Column k holds the pairs (k, m), m >= k, in
// its rows k..N and, for k >= 2, the folded pairs (a, a-1+r), a = N+2-k > N/2+1,
// in its rows r = 1..k-1.
void stored_build(const StoredIntegrals& in, CArr3 rho, bool exchange, detail::Accumulator& total) {
  const ShellPairs& p = in.pairs;
  const int64_t n = p.nbas;
  const int64_t N = p.NofShPair > 0 ? in.NofPair : 0;
  const int64_t h = N / 2 + 1;
  std::vector<double> t(n * n);
  for (int64_t i = 0; i < n * n; ++i) t[i] = rho.data()[i] + rho.data()[n * n + i];
  const detail::BuildDensities d{n, t.data(), {rho.data(), rho.data() + n * n}};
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
    detail::Accumulator mine(n, exchange);
    const auto visit = [&](int64_t a, int64_t b, double g) {
      mine.apply(d, first[a], second[a], first[b], second[b], a == b, g);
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
    mine.merge_into(total);
  }
}

}  // namespace

void calcvdrctxch(const StoredIntegrals& in, CArr3 rho, double xfrac, Arr3 V) {
  if (xfrac == 0.0) {
    calcvhartree(in, rho, V);
    return;
  }
  const int64_t n = in.pairs.nbas;
  detail::Accumulator total(n, true);
  stored_build(in, rho, true, total);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < n * n; ++i) V.data()[s * n * n + i] = total.vd[i] + xfrac * total.vx[s * n * n + i];
}

void calcvhartree(const StoredIntegrals& in, CArr3 rho, Arr3 V) {
  const int64_t n = in.pairs.nbas;
  detail::Accumulator total(n, false);
  stored_build(in, rho, false, total);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < n * n; ++i) V.data()[s * n * n + i] = total.vd[i];
}

void dipolemom(CArr3 dipint, CArr3 rho, double* mu) {
  const int64_t n = rho.extent(1);
  for (int k = 1; k <= 3; ++k) {
    mu[k - 1] = 0.0;
    for (int64_t i = 1; i <= n; ++i)
      for (int64_t j = 1; j <= n; ++j) mu[k - 1] -= (rho(j, i, 1) + rho(j, i, 2)) * dipint(i, j, k);
  }
}

}  // namespace scf
