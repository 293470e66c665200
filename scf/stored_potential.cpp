// Coulomb and scaled exchange from the stored integrals, rebuilt from nothing.
#include <vector>

#include "foundation/index_maps.hpp"
#include "foundation/teams.hpp"
#include "scf/two_electron.hpp"
#include "scf/two_electron_accumulate.hpp"

namespace scf {

namespace {

void stored_build(const StoredIntegrals& in, CArr3 rho, bool exchange, detail::Accumulator& total) {
  const ShellPairs& p = in.pairs;
  const int64_t n = p.nbas;
  std::vector<double> t(n * n);
  for (int64_t i = 0; i < n * n; ++i) t[i] = rho.data()[i] + rho.data()[n * n + i];
  const detail::BuildDensities d{n, t.data(), {rho.data(), rho.data() + n * n}};
  const int64_t npair = in.NofPair;

#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    detail::Accumulator mine(n, exchange);
    const auto visit = [&](int32_t A, int32_t B, int32_t C, int32_t E, auto...) {
      const int32_t ab = p.pq2i(A, B), ce = p.pq2i(C, E);
      const foundation::Fold f = foundation::ij2mn(npair, in.bapairmap(ab), in.bapairmap(ce));
      mine.apply(d, A, B, C, E, ab == ce, in.Vint(f.m, f.k));
    };
#pragma omp for schedule(dynamic, 1)
    for (int64_t o = 1; o <= p.NofShPair; ++o) {
      const detail::ShellPair pq = detail::kept_pair(p, o);
      detail::diagonal_block(p, pq, visit);
      for (int64_t o2 = o + 1; o2 <= p.NofShPair; ++o2) detail::offdiagonal_block(p, pq, detail::kept_pair(p, o2), visit);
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
