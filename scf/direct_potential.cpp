// Integral-direct increment of the Coulomb and scaled exchange potential by
// the potential of the density change rho - rhoold.  Being linear in the
// change, the increment keeps V the potential of the current density as long
// as it was that of rhoold.  A quartet of shell pairs is skipped when its
// Schwarz bound (the largest sqrt|Vjdg| of each pair, multiplied) times the
// largest density change it reads stays at or below drctcut.
//
// The blocks come from the molecular-axes and local-frame kernels of the
// stored build, on primitive-pair records made once per call.  Each computed
// block (RS|PQ) goes to the contraction kernel of the stored build in
// segments: functions A of R and B of S fixed, E of Q fixed, C running over
// the functions of P.
#include "scf/direct_potential.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/units.hpp"
#include "integrals/quartet_block.hpp"
#include "scf/two_electron_accumulate.hpp"
#include "scf/two_electron_contract.hpp"

namespace scf {

namespace {

constexpr int64_t kSlots = integrals::kQuartetSlots;

// What the quartet loop reads besides the densities: the prepared shells
// and shell pairs, the atoms in bohr and the Schwarz factor of each kept pair.
struct DirectSetup {
  std::vector<integrals::PreparedShell> shells;
  std::vector<double> bohr;
  integrals::PreparedPairs pairs;  // of kept pair o at o - 1
  std::vector<double> schwarz;     // of kept pair o at o - 1: max sqrt|Vjdg| over its functions
};

DirectSetup setup(const DirectIntegrals& in) {
  const ShellPairs& p = in.pairs;
  DirectSetup s;
  s.shells = integrals::prepare_shells(in.basis);
  const int64_t natom = in.xyz.extent(2);
  s.bohr.resize(3 * natom);
  for (int64_t a = 1; a <= natom; ++a)
    for (int c = 1; c <= 3; ++c) s.bohr[(c - 1) + 3 * (a - 1)] = in.xyz(c, a) / foundation::kBohr;
  std::vector<std::array<int32_t, 2>> list(p.NofShPair);
  s.schwarz.resize(p.NofShPair);
  for (int64_t o = 1; o <= p.NofShPair; ++o) {
    const auto [P, Q] = detail::kept_pair(p, o);
    list[o - 1] = {P, Q};
    double q = 0.0;
    for (int32_t k = 1; k <= p.shltyp(Q); ++k)
      for (int32_t l = 1; l <= p.shltyp(P); ++l) q = std::max(q, std::fabs(in.Vjdg(p.tp2pp(l, P), p.tp2pp(k, Q))));
    s.schwarz[o - 1] = std::sqrt(q);
  }
  s.pairs = integrals::prepare_pairs(s.shells, foundation::CMat(s.bohr.data(), 3, natom), list);
  return s;
}

// The largest change of either spin density over the functions of shells X
// and Y, both orders, for every pair of shells: change(X-1 + nshell (Y-1)).
std::vector<double> shell_changes(const ShellPairs& p, const double* ds) {
  const int64_t n = p.nbas, nn = n * n, ns = p.nshell;
  std::vector<double> change(ns * ns, 0.0);
  for (int32_t Y = 1; Y <= ns; ++Y)
    for (int32_t X = 1; X <= ns; ++X) {
      double m = 0.0;
      for (int32_t j = 1; j <= p.shltyp(Y); ++j)
        for (int32_t i = 1; i <= p.shltyp(X); ++i) {
          const int64_t a = p.tp2pp(i, X) - 1, b = p.tp2pp(j, Y) - 1;
          for (int s = 0; s < 2; ++s)
            m = std::max({m, std::fabs(ds[s * nn + a + b * n]), std::fabs(ds[s * nn + b + a * n])});
        }
      change[(X - 1) + ns * (Y - 1)] = m;
    }
  return change;
}

// Adds the block (RS|PQ) of two kept shell pairs (the same pair when
// `diagonal`), as quartet_block_components leaves it in Hartree, to the sums,
// each unordered pair of basis pairs once: the weights ½ for A = B, for C = E
// and for a basis pair with itself restore the eight orderings, and a zero
// weight drops what the other half of a diagonal block holds.
void contract_block(const detail::ContractionInput& d, const ShellPairs& p, const integrals::PreparedShell* const sh[4],
                    detail::ShellPair rs, detail::ShellPair pq, bool diagonal, const double* v, double* sums) {
  const auto [R, S] = rs;
  const auto [P, Q] = pq;
  double u[kSlots];
  for (int32_t m = 1; m <= p.shltyp(S); ++m)
    for (int32_t j = (R == S ? m : 1); j <= p.shltyp(R); ++j) {
      const int32_t A = p.tp2pp(j, R), B = p.tp2pp(m, S);
      const int32_t ab = p.pq2i(A, B);
      const detail::PairColumns columns(d, sums, A - 1, B - 1);
      const double* const vab = v + sh[0]->place[j - 1] + 10 * sh[1]->place[m - 1];
      for (int32_t k = 1; k <= p.shltyp(Q); ++k) {
        const int32_t l0 = P == Q ? k : 1, E = p.tp2pp(k, Q);
        const double* const vabe = vab + 1000 * sh[3]->place[k - 1];
        for (int32_t l = l0; l <= p.shltyp(P); ++l) {
          const int32_t C = p.tp2pp(l, P), ce = p.pq2i(C, E);
          const double w = (diagonal && ab < ce ? 0.0 : 1.0) * (C == E ? 0.5 : 1.0) * (ab == ce ? 0.5 : 1.0);
          u[l - l0] = w * (foundation::kHartree * vabe[100 * sh[2]->place[l - 1]]);
        }
        detail::contract_segment(d.nspin, A == B, columns, p.tp2pp(l0, P) - 1, E - 1, p.shltyp(P) - l0 + 1,
                                 A == B ? 0.5 : 1.0, u);
      }
    }
}

void direct_build(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, bool exchange, double xfrac,
                  Arr3 V) {
  const ShellPairs& p = in.pairs;
  const int64_t n = p.nbas, ns = p.nshell;
  std::vector<double> ds(2 * n * n);
  for (int64_t i = 0; i < 2 * n * n; ++i) ds[i] = rho.data()[i] - rhoold.data()[i];
  const detail::ContractionInput d(n, exchange ? 2 : 0, ds.data());
  const bool screen = drctcut > 0.0;
  const DirectSetup s = setup(in);
  const std::vector<double> change = shell_changes(p, ds.data());
  const foundation::CMat bohr(s.bohr.data(), 3, in.xyz.extent(2));
  // Kept by the screen: the largest density change over the six shell pairs
  // of the quartet times the Schwarz factors of (R,S) and (P,Q).
  const auto kept = [&](int64_t o2, detail::ShellPair rs, int64_t o, detail::ShellPair pq) {
    if (!screen) return true;
    const auto c = [&](int32_t X, int32_t Y) { return change[(X - 1) + ns * (Y - 1)]; };
    const double delta = std::max({c(rs.P, rs.Q), c(rs.P, pq.P), c(rs.P, pq.Q), c(rs.Q, pq.P), c(rs.Q, pq.Q),
                                   c(pq.P, pq.Q)});
    return drctcut < delta * s.schwarz[o2 - 1] * s.schwarz[o - 1];
  };
  detail::summed_over_team(
      d.sums_size(),
      [&](double* mine) {
        integrals::QuartetScratch scratch;
        // Pair o meets every pair from o on: the first pairs carry the most
        // work and go out first, one at a time to whichever thread is free.
#pragma omp for schedule(dynamic, 1)
        for (int64_t o = 1; o <= p.NofShPair; ++o) {
          const detail::ShellPair pq = detail::kept_pair(p, o);
          for (int64_t o2 = o; o2 <= p.NofShPair; ++o2) {
            const detail::ShellPair rs = detail::kept_pair(p, o2);
            if (!kept(o2, rs, o, pq)) continue;
            const integrals::PreparedShell* const q[4] = {&s.shells[rs.P - 1], &s.shells[rs.Q - 1],
                                                          &s.shells[pq.P - 1], &s.shells[pq.Q - 1]};
            const double* v =
                integrals::quartet_block_components(bohr, q, scratch, s.pairs.pairs[o2 - 1], s.pairs.pairs[o - 1]);
            contract_block(d, p, q, rs, pq, o2 == o, v, mine);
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
