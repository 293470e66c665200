// Stored two-electron integrals and the screening diagonal.  Each unordered
// pair of kept shell pairs is computed once: shell pair k with every l >= k.
#include "integrals/stored_integrals.hpp"

#include <algorithm>
#include <vector>

#include "foundation/index_maps.hpp"
#include "foundation/teams.hpp"
#include "foundation/units.hpp"
#include "integrals/quartet_block.hpp"

namespace integrals {
namespace {

// Function pairs (x_i, y_j) of the shell pair (X, Y): j outer, i inner, i from
// j when X = Y.  Calls f(i, j, x_i, y_j).
template <class F>
void function_pairs(const BasisView& b, int32_t X, int32_t Y, const F& f) {
  for (int32_t j = 1; j <= b.shltyp(Y); ++j)
    for (int32_t i = (X == Y ? j : 1); i <= b.shltyp(X); ++i) f(i, j, b.tp2pp(i, X), b.tp2pp(j, Y));
}

double block_at(const double* v, int32_t a, int32_t b, int32_t c, int32_t d) {
  return v[(a - 1) + 7 * (b - 1) + 49 * (c - 1) + 343 * (d - 1)];
}

// Walks the function pairs of (P,Q) (rows) and (R,S) (columns) of the block of
// calcvint_sub(R, S, P, Q): sink(row, col, K', K, value), rows and columns from 0.
template <class Sink>
void gather_block(const BasisView& b, foundation::CIVec bapairmap, foundation::CIMat pq2i, int32_t R, int32_t S,
                  int32_t P, int32_t Q, const double* vquartet, const Sink& sink) {
  int32_t row = 0;
  function_pairs(b, P, Q, [&](int32_t i, int32_t j, int32_t p, int32_t q) {
    const int32_t K = bapairmap(pq2i(p, q));
    int32_t col = 0;
    function_pairs(b, R, S, [&](int32_t k, int32_t l, int32_t r, int32_t s) {
      sink(row, col++, bapairmap(pq2i(r, s)), K, block_at(vquartet, k, l, i, j));
    });
    ++row;
  });
}

}  // namespace

void deformv(const BasisView& b, foundation::CIVec bapairmap, foundation::CIMat pq2i, int32_t R, int32_t S,
             int32_t P, int32_t Q, const double* vquartet, GatheredBlock& out) {
  out = GatheredBlock{};
  gather_block(b, bapairmap, pq2i, R, S, P, Q, vquartet,
               [&](int32_t row, int32_t col, int32_t Kp, int32_t K, double value) {
                 out.pairs[col][row][0] = Kp;
                 out.pairs[col][row][1] = K;
                 out.values[col][row] = value;
                 out.nPQ = row + 1;
                 out.nRS = col + 1;
               });
}

namespace {

// Shell pairs of the kept list in a team of 8, one pair per dynamic chunk;
// body(k, P, Q, scratch, vquartet) with thread-private scratch and block.
template <class Body>
void each_kept_shell_pair(const KeptPairs& kept, const Body& body) {
  const int32_t nsp = kept.NofShPair;
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    QuartetScratch scratch;
    std::vector<double> vquartet(2401);
#pragma omp for schedule(dynamic, 1)
    for (int32_t k = 1; k <= nsp; ++k)
      body(k, kept.tu(1, kept.shpairlist(k)), kept.tu(2, kept.shpairlist(k)), scratch, vquartet.data());
  }
}

// The block of shells (P, Q, R, S) from the prepared shells.
void block_of(foundation::CMat xyz, const std::vector<PreparedShell>& shells, int32_t P, int32_t Q, int32_t R,
              int32_t S, double* vquartet, QuartetScratch& scratch) {
  const PreparedShell* const quartet[4] = {&shells[P - 1], &shells[Q - 1], &shells[R - 1], &shells[S - 1]};
  quartet_block(xyz, quartet, vquartet, scratch);
}

// The function pairs of every kept shell pair that hold a kept position: the
// offset of slots (i, j) in a block of quartet_block_components (their places
// x + 10 y) and the position K; pair k's entries are first[k-1] .. first[k]-1.
struct KeptFunctionPairs {
  struct Entry {
    int32_t offset, K;
  };
  std::vector<int32_t> first;
  std::vector<Entry> entries;
  std::vector<int32_t> lowest;  // per pair, its lowest K (none: NofPair + 1)
};

KeptFunctionPairs kept_function_pairs(const BasisView& b, const KeptPairs& kept,
                                      const std::vector<PreparedShell>& shells) {
  KeptFunctionPairs f;
  f.first.push_back(0);
  for (int32_t k = 1; k <= kept.NofShPair; ++k) {
    const int32_t P = kept.tu(1, kept.shpairlist(k)), Q = kept.tu(2, kept.shpairlist(k));
    function_pairs(b, P, Q, [&](int32_t i, int32_t j, int32_t p, int32_t q) {
      const int32_t K = kept.bapairmap(kept.pq2i(p, q));
      if (K > 0) f.entries.push_back({shells[P - 1].place[i - 1] + 10 * shells[Q - 1].place[j - 1], K});
    });
    int32_t low = kept.NofPair + 1;
    for (size_t e = f.first.back(); e < f.entries.size(); ++e) low = std::min(low, f.entries[e].K);
    f.lowest.push_back(low);
    f.first.push_back(static_cast<int32_t>(f.entries.size()));
  }
  return f;
}

// Clears the cells of Vint that the walk will not write.  When every kept
// position belongs to a kept shell pair, these are only the cells no pair
// folds into (rows 1..c-1 of a column c without a folded partner); otherwise
// (lists of different screenings) the whole array.
void clear_unwritten(const KeptFunctionPairs& f, int64_t npair, foundation::Mat Vint) {
  std::vector<char> held(npair + 1, 0);
  for (const auto& e : f.entries) held[e.K] = 1;
  const bool all_held = std::count(held.begin() + 1, held.end(), 1) == npair;
  for (int64_t c = 1; c <= foundation::folded_columns(npair); ++c) {
    const int64_t a = npair + 2 - c;  // the position folded into rows 1..c-1 of column c
    const bool partner = a <= npair && a > npair / 2 + 1;
    const int64_t rows = !all_held ? npair : partner ? 0 : c - 1;
    for (int64_t r = 1; r <= rows; ++r) Vint(r, c) = 0.0;
  }
}

}  // namespace

