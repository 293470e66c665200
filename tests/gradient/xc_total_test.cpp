// The three exchange-correlation gradient terms together: central differences
// of E_xc with atom A moved with its basis functions, grid points and weights
// (density matrix fixed), the translational sum rule, thread independence,
// and the C entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "gradient/gradient.h"
#include "gradient/xc_atom_gradient.hpp"
#include "support/expect_stop.h"
#include "tests/gradient/xc_fixture.hpp"

namespace {

using namespace xc_test;

// Sums an atom's three separately computed terms into its whole gradient. One parameterised test
// sets that sum against finite differences of the energy on a grid rebuilt for each displaced
// geometry. The other accumulates it over the atoms and also follows the potential part alone. The
// thread and interface tests bypass the sum and compare the terms one by one, so that a
// discrepancy points at a single term. The systems come from shared() and are only read through
// const references.
gradient::Triple all_terms(const XcSystem& s, int32_t A, const char* df) {
  const gradient::Triple p = s.potential(A, df), w = s.weight(A, df), g = s.motion(A, df);
  return {p[0] + w[0] + g[0], p[1] + w[1] + g[1], p[2] + w[2] + g[2]};
}

class XcGradient : public ::testing::TestWithParam<Case> {};

TEST_P(XcGradient, ThreeTermsMatchCentralDifferencesOfMovedAtom) {
  const XcSystem& s = shared(GetParam().molecule);
  const char* df = GetParam().functional;
  Coords points;
  std::vector<double> weights;
  expect_term_differences(
      s, df, [&](int32_t A) { return all_terms(s, A, df); },
      [&](const Coords& nuclei) {
        // The grid is rebuilt before the energy is taken, so points and cell weights follow the
        // displaced nucleus. With s.sxyz and s.wght passed instead, the difference would see only
        // the moved basis functions and match the potential term alone. Both buffers live outside
        // the lambda and are refilled for each geometry.
        s.molecular_grid(nuclei, points, weights);
        return s.exc(df, nuclei, points, weights);
      });
}

// The two cases pair a closed shell with a hybrid functional and an open shell with a pure one, so
// exact-exchange scaling and two spin densities are both covered.
INSTANTIATE_TEST_SUITE_P(Functionals, XcGradient,
                         ::testing::Values(Case{"water", "B3LYP"}, Case{"methyl", "BLYP"}), case_name);

// Moving every atom with its points moves the whole integrand: the sum over
// atoms of the three terms vanishes, while each term alone does not.
class XcSumRule : public ::testing::TestWithParam<Case> {};

TEST_P(XcSumRule, TermsCancelOnlyTogether) {
  const XcSystem& s = shared(GetParam().molecule);
  const char* df = GetParam().functional;
  // The braces zero both triples, which the loop over atoms relies on as it only adds to them.
  gradient::Triple total{}, potential{};
  for (int32_t A = 1; A <= s.m.natom; ++A) {
    const gradient::Triple g = all_terms(s, A, df), p = s.potential(A, df);
    for (int c = 0; c < 3; ++c) total[c] += g[c], potential[c] += p[c];
  }
  double largest = 0.0;
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(total[c], 0.0, kTolerance) << df << " direction " << c + 1;
    largest = std::max(largest, std::fabs(potential[c]));
  }
  // One direction above the bound is enough, since largest is the maximum of the three. Without
  // this check, a potential term that vanished by itself would let the sum rule pass while saying
  // little about the other two terms.
  EXPECT_GT(largest, 10 * kTolerance) << "the potential term alone already sums to zero";
}

INSTANTIATE_TEST_SUITE_P(Functionals, XcSumRule,
                         ::testing::Values(Case{"water", "SVWN"}, Case{"water", "BLYP"}, Case{"methyl", "SVWN"},
                                           Case{"methyl", "BLYP"}),
                         case_name);

