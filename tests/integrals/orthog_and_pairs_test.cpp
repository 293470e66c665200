// Canonical orthogonalisation and the screened pair lists.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "integrals/integrals.h"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/orthog_basis.hpp"
#include "integrals/pair_lists.hpp"
#include "support/expect_stop.h"
#include "support/molecule_fixture.hpp"

namespace in = integrals;
using fixture::Molecule;

namespace {

// Returns the n by n overlap matrix in column order. calcmtrx fills all its outputs in one call,
// so the flags, T, V and D need full-sized storage although they are discarded.
std::vector<double> overlap(const Molecule& m) {
  const int64_t n = m.nbas;
  std::vector<int32_t> flags(m.nshell * m.nshell);
  std::vector<double> S(n * n), T(n * n), V(n * n), D(3 * n * n);
  in::calcmtrx(m.natom, m.charges(), m.coords(), m.nbas, m.view(), 1e20,
               foundation::IMat(flags.data(), m.nshell, m.nshell), foundation::Mat(S.data(), n, n),
               foundation::Mat(T.data(), n, n), foundation::Mat(V.data(), n, n), foundation::Arr3(D.data(), n, n, 3));
  return S;
}

struct Orth {
  // Starts at -1, which is no valid count, so a call that leaves it unset cannot look like a basis
  // with no functions kept.
  int32_t north = -1;
  std::vector<double> X;
};

Orth orthogonalise(int32_t n, const std::vector<double>& S, double cut) {
  Orth o;
  // NaN equals nothing, so an element that orthog_basis leaves unwritten fails the later
  // comparisons with zero. All n columns are allocated even when fewer are kept.
  o.X.assign(static_cast<size_t>(n) * n, NAN);
  in::orthog_basis(n, foundation::CMat(S.data(), n, n), cut, o.north, foundation::Mat(o.X.data(), n, n));
  return o;
}

// X^T S X over the first `north` columns must be the identity; later columns zero.
void expect_orthonormal(int32_t n, const std::vector<double>& S, const Orth& o, double tol) {
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      double s = 0.0;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) s += o.X[i + n * a] * S[i + n * j] * o.X[j + n * b];
      // Products involving a dropped column are not compared here. Those columns are checked
      // directly for zeros below.
      if (a < o.north && b < o.north) {
        EXPECT_NEAR(s, a == b ? 1.0 : 0.0, tol) << a << " " << b;
      }
    }
  for (int a = o.north; a < n; ++a)
    for (int i = 0; i < n; ++i) EXPECT_EQ(o.X[i + n * a], 0.0);
}

}  // namespace

TEST(OrthogBasis, WellConditionedBasisKeepsEveryFunction) {
  const Molecule m = fixture::water("6-31Gx");
  const std::vector<double> S = overlap(m);
  const Orth o = orthogonalise(m.nbas, S, 1e-4);
  EXPECT_EQ(o.north, m.nbas);
  expect_orthonormal(m.nbas, S, o, 1e-10);
}

TEST(OrthogBasis, NearDuplicateFunctionsAreDropped) {
  // A second hydrogen 1e-4 angstrom from the first: its 1s nearly repeats the first.
  const Molecule m = fixture::build("STO-3G", {1, 1, 1}, {0, 0, 0, 0, 0, 0.74, 0, 1e-4, 0});
  const std::vector<double> S = overlap(m);
  const Orth o = orthogonalise(m.nbas, S, 1e-4);
  // The two near copies overlap by 1 minus roughly 1e-8, since the loss grows with the square of
  // the distance. Their difference therefore has an eigenvalue of about that size, far below the
  // 1e-4 cutoff, and one of three functions goes.
  EXPECT_EQ(o.north, 2);
  expect_orthonormal(m.nbas, S, o, 1e-8);
  // An exact duplicate (two atoms on one spot) has an eigenvalue 0 to rounding.
  const Molecule d = fixture::build("6-31G", {1, 1, 1}, {0, 0, 0, 0, 0, 0.74, 0, 0, 0});
  const std::vector<double> Sd = overlap(d);
  // Hydrogen has two functions in 6-31G and the third atom repeats both, so two of the six
  // combinations vanish.
  EXPECT_EQ(orthogonalise(d.nbas, Sd, 1e-4).north, d.nbas - 2);
}

