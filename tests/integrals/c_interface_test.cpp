// The exported procedures of the integral front end bind their arguments as
// the typed code expects: each is compared with its C++ counterpart on water.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/index_maps.hpp"
#include "integrals/integrals.h"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/quartet_block.hpp"
#include "integrals/stored_integrals.hpp"
#include "support/molecule_fixture.hpp"

namespace in = integrals;

// Runs the exported, pointer-argument procedures in the order a calculation needs them:
// one-electron matrices with shell-pair flags, orthogonalisation, pair lists, two-electron
// integrals, one quartet block and one gathered shell. The steps depend on each other: the flags
// from the first call decide the pair lists, and the resulting counts size and drive the integral
// calls. Where a typed counterpart is called, it writes into its own buffers, and whole arrays are
// then compared with exact equality, so both routes must do the same arithmetic on the same
// arguments.
TEST(CInterface, MatricesListsAndIntegralsMatchTheTypedCode) {
  const fixture::Molecule m = fixture::water("6-31GxC");
  const auto& sh = m.shells;
  // Pair counts are triangular with the diagonal included, so 3 shells would give 6 pairs. They
  // are the largest lengths the pair lists below can need.
  const int32_t n = m.nbas, ns = m.nshell, nsp = ns * (ns + 1) / 2, nbp = n * (n + 1) / 2;
  // The cut is so large that no pair is screened out; the checks of nshp and npair below rely on
  // that.
  const double cut = 1e20, dependcut = 1e-4;

  std::vector<int32_t> flags(ns * ns), flags_cpp(ns * ns);
  // D and Dc hold three n by n matrices one after another, which is the n, n, 3 shape given to the
  // typed call.
  std::vector<double> S(n * n), T(n * n), V(n * n), D(3 * n * n), Sc(n * n), Tc(n * n), Vc(n * n), Dc(3 * n * n);
  calcmtrx(&m.natom, m.Z.data(), m.xyz.data(), &n, &ns, sh.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
           sh.lmsh.data(), sh.kcntr.data(), sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(),
           sh.ccoef.data(), &cut, flags.data(), S.data(), T.data(), V.data(), D.data());
  in::calcmtrx(m.natom, m.charges(), m.coords(), n, m.view(), cut, foundation::IMat(flags_cpp.data(), ns, ns),
               foundation::Mat(Sc.data(), n, n), foundation::Mat(Tc.data(), n, n), foundation::Mat(Vc.data(), n, n),
               foundation::Arr3(Dc.data(), n, n, 3));
  EXPECT_EQ(flags, flags_cpp);
  EXPECT_EQ(S, Sc);
  EXPECT_EQ(T, Tc);
  EXPECT_EQ(V, Vc);
  EXPECT_EQ(D, Dc);

  std::vector<double> Vout(n * n);
  // The potential matrix on its own must equal the one that came with S and T, bit for bit.
  calcvout(&m.natom, m.Z.data(), m.xyz.data(), &n, &ns, sh.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
           sh.lmsh.data(), sh.kcntr.data(), sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(),
           sh.ccoef.data(), Vout.data());
  EXPECT_EQ(Vout, V);

  int32_t north = 0;
  std::vector<double> X(n * n);
  // A returned count of n means that no direction of the basis was dropped as linearly dependent
  // at this threshold.
  orthog_basis(&n, S.data(), &dependcut, &north, X.data());
  EXPECT_EQ(north, n);

  int32_t nshp = 0, npair = 0;
  std::vector<int32_t> shl(nsp), shm(nsp), bal(nbp), bam(nbp);
  // Both list builders read the flags filled by calcmtrx, so they must come after it.
  remove_sh_pair(&ns, m.tu.data(), flags.data(), &nshp, shl.data(), shm.data());
  remove_ba_pair(&n, &ns, sh.shltyp.data(), flags.data(), &npair, bal.data(), bam.data());
  EXPECT_EQ(nshp, nsp);
  EXPECT_EQ(npair, nbp);

  // The column count follows from the number of kept function pairs, so it can be computed only
  // once remove_ba_pair has set npair.
  const int64_t cols = foundation::folded_columns(npair);
  std::vector<double> Vint(npair * cols), Vint_cpp(npair * cols), Vjdg(n * n), Vjdg_cpp(n * n);
  calcvint(&m.natom, m.xyz.data(), &n, &ns, sh.shltyp.data(), m.sh2a.data(), &nshp, shl.data(), m.tu.data(),
           m.tp2pp.data(), &npair, bam.data(), m.pq2i.data(), sh.lmsh.data(), sh.kcntr.data(), sh.ncart.data(),
           sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(), sh.ccoef.data(), &cut, Vint.data());
  calcvjdg(&m.natom, m.xyz.data(), &n, &ns, sh.shltyp.data(), m.sh2a.data(), &nshp, shl.data(), m.tu.data(),
           m.tp2pp.data(), sh.lmsh.data(), sh.kcntr.data(), sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(),
           sh.expnt.data(), sh.ccoef.data(), &cut, Vjdg.data());
  // The same lists as in the exported calls, bundled. The extents nsp and nbp are the allocated
  // lengths, while NofShPair and NofPair say how many entries are in use.
  in::KeptPairs kept;
  kept.NofShPair = nshp;
  kept.shpairlist = foundation::CIVec(shl.data(), nsp);
  kept.tu = foundation::CIMat(m.tu.data(), 2, nsp);
  kept.NofPair = npair;
  kept.bapairmap = foundation::CIVec(bam.data(), nbp);
  kept.pq2i = foundation::CIMat(m.pq2i.data(), n, n);
  in::calcvint(m.coords(), m.view(), kept, foundation::Mat(Vint_cpp.data(), npair, cols));
  in::calcvjdg(m.coords(), m.view(), kept, foundation::Mat(Vjdg_cpp.data(), n, n));
  EXPECT_EQ(Vint, Vint_cpp);
  EXPECT_EQ(Vjdg, Vjdg_cpp);

  const int32_t P = 4, Q = 2, R = 6, Sh = 3;
  // Both blocks start at zero and are compared over their full length, so a stray write past the
  // quartet's own entries by just one of the two routes also fails.
  std::vector<double> block(2401), block_cpp(2401);
  calcvint_sub(&m.natom, m.xyz.data(), &ns, sh.shltyp.data(), m.sh2a.data(), sh.lmsh.data(), sh.kcntr.data(),
               sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(), sh.ccoef.data(), &cut, &P, &Q,
               &R, &Sh, block.data());
  in::QuartetScratch scratch;
  in::calcvint_sub(m.coords(), m.view(), P, Q, R, Sh, block_cpp.data(), scratch);
  EXPECT_EQ(block, block_cpp);

  // oneshell of the six-function d shell (shell 4 of oxygen).
  const int32_t d = 4;
  // The arrays have fixed extents with the first index running fastest: lmn is 3 by 3 by 10 and cf
  // is 3 by 10, whatever the shell actually uses.
  int32_t type = 0, kc = 0, lm[20], nc[10], lmn[90];
  double cf[30], ex[6], cc[60];
  oneshell(&ns, sh.shltyp.data(), sh.lmsh.data(), sh.kcntr.data(), sh.ncart.data(), sh.lmncart.data(),
           sh.cfcart.data(), sh.expnt.data(), sh.ccoef.data(), &d, &type, lm, &kc, nc, lmn, cf, ex, cc);
  const in::GatheredShell g = in::oneshell(m.view(), d);
  EXPECT_EQ(type, 6);
  EXPECT_EQ(kc, g.kcntr);
  EXPECT_EQ(ex[0], g.expnt[0]);
  EXPECT_EQ(lmn[1 + 3 * 3 * 3], 2);  // lmncart(2,1,4): slot 4 is yy
  // This is cfcart(1,4), at offset 0 + 3 * (4 - 1) = 9. The yy slot carries 1/sqrt(3).
  EXPECT_EQ(cf[3 * 3], 0.5773502691896258);
}
