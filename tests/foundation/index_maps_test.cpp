// Index maps between atoms, shells, basis functions and pairs, and the fold.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/index_maps.h"
#include "foundation/index_maps.hpp"
#include "support/expect_stop.h"

using namespace foundation;

// Checks the tables that number shells, basis functions and packed pairs from 1, mostly on small
// systems whose results can be worked out by hand. Maps are also held against each other: offsets
// from count_offsets feed the owner lists, listi2tu is read back through listpq2i, and the fold is
// tried on every pair up to n = 60. The matrix views lie over flat vectors by columns, so an
// expected list reads one column after another. The last test calls the C functions, which take
// their arguments by pointer.
TEST(IndexMaps, KindsInOrderOfFirstAppearance) {
  const std::vector<int32_t> Z{8, 1, 1, 6, 1};
  // Each symbol takes two characters, padded with a blank, so 5 atoms need 10.
  std::string smb(10, '?');
  std::vector<int32_t> kind(5, -1), Zkind(5, -1);
  int32_t nkind = -1;
  listkind(5, CIVec(Z.data(), 5), smb.data(), nkind, IVec(kind.data(), 5), IVec(Zkind.data(), 5));
  EXPECT_EQ(nkind, 3);
  EXPECT_EQ(kind, (std::vector<int32_t>{1, 2, 2, 3, 2}));
  // Entries past the third kind are cleared to 0 and do not keep the -1 they started with.
  EXPECT_EQ(Zkind, (std::vector<int32_t>{8, 1, 6, 0, 0}));
  EXPECT_EQ(smb, "O H H C H ");

  int32_t none = 7;
  listkind(0, CIVec(Z.data(), 0), smb.data(), none, IVec(kind.data(), 0), IVec(Zkind.data(), 0));
  EXPECT_EQ(none, 0);

  const std::vector<int32_t> ghost{8, 0};
  EXPECT_STOPS(listkind(2, CIVec(ghost.data(), 2), smb.data(), nkind, IVec(kind.data(), 2), IVec(Zkind.data(), 2)),
               "chg exceed the limit in Chg2Smb. 0");
}

TEST(IndexMaps, ShellOffsetsAndOwners) {
  const std::vector<int32_t> nshlatm{3, 2, 2};
  std::vector<int32_t> shloff(3), a2sh(6), sh2a(7);
  const auto r = count_offsets(3, CIVec(nshlatm.data(), 3), IVec(shloff.data(), 3));
  // Each offset is the sum of the counts before it: 0, 3, 3 + 2 = 5. The 7 shells give 7 * 8 / 2 =
  // 28 pairs.
  EXPECT_EQ(shloff, (std::vector<int32_t>{0, 3, 5}));
  EXPECT_EQ(r.total, 7);
  EXPECT_EQ(r.npair, 28);
  lista2sh(3, CIVec(shloff.data(), 3), CIVec(nshlatm.data(), 3), IMat(a2sh.data(), 2, 3));
  // Each column holds the first and last shell of an atom; atom 2 has offset 3 and two shells, so
  // 4 and 5.
  EXPECT_EQ(a2sh, (std::vector<int32_t>{1, 3, 4, 5, 6, 7}));
  listsh2a(3, CIVec(shloff.data(), 3), 7, IVec(sh2a.data(), 7));
  EXPECT_EQ(sh2a, (std::vector<int32_t>{1, 1, 1, 2, 2, 3, 3}));

  // An atom without shells owns none of them.
  const std::vector<int32_t> gap{2, 0, 1};
  const auto g = count_offsets(3, CIVec(gap.data(), 3), IVec(shloff.data(), 3));
  EXPECT_EQ(g.total, 3);
  std::vector<int32_t> owner(3);
  listsh2a(3, CIVec(shloff.data(), 3), 3, IVec(owner.data(), 3));
  // The offsets are 0, 2, 2, so atoms 2 and 3 start at the same place; shell 3 must go to atom 3,
  // the one that has a shell.
  EXPECT_EQ(owner, (std::vector<int32_t>{1, 1, 3}));
}

TEST(IndexMaps, PackedPairsAgreeWithEachOther) {
  for (int32_t n : {1, 2, 3, 7, 12}) {
    const int64_t np = int64_t{n} * (n + 1) / 2;
    std::vector<int32_t> tu(2 * np), pq2i(int64_t{n} * n);
    listi2tu(n, IMat(tu.data(), 2, np));
    listpq2i(n, IMat(pq2i.data(), n, n));
    const IMat t(tu.data(), 2, np), p(pq2i.data(), n, n);
    for (int64_t i = 1; i <= np; ++i) {
      ASSERT_GE(t(1, i), t(2, i));
      EXPECT_EQ(p(t(1, i), t(2, i)), i) << "n " << n;
      EXPECT_EQ(p(t(2, i), t(1, i)), i) << "n " << n;
    }
  }
  std::vector<int32_t> tu(12), pq2i(9);
  listi2tu(3, IMat(tu.data(), 2, 6));
  // Pairs run down the columns of the lower triangle, larger index first: (1,1), (2,1), (3,1),
  // (2,2), (3,2), (3,3).
  EXPECT_EQ(tu, (std::vector<int32_t>{1, 1, 2, 1, 3, 1, 2, 2, 3, 2, 3, 3}));
  listpq2i(3, IMat(pq2i.data(), 3, 3));
  EXPECT_EQ(pq2i[(2 - 1) + 3 * (3 - 1)], 5);
  EXPECT_EQ(pq2i[(3 - 1) + 3 * (2 - 1)], 5);
}

