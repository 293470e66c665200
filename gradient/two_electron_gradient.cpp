// One pass over the screened quartets of kept shell pairs for the
// two-electron gradient of every atom.  The pairs are sorted by decreasing
// Schwarz factor, so a row of partners ends at the first partner whose bound
// fails with the largest density product of the molecule and the largest
// derivative factor of the partners left.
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

// The kept pairs by decreasing Schwarz factor, with their factors.
struct SortedPairs {
  std::vector<scf::detail::ShellPair> shells;
  std::vector<PairFactors> factors;
  std::vector<double> derivative_rest;  // at i: the largest D_P + D_Q of the pairs i..end
};

// Displacement of the central difference in derivative_norm (angstrom): its
// relative error stays near (h^2 alpha) for exponents alpha up to 1e5 per
// angstrom^2, below 1e-5, and rounding near 1e-16/h.
constexpr double kNormStep = 1.0e-5;

// The norm of the pair (P,Q) differentiated at position x (0 for P, 1 for
// Q): the differentiated shell's copies in bra and ket sit on two extra atoms
// natom+1 at its place and natom+2 displaced by +-h along c, so the central
// difference of d/d(natom+1)_c (PQ|PQ) in the ket copy's place is the Coulomb
// inner product of the differentiated pair with itself.
double derivative_norm(const integrals::PreparedShell* const pq[2], const int32_t (&count)[2], int x,
                       std::vector<double>& place, double* dv, DerivativeScratch& scratch) {
  const int32_t natom = static_cast<int32_t>(place.size() / 3) - 2;
  integrals::PreparedShell bra = *pq[x], ket = *pq[x];
  bra.atom = natom + 1;
  ket.atom = natom + 2;
  const integrals::PreparedShell* q[4] = {pq[0], pq[1], pq[0], pq[1]};
  q[x] = &bra;
  q[x + 2] = &ket;
  const double* at = &place[3 * (pq[x]->atom - 1)];
  double* moved = &place[3 * (natom + 1)];
  std::copy_n(at, 3, &place[3 * natom]);
  double most = 0.0;
  for (int c = 0; c < 3; ++c) {
    double side[2][kSlotBlock / kS / kS];  // the (a,b,a,b) elements at +h and -h
    for (int sign = 0; sign < 2; ++sign) {
      std::copy_n(at, 3, moved);
      moved[c] += sign == 0 ? kNormStep : -kNormStep;
      derivative_block(natom + 1, foundation::CMat(place.data(), 3, natom + 2), q, dv, scratch);
      for (int32_t b = 1; b <= count[1]; ++b)
        for (int32_t a = 1; a <= count[0]; ++a) side[sign][(a - 1) + kS * (b - 1)] = dv[D * slot(a, b, a, b) + c];
    }
    for (int32_t b = 1; b <= count[1]; ++b)
      for (int32_t a = 1; a <= count[0]; ++a) {
        const int64_t k = (a - 1) + kS * (b - 1);
        most = std::max(most, std::fabs(side[0][k] - side[1][k]) / (2.0 * kNormStep));
      }
  }
  return std::sqrt(most);
}

SortedPairs sorted_pairs(const DirectBasis& in, const std::vector<integrals::PreparedShell>& shells) {
  const scf::ShellPairs& p = in.pairs;
  const int64_t npair = p.NofShPair;
  const std::vector<PairFactors> factors = pair_factors(in, shells);
  std::vector<int64_t> order(npair);
  std::iota(order.begin(), order.end(), int64_t{1});
  std::stable_sort(order.begin(), order.end(),
                   [&](int64_t x, int64_t y) { return factors[x - 1].schwarz > factors[y - 1].schwarz; });
  SortedPairs s;
  for (int64_t o : order) {
    s.shells.push_back(scf::detail::kept_pair(p, o));
    s.factors.push_back(factors[o - 1]);
  }
  s.derivative_rest.resize(npair);
  for (int64_t i = npair - 1; i >= 0; --i)
    s.derivative_rest[i] = std::max(s.factors[i].centre[0] + s.factors[i].centre[1],
                                    i + 1 < npair ? s.derivative_rest[i + 1] : 0.0);
  return s;
}

}  // namespace