TEST(OrthogBasis, CutoffEdges) {
  const Molecule m = fixture::water("STO-3G");
  const std::vector<double> S = overlap(m);
  EXPECT_EQ(orthogonalise(m.nbas, S, 0.0).north, m.nbas);
  // The eigenvalues of S add up to its trace, which is about the number of functions, so none can
  // reach 1e6 and the result is an empty set.
  const Orth none = orthogonalise(m.nbas, S, 1e6);
  EXPECT_EQ(none.north, 0);
  for (double x : none.X) EXPECT_EQ(x, 0.0);
  const Orth one = orthogonalise(1, {2.0}, 1e-4);
  EXPECT_EQ(one.north, 1);
  // A single function is not rescaled: X stays 1 although S is 2, where the factor 1/sqrt(S) would
  // be 0.707.
  EXPECT_EQ(one.X[0], 1.0);
}

TEST(OrthogBasis, Failures) {
  EXPECT_STOPS(orthogonalise(0, {}, 1e-4), "Wrong NofBase in orthog_basis. 0");
  EXPECT_STOPS(orthogonalise(2, {1.0, NAN, NAN, 1.0}, 1e-4), "ILL is not zero in orthog_basis.");
}

TEST(PairLists, AllFlagsKeptEqualsTheFullLists) {
  const Molecule m = fixture::water("6-31G");
  // Each unordered pair counts once, including a member with itself. Water has 7 shells and 13
  // functions here, giving 28 shell pairs and 91 function pairs.
  const int32_t nsp = m.nshell * (m.nshell + 1) / 2, nbp = m.nbas * (m.nbas + 1) / 2;
  std::vector<int32_t> flags(m.nshell * m.nshell, 1);
  std::vector<int32_t> shl(nsp, -1), shm(nsp, -1), bal(nbp, -1), bam(nbp, -1), fl(nbp), fm(nbp);
  int32_t nshp = 0, npair = 0, count = 0;
  remove_sh_pair(&m.nshell, m.tu.data(), flags.data(), &nshp, shl.data(), shm.data());
  remove_ba_pair(&m.nbas, &m.nshell, m.shells.shltyp.data(), flags.data(), &npair, bal.data(), bam.data());
  EXPECT_EQ(nshp, nsp);
  EXPECT_EQ(npair, nbp);
  fullpair(&nbp, &count, fl.data(), fm.data());
  EXPECT_EQ(count, nbp);
  EXPECT_EQ(bal, fl);
  EXPECT_EQ(bam, fm);
  // This overwrites only the first nsp entries of the longer buffers, so the comparison below runs
  // over nsp elements and not over whole vectors.
  fullpair(&nsp, &count, fl.data(), fm.data());
  for (int i = 0; i < nsp; ++i) {
    EXPECT_EQ(shl[i], fl[i]);
    EXPECT_EQ(shm[i], fm[i]);
  }
}

