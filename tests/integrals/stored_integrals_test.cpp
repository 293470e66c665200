// Stored integrals and the screening diagonal against a brute-force loop over
// every shell quartet, with all pairs kept and with screened pairs, and
// independent of the thread count.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/index_maps.hpp"
#include "integrals/integrals.h"
#include "integrals/pair_lists.hpp"
#include "integrals/quartet_block.hpp"
#include "integrals/stored_integrals.hpp"
#include "support/molecule_fixture.hpp"

namespace in = integrals;
using fixture::Molecule;

namespace {

// Owns the arrays behind the pair-list views. nshp and npair count the kept shell and function
// pairs; the lists themselves are sized for the full triangles. bam maps a triangular
// function-pair number to its kept number, counted from 1, with 0 for a dropped pair.
struct Lists {
  int32_t nshp = 0, npair = 0;
  std::vector<int32_t> flags, shl, shm, bal, bam;
};

// Pair lists of the flags; `dropped` shell pairs (t,u) are removed.
Lists lists(const Molecule& m, const std::vector<std::pair<int, int>>& dropped = {}) {
  Lists l;
  const int32_t nsp = m.nshell * (m.nshell + 1) / 2, nbp = m.nbas * (m.nbas + 1) / 2;
  l.flags.assign(m.nshell * m.nshell, 1);
  // Shell numbers count from 1. Both orders are cleared to keep the flag matrix symmetric, so
  // {8,4} and {4,8} drop the same pair.
  for (auto [t, u] : dropped) l.flags[(t - 1) + m.nshell * (u - 1)] = l.flags[(u - 1) + m.nshell * (t - 1)] = 0;
  l.shl.resize(nsp);
  l.shm.resize(nsp);
  l.bal.resize(nbp);
  l.bam.resize(nbp);
  const foundation::CIMat flags(l.flags.data(), m.nshell, m.nshell);
  in::remove_sh_pair(m.nshell, foundation::CIMat(m.tu.data(), 2, nsp), flags, l.nshp, foundation::IVec(l.shl.data(), nsp),
                     foundation::IVec(l.shm.data(), nsp));
  in::remove_ba_pair(m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell), flags, l.npair,
                     foundation::IVec(l.bal.data(), nbp), foundation::IVec(l.bam.data(), nbp));
  return l;
}

// The result refers to the storage of m and l, so both must outlive it.
in::KeptPairs kept(const Molecule& m, const Lists& l) {
  const int32_t nsp = m.nshell * (m.nshell + 1) / 2, nbp = m.nbas * (m.nbas + 1) / 2;
  in::KeptPairs k;
  k.NofShPair = l.nshp;
  k.shpairlist = foundation::CIVec(l.shl.data(), nsp);
  k.tu = foundation::CIMat(m.tu.data(), 2, nsp);
  k.NofPair = l.npair;
  k.bapairmap = foundation::CIVec(l.bam.data(), nbp);
  k.pq2i = foundation::CIMat(m.pq2i.data(), m.nbas, m.nbas);
  return k;
}

std::vector<double> stored(const Molecule& m, const Lists& l) {
  const int64_t cols = foundation::folded_columns(l.npair);
  // The NAN fill exposes cells that the routine fails to write, since NAN fails each later
  // comparison. At least one element is allocated so that data() stays usable when no pair is
  // kept.
  std::vector<double> v(std::max<int64_t>(1, l.npair * cols), NAN);
  in::calcvint(m.coords(), m.view(), kept(m, l), foundation::Mat(v.data(), l.npair, cols));
  return v;
}

std::vector<double> diagonal(const Molecule& m, const Lists& l) {
  std::vector<double> v(m.nbas * m.nbas, NAN);
  in::calcvjdg(m.coords(), m.view(), kept(m, l), foundation::Mat(v.data(), m.nbas, m.nbas));
  return v;
}