TEST(XcGradientThreads, OneAndEightThreadsAgree) {
  for (const char* molecule : {"water", "methyl"}) {
    const XcSystem& s = shared(molecule);
    const auto terms = [&s](int threads) {
      // The team size is set before the terms are evaluated, and the object lives until the
      // returned array is built, so all three terms run under it.
      const ThreadCount team(threads);
      return std::array<gradient::Triple, 3>{s.potential(2, "BLYP"), s.weight(2, "BLYP"), s.motion(2, "BLYP")};
    };
    const auto one = terms(1), eight = terms(8);
    for (int c = 0; c < 3; ++c) {
      // Agreement is asked to 1e-9, not to the last bit as for xc_molecule_terms, because a sum
      // split differently among threads may round differently.
      EXPECT_NEAR(one[0][c], eight[0][c], 1e-9) << molecule;
      EXPECT_NEAR(one[1][c], eight[1][c], 1e-9) << molecule;
      EXPECT_NEAR(one[2][c], eight[2][c], 1e-9) << molecule;
    }
  }
}

// The C entry points of the three terms bind their arrays as the typed
// functions read them, and an unknown name stops each with its own message.
TEST(XcGradientInterface, CEntryPointsMatchTypedFunctions) {
  const XcSystem& s = shared("methyl");
  const auto& m = s.m;
  // The C functions take scalars by address, so each needs a named variable of the exact type.
  // Atom numbers count from 1, making A the second atom.
  const int32_t A = 2, ngrid = static_cast<int32_t>(m.ngrid), npmax = grid::kMaxAtomicPoints;
  const std::string df = field("BLYP");
  // BLYP has no exact exchange, hence a fraction of 0.
  const double xf = 0.0;
  double g[3];
  gradexchcorr(&A, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.a2sh.data(),
               m.tp2pp.data(), s.flags.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(),
               m.shells.ccoef.data(), m.rho.data(), &ngrid, s.sxyz.data(), s.wght.data(), s.baslist.data(),
               s.srho.data(), df.data(), &xf, g);
  const gradient::Triple gp = s.potential(A, "BLYP");
  // Exact equality is intended: both routes get the same inputs. The buffer g is reused by the
  // next calls, so each result is checked before it is overwritten.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g[c], gp[c]);

  std::vector<double> gx(ngrid), gy(ngrid), gz(ngrid);
  // gradweightexc takes no geometry, only the weight derivatives at each point, so these must be
  // filled for atom A first.
  grid::gradweight(A, s.grids(m.xyz), foundation::Vec(gx.data(), ngrid), foundation::Vec(gy.data(), ngrid),
                   foundation::Vec(gz.data(), ngrid));
  gradweightexc(df.data(), &xf, &ngrid, gx.data(), gy.data(), gz.data(), s.srho.data(), g);
  const gradient::Triple gw = s.weight(A, "BLYP");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g[c], gw[c]);

  // This term reads the separate atomic grids, dimensioned by npmax, and the shell-to-atom map
  // sh2a, where the potential term takes the merged point list and a2sh.
  gradgridexc(&A, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
              m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
              m.rho.data(), &m.nkind, m.kind.data(), &npmax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(),
              df.data(), &xf, g);
  const gradient::Triple gg = s.motion(A, "BLYP");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g[c], gg[c]);

  // PBE is absent from the accepted names, so each call must stop; the shared tail is appended to
  // a first line that names the routine.
  const std::string bad = field("PBE");
  const std::string list = "\n  DFname = {SVWN,SPL,SGL,BLYP,B3LYP,BOP,B1OP,PFOP,OP}";
  EXPECT_STOPS(gradexchcorr(&A, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.a2sh.data(),
                            m.tp2pp.data(), s.flags.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
                            m.shells.expnt.data(), m.shells.ccoef.data(), m.rho.data(), &ngrid, s.sxyz.data(),
                            s.wght.data(), s.baslist.data(), s.srho.data(), bad.data(), &xf, g),
               " Wrong DFname in gradEXchCorr." + list);
  EXPECT_STOPS(gradweightexc(bad.data(), &xf, &ngrid, gx.data(), gy.data(), gz.data(), s.srho.data(), g),
               " Wrong DFname in gradWeightExc." + list);
  EXPECT_STOPS(gradgridexc(&A, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
                           m.tp2pp.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(),
                           m.shells.ccoef.data(), m.rho.data(), &m.nkind, m.kind.data(), &npmax, m.sxyzpt.data(),
                           m.wghtpt.data(), m.nsmplpt.data(), bad.data(), &xf, g),
               " Wrong DFname in gradGridExc." + list);
}

}  // namespace
