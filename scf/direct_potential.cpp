// Integral-direct increment of the Coulomb and scaled exchange potential by
// the potential of the density change rho - rhoold.  Being linear in the
// change, the increment keeps V the potential of the current density as long
// as it was that of rhoold.  A quartet of shell pairs is skipped when its
// Schwarz bound (the largest sqrt|Vjdg| of each pair, multiplied) times the
// largest density change it reads stays at or below drctcut (so a quartet
// whose change is exactly zero is skipped even with drctcut 0).
//
// The blocks come from the molecular-axes and local-frame kernels of the
// stored build, on primitive-pair records made once per geometry.  Each computed
// block (RS|PQ) goes to the contraction kernel of the stored build in
// segments: functions A of R and B of S fixed, E of Q fixed, C running over
// the functions of P.
#include "scf/direct_potential.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/avx2_clones.hpp"
#include "foundation/teams.hpp"
#include "foundation/units.hpp"
#include "integrals/quartet_block.hpp"
#include "scf/two_electron_accumulate.hpp"
#include "scf/two_electron_contract.hpp"

namespace scf {

namespace {

constexpr int64_t kSlots = integrals::kQuartetSlots;
// The shares of a build's sums, each n x n doubles per matrix (H and up to
// two Y): up to kMostShares while they take at most kShareDoubles, never
// fewer than kTeam.  The count follows n alone, so the sums' order does too.
constexpr int64_t kShareDoubles = int64_t{1} << 25;
constexpr int kMostShares = 32;
int direct_shares(int64_t n) {
  const int64_t fit = kShareDoubles / std::max<int64_t>(1, 3 * n * n);
  return static_cast<int>(std::clamp<int64_t>(fit, foundation::kTeam, kMostShares));
}

// The functions (0-based) of a pair of shells, first shell then second.
struct PairFunctions {
  int n1, n2;
  int32_t f1[kSlots], f2[kSlots];
};

PairFunctions pair_functions(const ShellPairs& p, detail::ShellPair pq) {
  PairFunctions f{p.shltyp(pq.P), p.shltyp(pq.Q), {}, {}};
  for (int x = 0; x < f.n1; ++x) f.f1[x] = p.tp2pp(x + 1, pq.P) - 1;
  for (int x = 0; x < f.n2; ++x) f.f2[x] = p.tp2pp(x + 1, pq.Q) - 1;
  return f;
}

// A kept pair's shells in the order its blocks take them: the one with more
// functions first, so that the innermost loops run longest.
inline detail::ShellPair inner_first(const ShellPairs& p, detail::ShellPair rs) {
  return p.shltyp(rs.Q) > p.shltyp(rs.P) ? detail::ShellPair{rs.Q, rs.P} : rs;
}

// What the quartet loop reads besides the densities, made once for a
// geometry and basis: the prepared shells and shell pairs, the atoms in
// bohr, and the kept pairs in screening order with their Schwarz factors.
struct DirectSetup {
  std::vector<double> key;  // the inputs it was made from (setup_key)
  std::vector<integrals::PreparedShell> shells;
  std::vector<double> bohr;
  integrals::PreparedPairs pairs;  // of kept pair order[i] at i
  std::vector<int32_t> order;      // the kept pairs o, by decreasing decade of their Schwarz factor
  std::vector<detail::ShellPair> shell_pairs;  // at i: the shells P, Q of order[i]
  std::vector<double> schwarz;     // of order[i] at i: max sqrt|Vjdg| over its functions
  std::vector<double> bound;       // at i: the largest factor of its decade, so of all from i on
  std::vector<int64_t> functions;  // at i: the function pairs of order[i]
  std::vector<int64_t> pair_start;  // at i: the sum of functions before i (the pair layout)
  std::vector<PairFunctions> as_row;    // at i: the functions of shell_pairs[i] in its own order
  std::vector<PairFunctions> as_inner;  // at i: the same in inner_first order
};

// Everything the setup reads: the atoms, the shell tables, the kept pairs
// and Vjdg.
std::vector<double> setup_key(const DirectIntegrals& in) {
  const ShellPairs& p = in.pairs;
  const integrals::BasisView& b = in.basis;
  std::vector<double> key;
  const auto add = [&](const auto* x, int64_t size) { key.insert(key.end(), x, x + size); };
  const int64_t ns = b.nshell;
  key.push_back(static_cast<double>(ns));
  add(in.xyz.data(), in.xyz.size());
  add(b.shltyp.data(), ns);
  add(b.sh2a.data(), ns);
  add(b.kcntr.data(), ns);
  add(b.tp2pp.data(), 7 * ns);
  add(b.ncart.data(), 7 * ns);
  add(b.lmsh.data(), 2 * 7 * ns);
  add(b.lmncart.data(), 3 * 3 * 7 * ns);
  add(b.cfcart.data(), 3 * 7 * ns);
  add(b.expnt.data(), 6 * ns);
  add(b.ccoef.data(), 6 * 7 * ns);
  for (int64_t o = 1; o <= p.NofShPair; ++o) {
    const auto [P, Q] = detail::kept_pair(p, o);
    key.insert(key.end(), {static_cast<double>(P), static_cast<double>(Q)});
  }
  add(in.Vjdg.data(), in.Vjdg.size());
  return key;
}

DirectSetup setup(const DirectIntegrals& in, std::vector<double> key) {
  const ShellPairs& p = in.pairs;
  DirectSetup s;
  s.key = std::move(key);
  s.shells = integrals::prepare_shells(in.basis);
  const int64_t natom = in.xyz.extent(2);
  s.bohr.resize(3 * natom);
  for (int64_t a = 1; a <= natom; ++a)
    for (int c = 1; c <= 3; ++c) s.bohr[(c - 1) + 3 * (a - 1)] = in.xyz(c, a) / foundation::kBohr;
  std::vector<std::array<int32_t, 2>> list(p.NofShPair);
  std::vector<double> schwarz(p.NofShPair);
  for (int64_t o = 1; o <= p.NofShPair; ++o) {
    const auto [P, Q] = detail::kept_pair(p, o);
    list[o - 1] = {P, Q};
    double q = 0.0;
    for (int32_t k = 1; k <= p.shltyp(Q); ++k)
      for (int32_t l = 1; l <= p.shltyp(P); ++l) q = std::max(q, std::fabs(in.Vjdg(p.tp2pp(l, P), p.tp2pp(k, Q))));
    schwarz[o - 1] = std::sqrt(q);
  }
  // By decade of the factor, largest first, and in their own order within a
  // decade: a pair's partners then lie close together in the basis (the
  // densities and sums they touch stay in cache), while the decade's largest
  // factor still bounds every partner after it.
  const auto decade = [&](int32_t o) {
    return schwarz[o - 1] > 0.0 ? std::floor(std::log10(schwarz[o - 1])) : -1.0e3;
  };
  s.order.resize(p.NofShPair);
  for (int64_t o = 1; o <= p.NofShPair; ++o) s.order[o - 1] = static_cast<int32_t>(o);
  std::stable_sort(s.order.begin(), s.order.end(), [&](int32_t x, int32_t y) { return decade(x) > decade(y); });
  // The pair records in that order: a pair's partners follow each other in
  // memory, so the build streams them rather than jumping through the pool.
  std::vector<std::array<int32_t, 2>> sorted(p.NofShPair);
  s.shell_pairs.resize(p.NofShPair);
  for (int64_t i = 0; i < p.NofShPair; ++i) {
    sorted[i] = list[s.order[i] - 1];
    s.shell_pairs[i] = {sorted[i][0], sorted[i][1]};
  }
  s.pairs = integrals::prepare_pairs(s.shells, foundation::CMat(s.bohr.data(), 3, natom), sorted);
  s.as_row.resize(p.NofShPair);
  s.as_inner.resize(p.NofShPair);
  for (int64_t i = 0; i < p.NofShPair; ++i) {
    s.as_row[i] = pair_functions(p, s.shell_pairs[i]);
    s.as_inner[i] = pair_functions(p, inner_first(p, s.shell_pairs[i]));
  }
  s.schwarz.resize(p.NofShPair);
  s.bound.resize(p.NofShPair);
  s.functions.resize(p.NofShPair);
  s.pair_start.assign(p.NofShPair + 1, 0);
  for (int64_t i = 0; i < p.NofShPair; ++i) {
    s.schwarz[i] = schwarz[s.order[i] - 1];
    s.functions[i] = int64_t{p.shltyp(sorted[i][0])} * p.shltyp(sorted[i][1]);
    s.pair_start[i + 1] = s.pair_start[i] + s.functions[i];
  }
  for (int64_t first = 0, last = 0; first < p.NofShPair; first = last) {
    while (last < p.NofShPair && decade(s.order[last]) == decade(s.order[first])) ++last;
    const double most = *std::max_element(s.schwarz.begin() + first, s.schwarz.begin() + last);
    std::fill(s.bound.begin() + first, s.bound.begin() + last, most);
  }
  return s;
}

// The setup of the latest inputs, kept between calls: an SCF builds on the
// same geometry every cycle.  One entry, since the prepared pairs of a large
// molecule take much memory.
std::shared_ptr<const DirectSetup> cached_setup(const DirectIntegrals& in) {
  static std::mutex mutex;
  static std::shared_ptr<const DirectSetup> latest;
  std::vector<double> key = setup_key(in);
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (latest && latest->key == key) return latest;
    latest.reset();  // not held while the new one is made
  }
  auto made = std::make_shared<const DirectSetup>(setup(in, std::move(key)));
  const std::lock_guard<std::mutex> lock(mutex);
  latest = made;
  return made;
}

// rho - rhoold, (n,n,2).
std::vector<double> density_change(CArr3 rhoold, CArr3 rho) {
  std::vector<double> ds(rho.size());
  for (size_t i = 0; i < ds.size(); ++i) ds[i] = rho.data()[i] - rhoold.data()[i];
  return ds;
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

// The screen of a build: a quartet of kept pairs is computed when drctcut
// is below the largest density change over its six shell pairs times the
// two Schwarz factors.  A change that is exactly zero everywhere the quartet
// reads drops it even with no cutoff (drctcut 0), as it adds nothing.
struct Screen {
  const ShellPairs& p;
  const DirectSetup& s;
  std::vector<double> change;       // shell_changes
  std::vector<double> pair_change;  // at i: the change over the shells of sorted pair i
  double cut, most;                 // drctcut, the largest change

  Screen(const ShellPairs& p_, const DirectSetup& s_, const double* ds, double drctcut)
      : p(p_), s(s_), change(shell_changes(p_, ds)), pair_change(p_.NofShPair), cut(drctcut),
        most(change.empty() ? 0.0 : *std::max_element(change.begin(), change.end())) {
    for (int64_t i = 0; i < p.NofShPair; ++i)
      pair_change[i] = change[(s.shell_pairs[i].P - 1) + int64_t{p.nshell} * (s.shell_pairs[i].Q - 1)];
  }

  // Calls f(j) for each kept partner j >= i of sorted pair i.  The first
  // partner whose bound fails with the largest change ends the row: no
  // later partner has a larger factor.  The loop reads the sorted pairs'
  // shells and changes in order, and the two change columns of P and Q.
  template <class F>
  void kept_partners(int64_t i, F&& f) const {
    const int64_t ns = p.nshell, npair = p.NofShPair;
    const auto [P, Q] = s.shell_pairs[i];
    const double* const cp = change.data() + ns * (P - 1) - 1;
    const double* const cq = change.data() + ns * (Q - 1) - 1;
    const double row = s.schwarz[i], pq = pair_change[i];
    for (int64_t j = i; j < npair && cut < most * row * s.bound[j]; ++j) {
      const auto [R, S] = s.shell_pairs[j];
      const double delta =
          std::max(std::max(std::max(pq, pair_change[j]), std::max(cp[R], cp[S])), std::max(cq[R], cq[S]));
      if (cut < delta * row * s.schwarz[j]) f(j);
    }
  }
};

// The densities a build contracts: the total change T and the change of
// each contracted spin (n,n each, column-major), T again in the pair layout,
// and the layout of a thread's sums: H, then Y_s per contracted spin
// (two_electron_contract.hpp).
struct Changes {
  int64_t n;
  int nspin;
  std::vector<double> t;
  const double* spin;  // the spin changes, (n,n,2)
  std::vector<double> tpair;  // T(A,B) of each sorted pair's functions (the pair layout)
  int64_t sums_size() const { return (1 + nspin) * n * n; }
};

// The functions of the four shells of a block as the contraction reads them:
// R and S (R innermost; the caller may pass them swapped, see fill_block),
// P and Q, from the set-up's tables.
struct BlockShells {
  int nr, ns, np, nq;
  const int32_t *a, *b, *c, *e;
  BlockShells(const PairFunctions& rs, const PairFunctions& pq)
      : nr(rs.n1), ns(rs.n2), np(pq.n1), nq(pq.n2), a(rs.f1), b(rs.f2), c(pq.f1), e(pq.f2) {}
  int64_t size() const { return int64_t{nr} * ns * np * nq; }
};

// The pair layout: sorted pair i's function pairs (A,B), A of its first shell
// in inner_first order running fastest, at pair_start[i].  A row of the build
// meets its partners in sorted order, so their T(A,B) and H(A,B) stream
// through this layout instead of jumping about the n x n matrices.
// f(at, A + n B) for each of them.
template <class F>
void each_pair_function(const ShellPairs& p, const DirectSetup& s, F&& f) {
  const int64_t n = p.nbas;
  for (int64_t i = 0; i < p.NofShPair; ++i) {
    const detail::ShellPair rs = inner_first(p, s.shell_pairs[i]);
    int64_t at = s.pair_start[i];
    for (int32_t y = 1; y <= p.shltyp(rs.Q); ++y)
      for (int32_t x = 1; x <= p.shltyp(rs.P); ++x) f(at++, (p.tp2pp(x, rs.P) - 1) + n * (p.tp2pp(y, rs.Q) - 1));
  }
}

// The block (RS|PQ) of two kept shell pairs (the same pair when `diagonal`),
// as quartet_block_components leaves it in Hartree, weighted and in eV, as
// the dense array u(j,m,l,k), j fastest, of the functions A, B, C, E of
// R, S, P, Q.  Each unordered pair of basis pairs is counted once: the
// weights ½ for A = B, for C = E and for a basis pair with itself restore
// the eight orderings, and a zero weight drops what the other half of a
// diagonal block (or of a pair of one shell with itself) holds.  R and S
// enter alike, so the caller may pass them swapped (`swapped`: R is the
// block's second index) to put the larger shell innermost.
// NR, the function count of R, is fixed at compile time.
template <int NR>
VOD_AVX2_CLONES void fill_block(const ShellPairs& p, const BlockShells& f,
                                                                  const integrals::PreparedShell* const sh[4],
                                                                  detail::ShellPair rs, detail::ShellPair pq,
                                                                  bool diagonal, bool swapped, const double* v,
                                                                  double* u) {
  constexpr int M = kSlots;
  constexpr int nr = NR;
  const auto [R, S] = rs;
  const auto [P, Q] = pq;
  const int ns = f.ns, np = f.np, nq = f.nq;
  // The weights of (A,B) and of (C,E) alone: ½ for a function with itself,
  // 0 for the lower half of a shell with itself.  Two basis pairs are
  // compared (pq2i) only within a diagonal block: the pairs of two different
  // kept shell pairs differ.
  double wab[M][M], wce[M][M];
  int32_t at[M], bt[M];  // places of the functions of R and S in the block
  for (int m = 0; m < ns; ++m)
    for (int j = 0; j < nr; ++j) wab[m][j] = (R == S && j < m ? 0.0 : 1.0) * (f.a[j] == f.b[m] ? 0.5 : 1.0);
  for (int k = 0; k < nq; ++k)
    for (int l = 0; l < np; ++l) wce[k][l] = (P == Q && l < k ? 0.0 : 1.0) * (f.c[l] == f.e[k] ? 0.5 : 1.0);
  const int first = swapped ? 10 : 1, second = swapped ? 1 : 10;
  for (int j = 0; j < nr; ++j) at[j] = first * sh[swapped ? 1 : 0]->place[j];
  for (int m = 0; m < ns; ++m) bt[m] = second * sh[swapped ? 0 : 1]->place[m];
  for (int k = 0; k < nq; ++k)
    for (int l = 0; l < np; ++l) {
      const double* const vce = v + 100 * sh[2]->place[l] + 1000 * sh[3]->place[k];
      double* const ulk = u + nr * ns * (l + np * k);
      for (int m = 0; m < ns; ++m)
        for (int j = 0; j < nr; ++j) {
          double w = wce[k][l] * wab[m][j];
          if (diagonal) {
            const int32_t ab = p.pq2i(f.a[j] + 1, f.b[m] + 1), ce = p.pq2i(f.c[l] + 1, f.e[k] + 1);
            w *= (ab < ce ? 0.0 : 1.0) * (ab == ce ? 0.5 : 1.0);
          }
          ulk[j + nr * m] = w * (foundation::kHartree * vce[at[j] + bt[m]]);
        }
    }
}

// x[0] + ... + x[N-1], in ascending order.
template <int N>
inline double lane_sum(const double* x) {
  double s = x[0];
  for (int j = 1; j < N; ++j) s += x[j];
  return s;
}

// The Coulomb terms of a row's own pair (P,Q), the same for every partner:
// T(E,C) at t and the sums of H(C,E) at h, both at l + np k for C, E the
// l-th and k-th functions of P and Q.  The row adds h to the thread's sums
// once, after its last partner.
struct RowCoulomb {
  const double* t;
  double* h;
};

// Adds the weighted block u of fill_block to the sums.  An integral u of
// functions A, B of R, S and C, E of P, Q adds
//   H(A,B) += u T(E,C),   H(C,E) += u T(A,B),
//   Y(C,A) -= u P(B,E),   Y(C,B) -= u P(A,E),
//   Y(E,A) -= u P(B,C),   Y(E,B) -= u P(A,C),
// the sums gathered over the block in small local arrays first.  T(A,B) is
// read from tp and H(A,B) added to hp, the pair (R,S)'s place in the pair
// layout; T(E,C) and H(C,E) are the row's.  NR and NS, the function counts
// of R and S, are fixed at compile time: the loops over R are the innermost,
// and the small blocks of s and sp shells unroll.  NP and NQ, those of P and
// Q, are fixed too for the common shells (contract_for), else 0: read from f.
template <int NR, int NS, int NP = 0, int NQ = 0>
VOD_AVX2_CLONES void contract_block(const Changes& d, const BlockShells& f, const double* u, const double* tp,
                                    double* hp, RowCoulomb row, double* sums) {
  constexpr int M = kSlots;
  constexpr int nr = NR;
  constexpr int ns = NS;
  const int np = NP > 0 ? NP : f.np, nq = NQ > 0 ? NQ : f.nq;
  const int32_t *const a = f.a, *const b = f.b, *const c = f.c, *const e = f.e;
  const int64_t n = d.n, nn = n * n;
  if (nr * ns * np * nq == 1) {
    // Four s shells: the six updates of the one integral.
    const double g = u[0];
    const int64_t A = a[0], B = b[0], C = c[0], E = e[0];
    hp[0] += g * row.t[0];
    row.h[0] += g * tp[0];
    for (int sp = 0; sp < d.nspin; ++sp) {
      const double* const ps = d.spin + sp * nn;
      double* const y = sums + (1 + sp) * nn;
      y[A + n * C] -= g * ps[B + n * E];
      y[B + n * C] -= g * ps[A + n * E];
      y[A + n * E] -= g * ps[B + n * C];
      y[B + n * E] -= g * ps[A + n * C];
    }
    return;
  }
  // Coulomb: H(A,B) and H(C,E).  The sums over A of R are kept lane by
  // lane (one per function of R) and added up once per block, so that the
  // innermost loops are vector operations over the functions of R.
  double tab[M][NR], hab[M][NR], hce[M][M][NR];
  for (int m = 0; m < ns; ++m)
    for (int j = 0; j < nr; ++j) tab[m][j] = tp[j + nr * m], hab[m][j] = 0.0;
  for (int k = 0; k < nq; ++k)
    for (int l = 0; l < np; ++l) std::fill_n(hce[k][l], nr, 0.0);
  for (int k = 0; k < nq; ++k)
    for (int l = 0; l < np; ++l) {
      const double t = row.t[l + np * k];
      double* const h = hce[k][l];
      for (int m = 0; m < ns; ++m) {
        const double* const g = u + nr * (m + ns * (l + np * k));
        for (int j = 0; j < nr; ++j) {
          hab[m][j] += g[j] * t;
          h[j] += g[j] * tab[m][j];
        }
      }
    }
  for (int m = 0; m < ns; ++m)
    for (int j = 0; j < nr; ++j) hp[j + nr * m] += hab[m][j];
  for (int k = 0; k < nq; ++k)
    for (int l = 0; l < np; ++l) row.h[l + np * k] += lane_sum<NR>(hce[k][l]);
  // Exchange of each contracted spin.  Only Y + Y^T is used, so Y(C,A) may
  // go to (A,C) and so on: every read and write then lies in the columns of
  // C and E, which (P,Q) keeps for a whole row of partners.
  for (int sp = 0; sp < d.nspin; ++sp) {
    const double* const ps = d.spin + sp * nn;
    double* const y = sums + (1 + sp) * nn;
    double pbe[M][M], pae[M][NR], pbc[M][M], pac[M][NR];
    double yca[M][NR], yea[M][NR], ycb[M][M][NR], yeb[M][M][NR];
    for (int k = 0; k < nq; ++k) {
      for (int m = 0; m < ns; ++m) pbe[k][m] = ps[b[m] + n * e[k]], std::fill_n(yeb[k][m], nr, 0.0);
      for (int j = 0; j < nr; ++j) pae[k][j] = ps[a[j] + n * e[k]], yea[k][j] = 0.0;
    }
    for (int l = 0; l < np; ++l) {
      for (int m = 0; m < ns; ++m) pbc[l][m] = ps[b[m] + n * c[l]], std::fill_n(ycb[l][m], nr, 0.0);
      for (int j = 0; j < nr; ++j) pac[l][j] = ps[a[j] + n * c[l]], yca[l][j] = 0.0;
    }
    for (int k = 0; k < nq; ++k)
      for (int l = 0; l < np; ++l)
        for (int m = 0; m < ns; ++m) {
          const double* const g = u + nr * (m + ns * (l + np * k));
          const double be = pbe[k][m], bc = pbc[l][m];
          double *const cb = ycb[l][m], *const eb = yeb[k][m];
          for (int j = 0; j < nr; ++j) {
            yca[l][j] += g[j] * be;
            yea[k][j] += g[j] * bc;
            cb[j] += g[j] * pae[k][j];
            eb[j] += g[j] * pac[l][j];
          }
        }
    for (int l = 0; l < np; ++l) {
      for (int j = 0; j < nr; ++j) y[a[j] + n * c[l]] -= yca[l][j];
      for (int m = 0; m < ns; ++m) y[b[m] + n * c[l]] -= lane_sum<NR>(ycb[l][m]);
    }
    for (int k = 0; k < nq; ++k) {
      for (int j = 0; j < nr; ++j) y[a[j] + n * e[k]] -= yea[k][j];
      for (int m = 0; m < ns; ++m) y[b[m] + n * e[k]] -= lane_sum<NR>(yeb[k][m]);
    }
  }
}

using FillBlock = void (*)(const ShellPairs&, const BlockShells&, const integrals::PreparedShell* const[4],
                           detail::ShellPair, detail::ShellPair, bool, bool, const double*, double*);
// fill_block by the function count of R (1 to 7).
constexpr FillBlock kFill[kSlots + 1] = {nullptr,       &fill_block<1>, &fill_block<2>, &fill_block<3>,
                                         &fill_block<4>, &fill_block<5>, &fill_block<6>, &fill_block<7>};
using ContractBlock = void (*)(const Changes&, const BlockShells&, const double*, const double*, double*,
                               RowCoulomb, double*);
// contract_block by the function counts of R and S (1 to 7 each; S has at
// most as many as R), at kContract[nr][ns].
template <int NR, int... NS>
constexpr std::array<ContractBlock, kSlots + 1> contract_row(std::integer_sequence<int, NS...>) {
  return {nullptr, (NS + 1 <= NR ? &contract_block<NR, std::min(NS + 1, NR)> : nullptr)...};
}
template <int... NR>
constexpr std::array<std::array<ContractBlock, kSlots + 1>, kSlots + 1> contract_table(
    std::integer_sequence<int, NR...>) {
  return {{{}, contract_row<NR + 1>(std::make_integer_sequence<int, kSlots>())...}};
}
constexpr auto kContract = contract_table(std::make_integer_sequence<int, kSlots>());

// The shells of 6-31G* and its kin (s, sp, Cartesian d: 1, 4 and 6
// functions) with all four counts fixed at compile time; any other block
// takes kContract.
constexpr int kShapeCode[kSlots + 1] = {-1, 0, -1, -1, 1, -1, 2, -1};
template <int NR, int NS>
constexpr std::array<ContractBlock, 9> contract_shapes() {
  return {&contract_block<NR, NS, 1, 1>, &contract_block<NR, NS, 1, 4>, &contract_block<NR, NS, 1, 6>,
          &contract_block<NR, NS, 4, 1>, &contract_block<NR, NS, 4, 4>, &contract_block<NR, NS, 4, 6>,
          &contract_block<NR, NS, 6, 1>, &contract_block<NR, NS, 6, 4>, &contract_block<NR, NS, 6, 6>};
}
// At [3 code(nr) + code(ns)][3 code(np) + code(nq)], ns <= nr.
constexpr std::array<std::array<ContractBlock, 9>, 9> kContractShapes = {
    contract_shapes<1, 1>(), {}, {}, contract_shapes<4, 1>(), contract_shapes<4, 4>(), {},
    contract_shapes<6, 1>(), contract_shapes<6, 4>(), contract_shapes<6, 6>()};

ContractBlock contract_for(const BlockShells& f) {
  const int r = kShapeCode[f.nr], s = kShapeCode[f.ns], p = kShapeCode[f.np], q = kShapeCode[f.nq];
  if (r >= 0 && s >= 0 && p >= 0 && q >= 0 && f.ns <= f.nr) return kContractShapes[3 * r + s][3 * p + q];
  return kContract[f.nr][f.ns];
}

// Lays out the slots of the cache for set-up s: the quartets of kept pairs
// that a build can compute (Schwarz bound above drctcut for a density change
// of one), by factors of two of their bound, the largest first, as long as
// blocks and index fit in the cache's bytes.  The rows are counted and filled
// in parallel (the team's first touch of the index pages); byte counts are
// whole numbers, so the layout does not depend on the thread count.
void lay_out_cache(QuartetCache& c, const std::shared_ptr<const DirectSetup>& s, int64_t npair, double drctcut) {
  constexpr int64_t kSlotIndexBytes = sizeof(int32_t) + sizeof(uint8_t);
  const std::vector<int64_t>& functions = s->functions;
  // Bins of a factor of two in the bound, the largest first.
  constexpr int kTop = 64, kBins = 256;
  const auto bin = [](double bound) { return std::clamp(kTop - std::ilogb(bound), 0, kBins - 1); };
  // Calls f(j, bin) for each candidate partner j of sorted pair i.
  const auto each_candidate = [&](int64_t i, auto&& f) {
    for (int64_t j = i; j < npair && drctcut < s->schwarz[i] * s->bound[j]; ++j)
      if (drctcut < s->schwarz[i] * s->schwarz[j]) f(j, bin(s->schwarz[i] * s->schwarz[j]));
  };
  const int nteam = foundation::team(foundation::kTeam);
  std::vector<int64_t> bytes_by_bin(kBins, 0);
#pragma omp parallel num_threads(nteam)
  {
    std::vector<int64_t> mine(kBins, 0);
#pragma omp for schedule(dynamic, 16) nowait
    for (int64_t i = 0; i < npair; ++i)
      each_candidate(i, [&](int64_t j, int b) { mine[b] += 8 * functions[i] * functions[j] + kSlotIndexBytes; });
#pragma omp critical
    for (int b = 0; b < kBins; ++b) bytes_by_bin[b] += mine[b];
  }
  int last_bin = -1;  // the bins up to this one fit
  for (int64_t total = 0;
       last_bin + 1 < kBins && static_cast<double>(total + bytes_by_bin[last_bin + 1]) <= c.bytes;)
    total += bytes_by_bin[++last_bin];
  // Slots and doubles of each row, then their running sums.
  c.row.assign(npair + 1, 0);
  c.start.assign(npair + 1, 0);
#pragma omp parallel for schedule(dynamic, 16) num_threads(nteam)
  for (int64_t i = 0; i < npair; ++i)
    each_candidate(i, [&](int64_t j, int b) {
      if (b > last_bin) return;
      ++c.row[i + 1];
      c.start[i + 1] += functions[i] * functions[j];
    });
  for (int64_t i = 1; i <= npair; ++i) c.row[i] += c.row[i - 1], c.start[i] += c.start[i - 1];
  c.prefaulter.stop();
  c.partner.release();
  c.filled.release();
  c.data.release();
  // Every slot is written below; each block when first computed.
  c.partner.resize_uninitialised(c.row[npair]);
  c.filled.resize_uninitialised(c.row[npair]);
  c.data.resize_uninitialised(c.start[npair]);
  c.prefaulter.start(c.data.data(), c.data.size() * sizeof(double));
#pragma omp parallel for schedule(dynamic, 16) num_threads(nteam)
  for (int64_t i = 0; i < npair; ++i) {
    int64_t slot = c.row[i];
    each_candidate(i, [&](int64_t j, int b) {
      if (b > last_bin) return;
      c.partner[slot] = static_cast<int32_t>(j);
      c.filled[slot++] = 0;
    });
  }
  c.setup = s;
}

void direct_build(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, bool exchange, double xfrac,
                  Arr3 V, Arr3 K) {
  const ShellPairs& p = in.pairs;
  const int64_t n = p.nbas;
  const std::vector<double> ds = density_change(rhoold, rho);
  // A closed-shell change (both spins equal) is contracted for one spin.
  const bool one_spin = std::equal(ds.begin(), ds.begin() + n * n, ds.begin() + n * n);
  Changes d{n, exchange ? (one_spin ? 1 : 2) : 0, std::vector<double>(n * n), ds.data(), {}};
  for (int64_t i = 0; i < n * n; ++i) d.t[i] = ds[i] + ds[n * n + i];
  const std::shared_ptr<const DirectSetup> s = cached_setup(in);
  const int64_t npf = s->pair_start.back();
  d.tpair.resize(npf);
  each_pair_function(p, *s, [&](int64_t at, int64_t x) { d.tpair[at] = d.t[x]; });
  if (in.cache && in.cache->setup != s) lay_out_cache(*in.cache, s, p.NofShPair, in.cache->cut);
  QuartetCache* const cache = in.cache && in.cache->setup == s ? in.cache : nullptr;
  const Screen screen(p, *s, ds.data(), drctcut);
  const foundation::CMat bohr(s->bohr.data(), 3, in.xyz.extent(2));
  // The rows go to fixed shares, row i to share i mod the share count (the
  // rows come by decreasing Schwarz factor, so every share gets rows of every
  // size); the team takes the shares as its threads come free, each share
  // sums its rows in order into its own sums, and the shares are added in
  // order: the same bits whatever the team.  Several shares a thread (four
  // at most) keep the threads' uneven speeds from holding up the build.
  const int shares = direct_shares(n);
  detail::summed_over_shares(
      d.sums_size(), shares,
      [&](int share, double* mine) {
        integrals::QuartetScratch scratch;
        double own[kSlots * kSlots * kSlots * kSlots];
        // This share's H(A,B) of the partners in the pair layout, added to
        // its sums once at the end.
        thread_local std::vector<double> hpair;
        hpair.assign(npf, 0.0);
        // One share takes a whole row, so the row's cache slots are its own.
        for (int64_t i = share; i < p.NofShPair; i += shares) {
          const detail::ShellPair pq = s->shell_pairs[i];
          const PairFunctions& rf = s->as_row[i];
          double trow[kSlots * kSlots], hrow[kSlots * kSlots];
          for (int k = 0; k < rf.n2; ++k)
            for (int l = 0; l < rf.n1; ++l) {
              trow[l + rf.n1 * k] = d.t[rf.f2[k] + n * rf.f1[l]];
              hrow[l + rf.n1 * k] = 0.0;
            }
          int64_t slot = cache ? cache->row[i] : 0, at = cache ? cache->start[i] : 0;
          const int64_t last = cache ? cache->row[i + 1] : 0;
          screen.kept_partners(i, [&](int64_t j) {
            const detail::ShellPair rs = s->shell_pairs[j];
            const detail::ShellPair inner = inner_first(p, rs);
            const bool swapped = inner.P != rs.P;
            const BlockShells f(s->as_inner[j], s->as_row[i]);
            for (; slot < last && cache->partner[slot] < j; ++slot)
              at += s->functions[i] * s->functions[cache->partner[slot]];
            const bool kept = slot < last && cache->partner[slot] == j;
            double* const u = kept ? cache->data.data() + at : own;
            if (!kept || !cache->filled[slot]) {
              const integrals::PreparedShell* const q[4] = {&s->shells[rs.P - 1], &s->shells[rs.Q - 1],
                                                            &s->shells[pq.P - 1], &s->shells[pq.Q - 1]};
              const double* v =
                  integrals::quartet_block_components(bohr, q, scratch, s->pairs.pairs[j], s->pairs.pairs[i]);
              kFill[f.nr](p, f, q, inner, pq, j == i, swapped, v, u);
              if (kept) cache->filled[slot] = 1;
            }
            const int64_t pj = s->pair_start[j];
            contract_for(f)(d, f, u, d.tpair.data() + pj, hpair.data() + pj, {trow, hrow}, mine);
          });
          for (int k = 0; k < rf.n2; ++k)
            for (int l = 0; l < rf.n1; ++l) mine[rf.f1[l] + n * rf.f2[k]] += hrow[l + rf.n1 * k];
        }
        each_pair_function(p, *s, [&](int64_t at, int64_t x) { mine[x] += hpair[at]; });
      },
      [&](const double* sums) { detail::assemble_potential(n, d.nspin, sums, xfrac, true, V.data(), K.data()); });
}

}  // namespace

double quartet_cache_bytes(double ramlimit, int64_t n) {
  // The SCF's matrices (densities, potentials, DIIS vectors) take well
  // under 96 n x n doubles, the build's shares three each; a tenth of the
  // rest is left for the pair records and what the caller holds.
  constexpr double kMatrices = 96.0, kShare = 0.9;
  const double nn = static_cast<double>(n) * static_cast<double>(n);
  const double matrices = kMatrices + 3.0 * direct_shares(n);
  return std::max(0.0, kShare * (ramlimit * 1.0e9 - matrices * 8.0 * nn));
}

DirectQuartets direct_quartets(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho) {
  const ShellPairs& p = in.pairs;
  const std::shared_ptr<const DirectSetup> s = cached_setup(in);
  const Screen screen(p, *s, density_change(rhoold, rho).data(), drctcut);
  DirectQuartets count{int64_t{p.NofShPair} * (p.NofShPair + 1) / 2, 0};
  for (int64_t i = 0; i < p.NofShPair; ++i) screen.kept_partners(i, [&](int64_t) { ++count.computed; });
  return count;
}

void updatedrctxch(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, double xfrac, Arr3 V,
                   Arr3 K) {
  if (xfrac == 0.0 && K.data() == nullptr) {
    updatehartree(in, drctcut, rhoold, rho, V);
    return;
  }
  direct_build(in, drctcut, rhoold, rho, true, xfrac, V, K);
}

void updatehartree(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, Arr3 V) {
  direct_build(in, drctcut, rhoold, rho, false, 0.0, V, {});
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