// Calls f(p, q, r, s, value) for every function quartet of every shell quartet.
template <class F>
void every_integral(const Molecule& m, const F& f) {
  // Runs over ordered quartets without using symmetry, so an integral turns up in each of its
  // equivalent orders and the folded storage is checked from all of them. The scratch and the 7^4
  // block are reused; just the slots within the shells' function counts are read.
  in::QuartetScratch scratch;
  std::vector<double> v(2401);
  const auto b = m.view();
  for (int P = 1; P <= m.nshell; ++P)
    for (int Q = 1; Q <= m.nshell; ++Q)
      for (int R = 1; R <= m.nshell; ++R)
        for (int S = 1; S <= m.nshell; ++S) {
          in::calcvint_sub(m.coords(), b, P, Q, R, S, v.data(), scratch);
          for (int d = 1; d <= b.shltyp(S); ++d)
            for (int c = 1; c <= b.shltyp(R); ++c)
              for (int bb = 1; bb <= b.shltyp(Q); ++bb)
                for (int a = 1; a <= b.shltyp(P); ++a)
                  f(b.tp2pp(a, P), b.tp2pp(bb, Q), b.tp2pp(c, R), b.tp2pp(d, S),
                    v[(a - 1) + 7 * (bb - 1) + 49 * (c - 1) + 343 * (d - 1)]);
        }
}

double tol(double x) { return 1e-11 * (1.0 + std::fabs(x)); }

void check_against_brute_force(const Molecule& m, const Lists& l) {
  const std::vector<double> V = stored(m, l);
  const std::vector<double> D = diagonal(m, l);
  const int64_t n = l.npair;
  std::vector<char> seen(V.size(), 0);
  every_integral(m, [&](int p, int q, int r, int s, double value) {
    // Two lookups: pq2i turns (p,q) into a triangular pair number, and bam turns that into the
    // kept number.
    const int32_t K = l.bam[m.pq2i[(p - 1) + m.nbas * (q - 1)] - 1];
    const int32_t Kp = l.bam[m.pq2i[(r - 1) + m.nbas * (s - 1)] - 1];
    if (K != 0 && Kp != 0) {
      // The fold sends the two kept pair numbers to one cell of the n-row rectangle, whichever
      // order they come in.
      const foundation::Fold f = foundation::ij2mn(n, K, Kp);
      const int64_t e = (f.m - 1) + n * (f.k - 1);
      // A failing ASSERT returns from the lambda alone: the loop over quartets goes on, and the
      // cell is not marked as seen by this visit.
      ASSERT_NEAR(V[e], value, tol(value)) << p << q << r << s;
      seen[e] = 1;
    }
    if (p == r && q == s) {
      // The diagonal is indexed by function numbers rather than kept pairs, so a dropped pair
      // still has an element, which must be zero.
      const double want = K != 0 ? value : 0.0;
      ASSERT_NEAR(D[(p - 1) + m.nbas * (q - 1)], want, tol(want));
    }
  });
  // Rectangle cells that hold no pair (the upper rows of the last column for
  // an even count) stay zero.
  for (size_t e = 0; e < seen.size() && n > 0; ++e)
    if (!seen[e]) {
      EXPECT_EQ(V[e], 0.0) << e;
    }
  for (int q = 1; q <= m.nbas; ++q)
    for (int p = 1; p <= m.nbas; ++p) {
      // Symmetry is required bit for bit, and (pq|pq) cannot be negative because it is the
      // self-repulsion of a charge distribution.
      EXPECT_EQ(D[(p - 1) + m.nbas * (q - 1)], D[(q - 1) + m.nbas * (p - 1)]);
      EXPECT_GE(D[(p - 1) + m.nbas * (q - 1)], 0.0);
    }
}

}  // namespace

TEST(StoredIntegrals, EqualTheQuartetBlocksWithAllPairsKept) {
  // Methane: C-H 1.089 angstrom along the cube diagonals.
  const double h = 1.089 / std::sqrt(3.0);
  const std::vector<double> methane = {0, 0, 0, h, h, h, -h, -h, h, -h, h, -h, h, -h, -h};
  for (const char* name : {"6-31Gx", "6-31GxC"}) {
    for (const Molecule& m : {fixture::water(name), fixture::build(name, {6, 1, 1, 1, 1}, methane)}) {
      SCOPED_TRACE(std::string(name) + (m.natom == 3 ? " water" : " methane"));
      const Lists l = lists(m);
      EXPECT_EQ(l.npair, m.nbas * (m.nbas + 1) / 2);
      check_against_brute_force(m, l);
    }
  }
}

TEST(StoredIntegrals, EqualTheQuartetBlocksWithScreenedPairs) {
  const Molecule m = fixture::water("6-31Gx");
  // Dropped pairs of both parities of NofPair: an H s with O d, an sp with itself.
  const Lists a = lists(m, {{8, 4}, {3, 3}, {7, 5}});
  // Dropping s shell 6 with itself removes exactly one more function pair, which flips the parity
  // of npair and so tests the other shape of the folded rectangle.
  const Lists b = lists(m, {{8, 4}, {3, 3}, {7, 5}, {6, 6}});
  EXPECT_NE(a.npair % 2, b.npair % 2);
  check_against_brute_force(m, a);
  check_against_brute_force(m, b);
}

