// Coulomb and scaled exchange from the stored integrals, rebuilt from nothing.
#include <vector>

#include "scf/two_electron.hpp"
#include "scf/stored_walk.hpp"
#include "scf/two_electron_accumulate.hpp"

namespace scf {

namespace {

void stored_build(const StoredIntegrals& in, CArr3 rho, bool exchange, detail::Accumulator& total) {
  const int64_t n = in.pairs.nbas;
  std::vector<double> t(n * n);
  for (int64_t i = 0; i < n * n; ++i) t[i] = rho.data()[i] + rho.data()[n * n + i];
  const detail::BuildDensities d{n, t.data(), {rho.data(), rho.data() + n * n}};
  detail::walk_stored_integrals(
      in, [&] { return detail::Accumulator(n, exchange); },
      [&](detail::Accumulator& mine, int64_t A, int64_t B, int64_t C, int64_t E, bool same, double g) {
        mine.apply(d, A, B, C, E, same, g);
      },
      [&](const detail::Accumulator& mine) { mine.merge_into(total); });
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