TEST(IndexMaps, ShellSlotsAndBack) {
  const std::vector<int32_t> shltyp{1, 4, 5};
  std::vector<int32_t> tp2pp(21, -1);
  listtp2pp(3, CIVec(shltyp.data(), 3), IMat(tp2pp.data(), 7, 3));
  // Shells of 1, 4 and 5 functions own functions 1, 2 to 5 and 6 to 10; each has 7 slots, and the
  // unused ones hold 0.
  EXPECT_EQ(tp2pp, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, 9, 10, 0, 0}));
  std::vector<int32_t> pp2tp(20);
  listpp2tp(3, CIVec(shltyp.data(), 3), 10, IMat(pp2tp.data(), 2, 10));
  // The inverse gives shell and slot for each function, so function 6 is (3, 1).
  EXPECT_EQ(pp2tp, (std::vector<int32_t>{1, 1, 2, 1, 2, 2, 2, 3, 2, 4, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5}));
  std::vector<int32_t> big(22);
  // The shells hold 1 + 4 + 5 = 10 functions, so a count of 11 contradicts them.
  EXPECT_STOPS(listpp2tp(3, CIVec(shltyp.data(), 3), 11, IMat(big.data(), 2, 11)),
               "Incompatible NofShell, NinShell and NofBase.");
  const std::vector<int32_t> eight{8};
  EXPECT_STOPS(listtp2pp(1, CIVec(eight.data(), 1), IMat(tp2pp.data(), 7, 1)), "more than 7 functions");
}

TEST(IndexMaps, FoldCases) {
  struct Case {
    int64_t n, i, j, m, k;
  };
  // With n = 5 there are 3 columns. A pair whose smaller index fits in them keeps its place, as
  // (5,3) does; the others move to free cells above the diagonal, (5,4) to row 2, column 3. An
  // index of 0 gives 0, 0.
  const Case cases[] = {
      {5, 1, 1, 1, 1}, {5, 5, 3, 5, 3}, {5, 3, 5, 5, 3}, {5, 4, 4, 1, 3}, {5, 5, 4, 2, 3},
      {5, 5, 5, 1, 2}, {5, 0, 4, 0, 0}, {5, 4, 0, 0, 0}, {4, 4, 4, 1, 2}, {4, 3, 4, 4, 3},
  };
  for (const auto& c : cases) {
    const Fold f = ij2mn(c.n, c.i, c.j);
    EXPECT_EQ(f.m, c.m) << c.n << " " << c.i << " " << c.j;
    EXPECT_EQ(f.k, c.k) << c.n << " " << c.i << " " << c.j;
  }
}

// Every pair a <= b lands on its own cell of the n x (n/2+1) rectangle; for
// odd n the rectangle is full, for even n only rows 1..n/2 of the last column
// stay empty.
TEST(IndexMaps, FoldIsABijectionOntoTheRectangle) {
  for (int64_t n = 1; n <= 60; ++n) {
    const int64_t ncol = folded_columns(n);
    std::set<std::pair<int64_t, int64_t>> seen;
    for (int64_t a = 1; a <= n; ++a)
      for (int64_t b = a; b <= n; ++b) {
        const Fold f = ij2mn(n, a, b);
        const Fold g = ij2mn(n, b, a);
        ASSERT_EQ(f.m, g.m);
        ASSERT_EQ(f.k, g.k);
        ASSERT_GE(f.m, 1);
        ASSERT_LE(f.m, n);
        ASSERT_GE(f.k, 1);
        ASSERT_LE(f.k, ncol);
        ASSERT_TRUE(seen.insert({f.m, f.k}).second) << "n " << n << " pair " << a << "," << b;
      }
    ASSERT_EQ(static_cast<int64_t>(seen.size()), n * (n + 1) / 2);
    // For n = 4 the rectangle has 4 * 3 = 12 cells for 10 pairs, which leaves 2; for n = 5 all 15
    // are taken.
    const int64_t unused = n * ncol - n * (n + 1) / 2;
    EXPECT_EQ(unused, n % 2 == 0 ? n / 2 : 0) << n;
    if (n % 2 == 0) {
      for (int64_t m = 1; m <= n / 2; ++m) EXPECT_EQ(seen.count({m, ncol}), 0u) << n;
    }
  }
}

TEST(IndexMaps, CInterface) {
  const int32_t natom = 3, n = 5;
  const int32_t nbfatm[3] = {5, 2, 2};
  int32_t nbas = 0, bfoff[3], nbaspair = 0;
  ::countbase(&natom, nbfatm, &nbas, bfoff, &nbaspair);
  EXPECT_EQ(nbas, 9);
  // The 5 + 2 + 2 = 9 functions give 9 * 10 / 2 = 45 pairs, and the third atom starts after 5 + 2
  // = 7.
  EXPECT_EQ(nbaspair, 45);
  EXPECT_EQ(bfoff[2], 7);
  int32_t m = 0, k = 0;
  // This is the pair (5,4) from FoldCases, so the C function must give the same cell.
  const int32_t i = 5, j = 4;
  ::ij2mn(&n, &i, &j, &m, &k);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(k, 3);
}