TEST(StoredIntegrals, IndependentOfTheThreadCount) {
  const Molecule m = fixture::water("6-31GxC");
  const Lists l = lists(m);
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  const std::vector<double> V1 = stored(m, l), D1 = diagonal(m, l);
  // At least four threads are requested even on a machine with fewer, so V8 and D8 come from a
  // team larger than one whenever the runtime grants it.
  omp_set_num_threads(std::max(threads, 4));
  const std::vector<double> V8 = stored(m, l), D8 = diagonal(m, l);
  // The setting outlives the test, so it is restored before the first ASSERT can return early.
  omp_set_num_threads(threads);
  ASSERT_EQ(V1.size(), V8.size());
  for (size_t e = 0; e < V1.size(); ++e) EXPECT_NEAR(V8[e], V1[e], tol(V1[e]));
  for (size_t e = 0; e < D1.size(); ++e) EXPECT_NEAR(D8[e], D1[e], tol(D1[e]));
}

TEST(StoredIntegrals, NoKeptPairsAndASingleFunction) {
  const Molecule m = fixture::water("STO-3G");
  Lists none = lists(m);
  // Just the shell-pair count is cleared; npair keeps its full value, so the arrays keep their
  // size. Since they start as NAN, the zeros must be written by the routines themselves.
  none.nshp = 0;
  for (double x : stored(m, none)) EXPECT_EQ(x, 0.0);
  for (double x : diagonal(m, none)) EXPECT_EQ(x, 0.0);
  const Molecule h = fixture::build("STO-3G", {1}, {0.3, 0.2, 0.1});
  const Lists one = lists(h);
  ASSERT_EQ(one.npair, 1);
  const std::vector<double> V = stored(h, one), D = diagonal(h, one);
  ASSERT_EQ(V.size(), 1u);
  EXPECT_GT(V[0], 0.0);
  // With one function the single stored integral (11|11) is also the diagonal element, so both
  // routines must agree exactly.
  EXPECT_EQ(V[0], D[0]);
}

TEST(StoredIntegrals, GatheredListsOfOneBlock) {
  const Molecule m = fixture::water("6-31G");
  const Lists l = lists(m);
  const auto b = m.view();
  std::vector<double> v(2401);
  in::QuartetScratch scratch;
  const int R = 2, S = 2, P = 3, Q = 1;  // (sp sp| and |sp s)
  // The shells are passed as R, S, P, Q, so the fastest index of v runs over the functions of R.
  in::calcvint_sub(m.coords(), b, R, S, P, Q, v.data(), scratch);
  int32_t nRS = 0, nPQ = 0, pairs[2 * 49 * 49];
  std::vector<double> values(49 * 49);
  const double x = 0.0;
  // The outputs have 49 rows for PQ pairs and 49 columns for RS pairs, enough for two
  // seven-function shells. In pairs the leading index selects the kept number of the RS pair (0)
  // or the PQ pair (1).
  deformv(&x, m.shells.shltyp.data(), m.tp2pp.data(), &m.nbas, l.bam.data(), m.pq2i.data(), &R, &S, &P, &Q, v.data(),
          &nRS, &nPQ, pairs, values.data());
  EXPECT_EQ(nRS, 10);  // an sp shell with itself: 4 * 5 / 2
  EXPECT_EQ(nPQ, 4);
  // Row 1 is (p_1 of P, q_1 of Q); column 2 is (r_2, s_1) of the R = S pair.
  const int p = m.tp2pp[7 * (P - 1)], q = m.tp2pp[7 * (Q - 1)];
  const int r = m.tp2pp[7 * (R - 1) + 1], s = m.tp2pp[7 * (S - 1)];
  EXPECT_EQ(pairs[0 + 2 * (0 + 49 * 1)], l.bam[m.pq2i[(r - 1) + m.nbas * (s - 1)] - 1]);
  EXPECT_EQ(pairs[1 + 2 * (0 + 49 * 1)], l.bam[m.pq2i[(p - 1) + m.nbas * (q - 1)] - 1]);
  // Column 2 holds r = 2, s = 1, which is element 1 of v because r runs fastest there.
  EXPECT_EQ(values[0 + 49 * 1], v[1 + 7 * 0 + 49 * 0 + 343 * 0]);
  EXPECT_EQ(values[4 + 49 * 0], 0.0);  // beyond nPQ
}
