// Integral-direct increment of the Coulomb and scaled exchange potential by
// the potential of the density change rho - rhoold.  Being linear in the
// change, the increment keeps V the potential of the current density as long
// as it was that of rhoold; quartets whose Schwarz bound times the largest
// density change they read stays at or below drctcut are skipped.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/teams.hpp"
#include "integrals/quartet_block.hpp"
#include "scf/direct_potential.hpp"
#include "scf/two_electron_accumulate.hpp"

namespace scf {

namespace {

constexpr int64_t kSlots = integrals::kQuartetSlots;

inline double quartet(const std::vector<double>& v, int32_t a, int32_t b, int32_t c, int32_t d) {
  return v[(a - 1) + kSlots * ((b - 1) + kSlots * ((c - 1) + kSlots * (d - 1)))];
}

void direct_build(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, bool exchange,
                  detail::Accumulator& total) {
  const ShellPairs& p = in.pairs;
  const int64_t n = p.nbas;
  std::vector<double> ds(2 * n * n), t(n * n);
  for (int64_t i = 0; i < 2 * n * n; ++i) ds[i] = rho.data()[i] - rhoold.data()[i];
  for (int64_t i = 0; i < n * n; ++i) t[i] = ds[i] + ds[n * n + i];
  const detail::BuildDensities d{n, t.data(), {ds.data(), ds.data() + n * n}};
  const bool screen = drctcut > 0.0;
  // Shells gathered once per call, shared read-only by the threads.
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.basis);
  const auto block = [&](int32_t W, int32_t X, int32_t Y, int32_t Z, std::vector<double>& v,
                         integrals::QuartetScratch& scratch) {
    const integrals::PreparedShell* const q[4] = {&shells[W - 1], &shells[X - 1], &shells[Y - 1], &shells[Z - 1]};
    integrals::quartet_block(in.xyz, q, v.data(), scratch);
  };

#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    detail::Accumulator mine(n, exchange);
    integrals::QuartetScratch scratch;
    std::vector<double> v(kSlots * kSlots * kSlots * kSlots);
#pragma omp for schedule(dynamic, 1)
    for (int64_t o = 1; o <= p.NofShPair; ++o) {
      const detail::ShellPair pq = detail::kept_pair(p, o);
      if (!screen || screening(p.shltyp, p.tp2pp, pq.P, pq.Q, pq.P, pq.Q, in.Vjdg, rhoold, rho, drctcut) == 1) {
        block(pq.P, pq.Q, pq.P, pq.Q, v, scratch);
        detail::diagonal_block(p, pq, [&](int32_t A, int32_t B, int32_t C, int32_t E, int32_t m, int32_t l,
                                          int32_t i, int32_t k) {
          mine.apply(d, A, B, C, E, p.pq2i(A, B) == p.pq2i(C, E), quartet(v, m, l, i, k));
        });
      }
      for (int64_t o2 = o + 1; o2 <= p.NofShPair; ++o2) {
        const detail::ShellPair rs = detail::kept_pair(p, o2);
        if (screen && screening(p.shltyp, p.tp2pp, rs.P, rs.Q, pq.P, pq.Q, in.Vjdg, rhoold, rho, drctcut) != 1)
          continue;
        block(rs.P, rs.Q, pq.P, pq.Q, v, scratch);
        detail::offdiagonal_block(p, pq, rs, [&](int32_t A, int32_t B, int32_t C, int32_t E, int32_t j, int32_t m,
                                                 int32_t l, int32_t k) {
          mine.apply(d, A, B, C, E, p.pq2i(A, B) == p.pq2i(C, E), quartet(v, j, m, l, k));
        });
      }
    }
#pragma omp critical
    mine.merge_into(total);
  }
}

}  // namespace

void updatedrctxch(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, double xfrac, Arr3 V) {
  if (xfrac == 0.0) {
    updatehartree(in, drctcut, rhoold, rho, V);
    return;
  }
  const int64_t n = in.pairs.nbas;
  detail::Accumulator total(n, true);
  direct_build(in, drctcut, rhoold, rho, true, total);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < n * n; ++i) V.data()[s * n * n + i] += total.vd[i] + xfrac * total.vx[s * n * n + i];
}

void updatehartree(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, Arr3 V) {
  const int64_t n = in.pairs.nbas;
  detail::Accumulator total(n, false);
  direct_build(in, drctcut, rhoold, rho, false, total);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < n * n; ++i) V.data()[s * n * n + i] += total.vd[i];
}

int32_t screening(CIVec shltyp, CIMat tp2pp, int32_t W, int32_t X, int32_t Y, int32_t Z, CMat Vjdg, CArr3 rhoold,
                  CArr3 rho, double threshold) {
  const auto change = [&](int32_t x, int32_t y) {
    return std::max(std::fabs(rho(x, y, 1) - rhoold(x, y, 1)), std::fabs(rho(x, y, 2) - rhoold(x, y, 2)));
  };
  for (int32_t i = 1; i <= shltyp(Z); ++i)
    for (int32_t j = (Y == Z ? i : 1); j <= shltyp(Y); ++j)
      for (int32_t k = 1; k <= shltyp(X); ++k)
        for (int32_t l = (W == X ? k : 1); l <= shltyp(W); ++l) {
          const int32_t a = tp2pp(l, W), b = tp2pp(k, X), c = tp2pp(j, Y), dd = tp2pp(i, Z);
          const double delta = std::max({change(a, b), change(a, c), change(a, dd), change(b, c), change(b, dd),
                                         change(dd, c)});
          if (threshold < delta * std::sqrt(std::fabs(Vjdg(a, b) * Vjdg(dd, c)))) return 1;
        }
  return 0;
}

}  // namespace scf
