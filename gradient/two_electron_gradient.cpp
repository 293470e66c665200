// One pass over the screened quartets of kept shell pairs for the
// two-electron gradient of every atom.  The pairs are sorted by decreasing
// Schwarz factor, so a row of partners ends at the first partner whose bound
// fails with the largest density product of the molecule.
#include "gradient/two_electron_gradient.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "foundation/teams.hpp"
#include "foundation/units.hpp"
#include "gradient/derivative_joint_block.hpp"
#include "gradient/derivative_quartet.hpp"
#include "integrals/quartet_block.hpp"
#include "scf/two_electron_accumulate.hpp"

namespace gradient {
namespace {

constexpr int D = kFirstDerivatives;
constexpr int64_t kS = integrals::kQuartetSlots;
constexpr int64_t kSlotBlock = kS * kS * kS * kS;

int64_t slot(int32_t a, int32_t b, int32_t c, int32_t d) { return (a - 1) + kS * ((b - 1) + kS * ((c - 1) + kS * (d - 1))); }

// The kept pairs by decreasing Schwarz factor sqrt max|(pq|pq)| (eV^1/2).
struct SortedPairs {
  std::vector<scf::detail::ShellPair> shells;
  std::vector<double> schwarz;
};

SortedPairs sorted_pairs(const DirectBasis& in, const std::vector<integrals::PreparedShell>& shells) {
  const scf::ShellPairs& p = in.pairs;
  const int64_t npair = p.NofShPair;
  std::vector<double> factor(npair);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    integrals::QuartetScratch scratch;
    std::vector<double> v(kSlotBlock);
#pragma omp for schedule(dynamic, 16)
    for (int64_t o = 1; o <= npair; ++o) {
      const auto [P, Q] = scf::detail::kept_pair(p, o);
      const integrals::PreparedShell* const q[4] = {&shells[P - 1], &shells[Q - 1], &shells[P - 1], &shells[Q - 1]};
      integrals::quartet_block(in.xyz, q, v.data(), scratch);
      double most = 0.0;
      for (int32_t b = 1; b <= p.shltyp(Q); ++b)
        for (int32_t a = 1; a <= p.shltyp(P); ++a) most = std::max(most, std::fabs(v[slot(a, b, a, b)]));
      factor[o - 1] = std::sqrt(most);
    }
  }
  std::vector<int64_t> order(npair);
  std::iota(order.begin(), order.end(), int64_t{1});
  std::stable_sort(order.begin(), order.end(), [&](int64_t x, int64_t y) { return factor[x - 1] > factor[y - 1]; });
  SortedPairs s;
  for (int64_t o : order) {
    s.shells.push_back(scf::detail::kept_pair(p, o));
    s.schwarz.push_back(factor[o - 1]);
  }
  return s;
}

// The derivative kernels' records of the sorted pairs.
DerivativePairs sorted_records(const DirectBasis& in, const std::vector<integrals::PreparedShell>& shells,
                               const SortedPairs& s) {
  const int64_t natom = in.xyz.extent(2);
  std::vector<double> bohr(3 * natom);
  for (int64_t k = 0; k < 3 * natom; ++k) bohr[k] = in.xyz.data()[k] / foundation::kBohr;
  std::vector<std::array<int32_t, 2>> list;
  for (const scf::detail::ShellPair& pq : s.shells) list.push_back({pq.P, pq.Q});
  return prepare_derivative_pairs(shells, foundation::CMat(bohr.data(), 3, natom), list);
}

// The largest |P_tot| and the largest |P_s| of either spin over the functions
// of each pair of shells, (nshell, nshell).
struct ShellDensities {
  int64_t nshell;
  std::vector<double> total, spin;
  double most = 0.0;  // the largest density product a quartet can read
  double t(int32_t X, int32_t Y) const { return total[(X - 1) + nshell * (Y - 1)]; }
  double s(int32_t X, int32_t Y) const { return spin[(X - 1) + nshell * (Y - 1)]; }
};

ShellDensities shell_densities(const scf::ShellPairs& p, const scf::detail::BuildDensities& d, double xfrac) {
  const int64_t ns = p.nshell, n = p.nbas;
  ShellDensities m{ns, std::vector<double>(ns * ns), std::vector<double>(ns * ns)};
  double t_most = 0.0, s_most = 0.0;
  for (int32_t Y = 1; Y <= ns; ++Y)
    for (int32_t X = 1; X <= ns; ++X) {
      double t = 0.0, s = 0.0;
      for (int32_t j = 1; j <= p.shltyp(Y); ++j)
        for (int32_t i = 1; i <= p.shltyp(X); ++i) {
          const int64_t at = (p.tp2pp(i, X) - 1) + n * (p.tp2pp(j, Y) - 1);
          t = std::max(t, std::fabs(d.total[at]));
          s = std::max({s, std::fabs(d.spin[0][at]), std::fabs(d.spin[1][at])});
        }
      m.total[(X - 1) + ns * (Y - 1)] = t;
      m.spin[(X - 1) + ns * (Y - 1)] = s;
      t_most = std::max(t_most, t);
      s_most = std::max(s_most, s);
    }
  m.most = std::max(t_most * t_most, std::fabs(xfrac) * s_most * s_most);
  return m;
}

// Per thread: the gradient sums of every atom, the derivative blocks of the
// current quartet and their work space.
struct Worker {
  const std::vector<integrals::PreparedShell>& shells;
  const DirectBasis& in;
  const scf::detail::BuildDensities& d;
  double xfrac;
  std::vector<double> g;
  std::vector<double> blocks = std::vector<double>(kMaxBlockAtoms * D * kSlotBlock);
  AtomsDerivativeScratch scratch;
  int32_t atoms[4] = {};
  int differentiated = 0;  // atoms[0..differentiated) have blocks; atoms[differentiated] follows by invariance
  int64_t computed = 0;

