// Integral-direct increment of the Coulomb and scaled exchange potential by
// the potential of the density change rho - rhoold.  Being linear in the
// change, the increment keeps V the potential of the current density as long
// as it was that of rhoold; quartets whose Schwarz bound times the largest
// density change they read stays at or below drctcut are skipped.
//
// Each computed block (RS|PQ) goes to the contraction kernel of the stored
// build in segments: functions A of R and B of S fixed, E of Q fixed, C
// running over the functions of P.
#include "scf/direct_potential.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "integrals/quartet_block.hpp"
#include "scf/two_electron_accumulate.hpp"
#include "scf/two_electron_contract.hpp"

namespace scf {

namespace {

constexpr int64_t kSlots = integrals::kQuartetSlots;

// Adds the block v = (RS|PQ) of two kept shell pairs (the same pair when
// `diagonal`) to the sums, each unordered pair of basis pairs once: the
// weights ½ for A = B, for C = E and for a basis pair with itself restore the
// eight orderings, and a zero weight drops what the other half of a diagonal
// block holds.
void contract_block(const detail::ContractionInput& d, const ShellPairs& p, detail::ShellPair rs, detail::ShellPair pq,
                    bool diagonal, const std::vector<double>& v, double* sums) {
  const auto [R, S] = rs;
  const auto [P, Q] = pq;
  double u[kSlots];
  for (int32_t m = 1; m <= p.shltyp(S); ++m)
    for (int32_t j = (R == S ? m : 1); j <= p.shltyp(R); ++j) {
      const int32_t A = p.tp2pp(j, R), B = p.tp2pp(m, S);
      const int32_t ab = p.pq2i(A, B);
      const detail::PairColumns columns(d, sums, A - 1, B - 1);
      for (int32_t k = 1; k <= p.shltyp(Q); ++k) {
        const int32_t l0 = P == Q ? k : 1, E = p.tp2pp(k, Q);
        for (int32_t l = l0; l <= p.shltyp(P); ++l) {
          const int32_t C = p.tp2pp(l, P), ce = p.pq2i(C, E);
          const double w = (diagonal && ab < ce ? 0.0 : 1.0) * (C == E ? 0.5 : 1.0) * (ab == ce ? 0.5 : 1.0);
          u[l - l0] = w * v[(j - 1) + kSlots * ((m - 1) + kSlots * ((l - 1) + kSlots * (k - 1)))];
        }
        detail::contract_segment(d.nspin, A == B, columns, p.tp2pp(l0, P) - 1, E - 1, p.shltyp(P) - l0 + 1,
                                 A == B ? 0.5 : 1.0, u);
      }
    }
}

void direct_build(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, bool exchange, double xfrac,
                  Arr3 V) {
  const ShellPairs& p = in.pairs;
  const int64_t n = p.nbas;
  std::vector<double> ds(2 * n * n);
  for (int64_t i = 0; i < 2 * n * n; ++i) ds[i] = rho.data()[i] - rhoold.data()[i];
  const detail::ContractionInput d(n, exchange ? 2 : 0, ds.data());
  const bool screen = drctcut > 0.0;
  // Shells gathered once per call, shared read-only by the threads.
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.basis);
  const auto block = [&](detail::ShellPair rs, detail::ShellPair pq, std::vector<double>& v,
                         integrals::QuartetScratch& scratch) {
    const integrals::PreparedShell* const q[4] = {&shells[rs.P - 1], &shells[rs.Q - 1], &shells[pq.P - 1],
                                                  &shells[pq.Q - 1]};
    integrals::quartet_block(in.xyz, q, v.data(), scratch);
  };
  detail::summed_over_team(
      d.sums_size(),
      [&](double* mine) {
        integrals::QuartetScratch scratch;
        std::vector<double> v(kSlots * kSlots * kSlots * kSlots);
#pragma omp for schedule(dynamic, 1)
        for (int64_t o = 1; o <= p.NofShPair; ++o) {
          const detail::ShellPair pq = detail::kept_pair(p, o);
          if (!screen || screening(p.shltyp, p.tp2pp, pq.P, pq.Q, pq.P, pq.Q, in.Vjdg, rhoold, rho, drctcut) == 1) {
            block(pq, pq, v, scratch);
            contract_block(d, p, pq, pq, true, v, mine);
          }
          for (int64_t o2 = o + 1; o2 <= p.NofShPair; ++o2) {
            const detail::ShellPair rs = detail::kept_pair(p, o2);
            if (screen && screening(p.shltyp, p.tp2pp, rs.P, rs.Q, pq.P, pq.Q, in.Vjdg, rhoold, rho, drctcut) != 1)
              continue;
            block(rs, pq, v, scratch);
            contract_block(d, p, rs, pq, false, v, mine);
          }
        }
      },
      [&](const double* sums) { detail::assemble_potential(n, d.nspin, sums, xfrac, true, V.data()); });
}

}  // namespace

void updatedrctxch(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, double xfrac, Arr3 V) {
  if (xfrac == 0.0) {
    updatehartree(in, drctcut, rhoold, rho, V);
    return;
  }
  direct_build(in, drctcut, rhoold, rho, true, xfrac, V);
}

void updatehartree(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, Arr3 V) {
  direct_build(in, drctcut, rhoold, rho, false, 0.0, V);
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
          const double delta =
              std::max({change(a, b), change(a, c), change(a, dd), change(b, c), change(b, dd), change(dd, c)});
          if (threshold < delta * std::sqrt(std::fabs(Vjdg(a, b) * Vjdg(dd, c)))) return 1;
        }
  return 0;
}

}  // namespace scf