TEST(PairLists, DroppedShellPairsDropAllTheirFunctionPairs) {
  const Molecule m = fixture::water("6-31G");  // shells 1 s, 2 sp, 3 sp, then H s shells
  const int32_t nsp = m.nshell * (m.nshell + 1) / 2, nbp = m.nbas * (m.nbas + 1) / 2;
  std::vector<int32_t> flags(m.nshell * m.nshell, 1);
  // Clears both (i, j) and (j, i), because the flag matrix is square and the routines may only see
  // a symmetric one.
  const auto drop = [&](int i, int j) { flags[(i - 1) + m.nshell * (j - 1)] = flags[(j - 1) + m.nshell * (i - 1)] = 0; };
  drop(2, 2);  // an sp shell with itself: 10 function pairs
  drop(5, 3);  // sp with s: 4 function pairs
  drop(7, 1);
  drop(7, 7);  // the last pair, so the list tail must be cleared
  std::vector<int32_t> shl(nsp, -1), shm(nsp, -1), bal(nbp, -1), bam(nbp, -1);
  int32_t nshp = 0, npair = 0;
  in::remove_sh_pair(m.nshell, foundation::CIMat(m.tu.data(), 2, nsp),
                     foundation::CIMat(flags.data(), m.nshell, m.nshell), nshp, foundation::IVec(shl.data(), nsp),
                     foundation::IVec(shm.data(), nsp));
  in::remove_ba_pair(m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell),
                     foundation::CIMat(flags.data(), m.nshell, m.nshell), npair, foundation::IVec(bal.data(), nbp),
                     foundation::IVec(bam.data(), nbp));
  EXPECT_EQ(nshp, nsp - 4);
  // Of 91 function pairs 75 remain. The sp shell with itself accounts for 4 * 5 / 2 = 10, sp with
  // s for 4 * 1, and the two s pairs for one each.
  EXPECT_EQ(npair, nbp - 10 - 4 - 1 - 1);
  // Shell pairs: kept exactly when flagged, listed in ascending order.
  for (int i = 1; i <= nsp; ++i) {
    const int t = m.tu[2 * (i - 1)], u = m.tu[2 * (i - 1) + 1];
    const bool kept = flags[(t - 1) + m.nshell * (u - 1)] == 1;
    // shm maps a full pair index to its 1-based place in the kept list, with 0 for a dropped pair.
    // shl maps back, so the two must undo each other.
    EXPECT_EQ(shm[i - 1] != 0, kept);
    if (kept) {
      EXPECT_EQ(shl[shm[i - 1] - 1], i);
    }
  }
  for (int k = 1; k < nshp; ++k) EXPECT_LT(shl[k - 1], shl[k]);
  // The arrays started at -1, so zeros here prove that the unused tail was cleared.
  for (int k = nshp + 1; k <= nsp; ++k) EXPECT_EQ(shl[k - 1], 0);
  // Basis pairs: kept exactly when the shell pair of their functions is.
  std::vector<int> shell_of;
  // Functions are numbered shell by shell, and shltyp gives the number in each shell. The list
  // turns a function number into its shell.
  for (int s = 1; s <= m.nshell; ++s)
    for (int k = 0; k < m.shells.shltyp[s - 1]; ++k) shell_of.push_back(s);
  for (int q = 1; q <= m.nbas; ++q)
    for (int p = q; p <= m.nbas; ++p) {
      // pq2i gives the 1-based index of a function pair, and only p >= q is visited so that each
      // pair is checked once.
      const int idx = m.pq2i[(p - 1) + m.nbas * (q - 1)];
      const bool kept = flags[(shell_of[p - 1] - 1) + m.nshell * (shell_of[q - 1] - 1)] == 1;
      EXPECT_EQ(bam[idx - 1] != 0, kept) << p << " " << q;
      if (kept) {
        EXPECT_EQ(bal[bam[idx - 1] - 1], idx);
      }
    }
  for (int k = 1; k < npair; ++k) EXPECT_LT(bal[k - 1], bal[k]);
  for (int k = npair + 1; k <= nbp; ++k) EXPECT_EQ(bal[k - 1], 0) << k;
}

TEST(PairLists, OneSShell) {
  const int32_t one = 1, shltyp = 1, flag = 1, tu[2] = {1, 1};
  int32_t nshp = 0, npair = 0, shl = 0, shm = 0, bal = 0, bam = 0;
  // With one shell every array has a single element, so plain variables passed by address are
  // enough.
  remove_sh_pair(&one, tu, &flag, &nshp, &shl, &shm);
  remove_ba_pair(&one, &one, &shltyp, &flag, &npair, &bal, &bam);
  EXPECT_EQ(nshp, 1);
  EXPECT_EQ(npair, 1);
  EXPECT_EQ(bal, 1);
  EXPECT_EQ(bam, 1);
}