  Worker(const std::vector<integrals::PreparedShell>& s, const DirectBasis& b, const scf::detail::BuildDensities& dd,
         double x, int32_t natom)
      : shells(s), in(b), d(dd), xfrac(x), g(D * int64_t{natom}, 0.0) {}

  // The blocks of (WX|YZ).  The atom left to invariance is the one whose
  // shells would cost most to differentiate (most places, then the largest
  // shells): each place of a differentiated shell costs a raised and a
  // lowered integral block.
  void block(int32_t W, int32_t X, int32_t Y, int32_t Z, const DerivativePair& WX, const DerivativePair& YZ) {
    const integrals::PreparedShell* const q[4] = {&shells[W - 1], &shells[X - 1], &shells[Y - 1], &shells[Z - 1]};
    int natoms = 0, cost[4] = {};
    for (const integrals::PreparedShell* s : q) {
      int k = static_cast<int>(std::find(atoms, atoms + natoms, s->atom) - atoms);
      if (k == natoms) atoms[natoms++] = s->atom;
      cost[k] += 16 + s->extent;
    }
    const int rest = static_cast<int>(std::max_element(cost, cost + natoms) - cost);
    std::swap(atoms[rest], atoms[natoms - 1]);
    differentiated = natoms - 1;
    if (!joint_derivative_block(atoms, differentiated, q, WX, YZ, blocks.data(), scratch))
      atoms_derivative_block(atoms, differentiated, in.xyz, q, blocks.data(), scratch);
    ++computed;
  }

  // The function quartet (AB|CE) at slot offset `at` of the blocks.
  void contract(int64_t A, int64_t B, int64_t C, int64_t E, bool same_pair, int64_t at) {
    const int64_t n = d.n;
    const auto ij = [n](int64_t i, int64_t j) { return (i - 1) + (j - 1) * n; };
    double w = 2.0;
    if (A == B) w *= 0.5;
    if (C == E) w *= 0.5;
    if (same_pair) w *= 0.5;
    double f = 2.0 * d.total[ij(A, B)] * d.total[ij(C, E)];
    if (xfrac != 0.0) {
      double exchange = 0.0;
      for (const double* p : d.spin) exchange += p[ij(A, C)] * p[ij(B, E)] + p[ij(A, E)] * p[ij(B, C)];
      f -= xfrac * exchange;
    }
    f *= w;
    const int stride = D * differentiated;
    const double* b = &blocks[stride * at];
    double rest[D] = {};
    for (int k = 0; k < differentiated; ++k) {
      double* gk = &g[D * (atoms[k] - 1)];
      for (int c = 0; c < D; ++c) {
        const double v = f * b[D * k + c];
        gk[c] += v;
        rest[c] -= v;
      }
    }
    double* gr = &g[D * (atoms[differentiated] - 1)];
    for (int c = 0; c < D; ++c) gr[c] += rest[c];
  }
};

}  // namespace