double atom_bound(const int32_t (&atom)[4], const double (&b)[4]) {
  const double total = b[0] + b[1] + b[2] + b[3];
  double most = 0.0;
  for (int k = 0; k < 4; ++k) {
    double own = 0.0;
    for (int l = 0; l < 4; ++l)
      if (atom[l] == atom[k]) own += b[l];
    most = std::max(most, std::min(own, total - own));
  }
  return most;
}

std::vector<PairFactors> pair_factors(const DirectBasis& in, const std::vector<integrals::PreparedShell>& shells) {
  const scf::ShellPairs& p = in.pairs;
  const int64_t npair = p.NofShPair, natom = in.xyz.extent(2);
  std::vector<PairFactors> f(npair);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    integrals::QuartetScratch scratch;
    DerivativeScratch derivative;
    std::vector<double> v(D * kSlotBlock), place(3 * (natom + 2));
    std::copy_n(in.xyz.data(), 3 * natom, place.begin());
#pragma omp for schedule(dynamic, 16)
    for (int64_t o = 1; o <= npair; ++o) {
      const auto [P, Q] = scf::detail::kept_pair(p, o);
      const integrals::PreparedShell* const pq[2] = {&shells[P - 1], &shells[Q - 1]};
      const integrals::PreparedShell* const q[4] = {pq[0], pq[1], pq[0], pq[1]};
      integrals::quartet_block(in.xyz, q, v.data(), scratch);
      double most = 0.0;
      for (int32_t b = 1; b <= p.shltyp(Q); ++b)
        for (int32_t a = 1; a <= p.shltyp(P); ++a) most = std::max(most, std::fabs(v[slot(a, b, a, b)]));
      const int32_t count[2] = {p.shltyp(P), p.shltyp(Q)};
      f[o - 1] = {std::sqrt(most),
                  {derivative_norm(pq, count, 0, place, v.data(), derivative),
                   derivative_norm(pq, count, 1, place, v.data(), derivative)}};
    }
  }
  return f;
}

namespace {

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
  const ComponentDensities& components;
  double xfrac;
  std::vector<double> g;
  std::vector<double> blocks = std::vector<double>(kMaxBlockAtoms * D * kSlotBlock);
  AtomsDerivativeScratch scratch;
  int32_t atoms[4] = {};
  int differentiated = 0;  // atoms[0..differentiated) have blocks; atoms[differentiated] follows by invariance
  int64_t computed = 0;

  Worker(const std::vector<integrals::PreparedShell>& s, const DirectBasis& b, const scf::detail::BuildDensities& dd,
         const ComponentDensities& c, double x, int32_t natom)
      : shells(s), in(b), d(dd), components(c), xfrac(x), g(D * int64_t{natom}, 0.0) {}