void calcvint(foundation::CMat xyz, const BasisView& b, const KeptPairs& kept, foundation::Mat Vint) {
  const int64_t npair = kept.NofPair;
  const std::vector<PreparedShell> shells = prepare_shells(b);
  const KeptFunctionPairs pairs = kept_function_pairs(b, kept, shells);
  clear_unwritten(pairs, npair, Vint);
  const int64_t natom = xyz.extent(2);
  std::vector<double> bohr(3 * natom);
  for (int64_t a = 1; a <= natom; ++a)
    for (int c = 1; c <= 3; ++c) bohr[(c - 1) + 3 * (a - 1)] = xyz(c, a) / foundation::kBohr;
  const foundation::CMat centres(bohr.data(), 3, natom);
  std::vector<std::array<int32_t, 2>> list(kept.NofShPair);
  for (int32_t k = 1; k <= kept.NofShPair; ++k)
    list[k - 1] = {kept.tu(1, kept.shpairlist(k)), kept.tu(2, kept.shpairlist(k))};
  const PreparedPairs prepared = prepare_pairs(shells, centres, list);
  const int64_t half = foundation::folded_columns(npair), ld = Vint.extent(1);
  // Rows are the function pairs of (P,Q), columns those of (R,S): the block
  // of (R,S,P,Q) holds (r s|p q) at column + 100 row.
  each_kept_shell_pair(kept, [&](int32_t k, int32_t P, int32_t Q, QuartetScratch& scratch, double*) {
    for (int32_t l = k; l <= kept.NofShPair; ++l) {
      const int32_t R = kept.tu(1, kept.shpairlist(l)), S = kept.tu(2, kept.shpairlist(l));
      const PreparedShell* const quartet[4] = {&shells[R - 1], &shells[S - 1], &shells[P - 1], &shells[Q - 1]};
      const double* block =
          quartet_block_components(centres, quartet, scratch, prepared.pairs[l - 1], prepared.pairs[k - 1]);
      for (int32_t row = pairs.first[k - 1]; row < pairs.first[k]; ++row) {
        const double* line = block + 100 * pairs.entries[row].offset;
        const int32_t K = pairs.entries[row].K;
        if (pairs.lowest[l - 1] >= K) {
          // Every (K', K) has K' >= K: it folds into one column, at K' + at.
          const int64_t at = K <= half ? ld * (K - 1) - 1 : ld * (npair + 1 - K) - K;
          double* const v = Vint.data();
          for (int32_t col = pairs.first[l - 1]; col < pairs.first[l]; ++col)
            v[at + pairs.entries[col].K] = foundation::kHartree * line[pairs.entries[col].offset];
          continue;
        }
        for (int32_t col = pairs.first[l - 1]; col < pairs.first[l]; ++col) {
          const foundation::Fold f = foundation::ij2mn(npair, pairs.entries[col].K, K);
          Vint(f.m, f.k) = foundation::kHartree * line[pairs.entries[col].offset];
        }
      }
    }
  });
}

void calcvjdg(foundation::CMat xyz, const BasisView& b, const KeptPairs& kept, foundation::Mat Vjdg) {
  const int64_t nbas = Vjdg.extent(1);
  for (int64_t c = 1; c <= nbas; ++c)
    for (int64_t r = 1; r <= nbas; ++r) Vjdg(r, c) = 0.0;
  const std::vector<PreparedShell> shells = prepare_shells(b);
  each_kept_shell_pair(kept, [&](int32_t, int32_t P, int32_t Q, QuartetScratch& scratch, double* vquartet) {
    block_of(xyz, shells, P, Q, P, Q, vquartet, scratch);
    function_pairs(b, P, Q, [&](int32_t i, int32_t j, int32_t p, int32_t q) {
      Vjdg(p, q) = Vjdg(q, p) = block_at(vquartet, i, j, i, j);
    });
  });
}

}  // namespace integrals