QuartetCount two_electron_gradient(const DirectBasis& in, foundation::CArr3 rho, double xfrac, foundation::Mat grad,
                                   double cut) {
  const scf::ShellPairs& p = in.pairs;
  const int64_t n = p.nbas, npair = p.NofShPair;
  const int32_t natom = static_cast<int32_t>(grad.extent(2));
  std::vector<double> total(n * n);
  for (int64_t i = 0; i < n * n; ++i) total[i] = rho.data()[i] + rho.data()[n * n + i];
  const scf::detail::BuildDensities d{n, total.data(), {rho.data(), rho.data() + n * n}};
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.basis);
  const SortedPairs s = sorted_pairs(in, shells);
  const DerivativePairs records = sorted_records(in, shells, s);
  const ShellDensities m = shell_densities(p, d, xfrac);
  const double x = std::fabs(xfrac);
  // The largest density product of (RS|PQ).
  const auto density = [&](scf::detail::ShellPair pq, scf::detail::ShellPair rs) {
    const auto [P, Q] = pq;
    const auto [R, S] = rs;
    return std::max({m.t(P, Q) * m.t(R, S), x * m.s(R, P) * m.s(S, Q), x * m.s(R, Q) * m.s(S, P)});
  };
  const auto one_atom = [&](scf::detail::ShellPair pq, scf::detail::ShellPair rs) {
    const int32_t a = shells[pq.P - 1].atom;
    return shells[pq.Q - 1].atom == a && shells[rs.P - 1].atom == a && shells[rs.Q - 1].atom == a;
  };

  QuartetCount count{npair * (npair + 1) / 2, 0};
  std::fill_n(grad.data(), grad.size(), 0.0);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    Worker w(shells, in, d, xfrac, natom);
#pragma omp for schedule(dynamic, 1)
    for (int64_t i = 0; i < npair; ++i) {
      const scf::detail::ShellPair pq = s.shells[i];
      const double row = s.schwarz[i];
      for (int64_t j = i; j < npair && cut < m.most * row * s.schwarz[j]; ++j) {
        const scf::detail::ShellPair rs = s.shells[j];
        if (one_atom(pq, rs) || !(cut < density(pq, rs) * row * s.schwarz[j])) continue;
        if (j == i) {
          w.block(pq.P, pq.Q, pq.P, pq.Q, records.pairs[i], records.pairs[i]);
          scf::detail::diagonal_block(p, pq, [&](int32_t A, int32_t B, int32_t C, int32_t E, int32_t a, int32_t b,
                                                 int32_t c, int32_t e) {
            w.contract(A, B, C, E, p.pq2i(A, B) == p.pq2i(C, E), slot(a, b, c, e));
          });
        } else {
          w.block(rs.P, rs.Q, pq.P, pq.Q, records.pairs[j], records.pairs[i]);
          scf::detail::offdiagonal_block(p, pq, rs, [&](int32_t A, int32_t B, int32_t C, int32_t E, int32_t a,
                                                        int32_t b, int32_t c, int32_t e) {
            w.contract(A, B, C, E, p.pq2i(A, B) == p.pq2i(C, E), slot(a, b, c, e));
          });
        }
      }
    }
#pragma omp critical
    {
      for (size_t k = 0; k < w.g.size(); ++k) grad.data()[k] += w.g[k];
      count.computed += w.computed;
    }
  }
  return count;
}

}  // namespace gradient