  // The quartet (WX|YZ) of permutation weight `weight`: contracted straight
  // from the joint kernels, or else its blocks made for contract().  The
  // atom left to invariance is the one whose shells would cost most to
  // differentiate (most places, then the largest shells): each place of a
  // differentiated shell costs a raised and a lowered integral block.
  // Returns whether the blocks were made.
  bool block(int32_t W, int32_t X, int32_t Y, int32_t Z, const DerivativePair& WX, const DerivativePair& YZ,
             double weight) {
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
    ++computed;
    const int32_t number[4] = {W, X, Y, Z};
    if (joint_derivative_contract(atoms, differentiated, q, number, WX, YZ, components, xfrac, weight, g.data(),
                                  scratch))
      return false;
    atoms_derivative_block(atoms, differentiated, in.xyz, q, blocks.data(), scratch);
    return true;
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

// Bounds of chunks of consecutive rows 0 .. npair-1, row i meeting the
// npair - i partners after it: about kRowChunks chunks of equal partner
// counts, fixed by npair alone.
constexpr int64_t kRowChunks = 256;
std::vector<int64_t> row_chunks(int64_t npair) {
  std::vector<int64_t> bounds{0};
  const double total = 0.5 * static_cast<double>(npair) * static_cast<double>(npair + 1);
  double done = 0.0;
  for (int64_t i = 0; i < npair; ++i) {
    done += static_cast<double>(npair - i);
    if (done >= total * static_cast<double>(bounds.size()) / kRowChunks && i + 1 < npair) bounds.push_back(i + 1);
  }
  bounds.push_back(npair);
  return bounds;
}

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
  const ComponentDensities components = component_densities(shells, p, d.total, d.spin);
  const double x = std::fabs(xfrac);
  // The largest density product of (RS|PQ).
  const auto density = [&](scf::detail::ShellPair pq, scf::detail::ShellPair rs) {
    const auto [P, Q] = pq;
    const auto [R, S] = rs;
    return std::max({m.t(P, Q) * m.t(R, S), x * m.s(R, P) * m.s(S, Q), x * m.s(R, Q) * m.s(S, P)});
  };
  // The bound of (PQ|RS) for any one atom, zero for a quartet on one atom.
  const auto bound = [&](int64_t i, int64_t j) {
    const scf::detail::ShellPair pq = s.shells[i], rs = s.shells[j];
    const int32_t atom[4] = {shells[pq.P - 1].atom, shells[pq.Q - 1].atom, shells[rs.P - 1].atom,
                             shells[rs.Q - 1].atom};
    const PairFactors &x = s.factors[i], &y = s.factors[j];
    const double b[4] = {x.centre[0] * y.schwarz, x.centre[1] * y.schwarz, x.schwarz * y.centre[0],
                         x.schwarz * y.centre[1]};
    return atom_bound(atom, b);
  };

  QuartetCount count{npair * (npair + 1) / 2, 0};
  std::fill_n(grad.data(), grad.size(), 0.0);
  // The rows in chunks of consecutive rows of about equal partner counts, a
  // gradient per chunk, added in chunk order after the loop: the same bits
  // whatever the team and however its threads took the chunks.
  const std::vector<int64_t> bounds = row_chunks(npair);
  const int64_t nchunks = static_cast<int64_t>(bounds.size()) - 1, size = static_cast<int64_t>(grad.size());
  std::vector<double> parts(nchunks * size, 0.0);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    Worker w(shells, in, d, components, xfrac, natom);
#pragma omp for schedule(dynamic, 1)
    for (int64_t chunk = 0; chunk < nchunks; ++chunk) {
      std::fill(w.g.begin(), w.g.end(), 0.0);
      for (int64_t i = bounds[chunk]; i < bounds[chunk + 1]; ++i) {
        const scf::detail::ShellPair pq = s.shells[i];
        const double row = s.factors[i].schwarz, row_d = s.factors[i].centre[0] + s.factors[i].centre[1];
        for (int64_t j = i; j < npair && cut < m.most * (row_d * s.factors[j].schwarz + row * s.derivative_rest[j]);
             ++j) {
          const scf::detail::ShellPair rs = s.shells[j];
          if (!(cut < density(pq, rs) * bound(i, j))) continue;
          // A whole quartet's weight: the block of (PQ|RS) stands for its
          // images under P <-> Q, R <-> S and (PQ) <-> (RS).
          double weight = 2.0;
          if (pq.P == pq.Q) weight *= 0.5;
          if (rs.P == rs.Q) weight *= 0.5;
          if (j == i) {
            if (w.block(pq.P, pq.Q, pq.P, pq.Q, records.pairs[i], records.pairs[i], 0.5 * weight))
              scf::detail::diagonal_block(p, pq, [&](int32_t A, int32_t B, int32_t C, int32_t E, int32_t a, int32_t b,
                                                     int32_t c, int32_t e) {
                w.contract(A, B, C, E, p.pq2i(A, B) == p.pq2i(C, E), slot(a, b, c, e));
              });
          } else if (w.block(rs.P, rs.Q, pq.P, pq.Q, records.pairs[j], records.pairs[i], weight)) {
            scf::detail::offdiagonal_block(p, pq, rs, [&](int32_t A, int32_t B, int32_t C, int32_t E, int32_t a,
                                                          int32_t b, int32_t c, int32_t e) {
              w.contract(A, B, C, E, p.pq2i(A, B) == p.pq2i(C, E), slot(a, b, c, e));
            });
          }
        }
      }
      std::copy(w.g.begin(), w.g.end(), parts.begin() + chunk * size);
    }
#pragma omp atomic
    count.computed += w.computed;
  }
  for (int64_t chunk = 0; chunk < nchunks; ++chunk)
    for (int64_t k = 0; k < size; ++k) grad.data()[k] += parts[chunk * size + k];
  return count;
}

}  // namespace gradient
