// The three exchange-correlation gradient terms together: central differences
// of E_xc with atom A moved with its basis functions, grid points and weights
// (density matrix fixed), the translational sum rule, thread independence,
// and the C entry points.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "gradient/gradient.h"
#include "support/expect_stop.h"
#include "tests/gradient/xc_fixture.hpp"

namespace {

using namespace xc_test;

constexpr double kStep = 1e-5;       // angstrom
constexpr double kTolerance = 1e-5;  // eV/angstrom

struct Case {
  const char* molecule;
  const char* functional;
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.molecule) + "_" + info.param.functional;
}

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
  for (int32_t A = 1; A <= s.m.natom; ++A) {
    const gradient::Triple g = all_terms(s, A, df);
    for (int c = 1; c <= 3; ++c) {
      double e[2];
      for (int side = 0; side < 2; ++side) {
        const Coords nuclei = moved(s.m.xyz, A, c, side == 0 ? kStep : -kStep);
        s.molecular_grid(nuclei, points, weights);
        e[side] = s.exc(df, nuclei, points, weights);
      }
      EXPECT_NEAR(g[c - 1], (e[0] - e[1]) / (2 * kStep), kTolerance) << df << " atom " << A << " direction " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Functionals, XcGradient,
                         ::testing::Values(Case{"water", "B3LYP"}, Case{"methyl", "BLYP"}), case_name);

// Moving every atom with its points moves the whole integrand: the sum over
// atoms of the three terms vanishes, while each term alone does not.
class XcSumRule : public ::testing::TestWithParam<Case> {};

TEST_P(XcSumRule, TermsCancelOnlyTogether) {
  const XcSystem& s = shared(GetParam().molecule);
  const char* df = GetParam().functional;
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
  EXPECT_GT(largest, 1e-3) << "the potential term alone already sums to zero";
}

INSTANTIATE_TEST_SUITE_P(Functionals, XcSumRule,
                         ::testing::Values(Case{"water", "SVWN"}, Case{"water", "BLYP"}, Case{"methyl", "SVWN"},
                                           Case{"methyl", "BLYP"}),
                         case_name);

TEST(XcGradientThreads, OneAndEightThreadsAgree) {
  for (const char* molecule : {"water", "methyl"}) {
    const XcSystem& s = shared(molecule);
    const int saved = omp_get_max_threads();
    omp_set_num_threads(1);
    const gradient::Triple p1 = s.potential(2, "BLYP"), w1 = s.weight(2, "BLYP"), g1 = s.motion(2, "BLYP");
    omp_set_num_threads(8);
    const gradient::Triple p8 = s.potential(2, "BLYP"), w8 = s.weight(2, "BLYP"), g8 = s.motion(2, "BLYP");
    omp_set_num_threads(saved);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(p1[c], p8[c], 1e-9) << molecule;
      EXPECT_NEAR(w1[c], w8[c], 1e-9) << molecule;
      EXPECT_NEAR(g1[c], g8[c], 1e-9) << molecule;
    }
  }
}

// The C entry points of the three terms bind their arrays as the typed
// functions read them, and an unknown name stops each with its own message.
TEST(XcGradientInterface, CEntryPointsMatchTypedFunctions) {
  const XcSystem& s = shared("methyl");
  const auto& m = s.m;
  const int32_t A = 2, ngrid = static_cast<int32_t>(m.ngrid), npmax = grid::kMaxAtomicPoints;
  const std::string df = field("BLYP");
  const double xf = 0.0;
  double g[3];
  gradexchcorr(&A, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.a2sh.data(),
               m.tp2pp.data(), s.flags.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(),
               m.shells.ccoef.data(), m.rho.data(), &ngrid, s.sxyz.data(), s.wght.data(), s.baslist.data(),
               s.srho.data(), df.data(), &xf, g);
  const gradient::Triple gp = s.potential(A, "BLYP");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g[c], gp[c]);

  std::vector<double> gx(ngrid), gy(ngrid), gz(ngrid);
  grid::gradweight(A, s.grids(m.xyz), foundation::Vec(gx.data(), ngrid), foundation::Vec(gy.data(), ngrid),
                   foundation::Vec(gz.data(), ngrid));
  gradweightexc(df.data(), &xf, &ngrid, gx.data(), gy.data(), gz.data(), s.srho.data(), g);
  const gradient::Triple gw = s.weight(A, "BLYP");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g[c], gw[c]);

  gradgridexc(&A, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
              m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
              m.rho.data(), &m.nkind, m.kind.data(), &npmax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(),
              df.data(), &xf, g);
  const gradient::Triple gg = s.motion(A, "BLYP");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g[c], gg[c]);

  const std::string bad = field("PBE");
  const char* list = "\n  DFname = {SVWN,SPL,SGL,BLYP,B3LYP,BOP,B1OP,PFOP,OP}";
  EXPECT_STOPS(gradexchcorr(&A, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.a2sh.data(),
                            m.tp2pp.data(), s.flags.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
                            m.shells.expnt.data(), m.shells.ccoef.data(), m.rho.data(), &ngrid, s.sxyz.data(),
                            s.wght.data(), s.baslist.data(), s.srho.data(), bad.data(), &xf, g),
               std::string(" Wrong DFname in gradEXchCorr.") + list);
  EXPECT_STOPS(gradweightexc(bad.data(), &xf, &ngrid, gx.data(), gy.data(), gz.data(), s.srho.data(), g),
               std::string(" Wrong DFname in gradWeightExc.") + list);
  EXPECT_STOPS(gradgridexc(&A, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
                           m.tp2pp.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(),
                           m.shells.ccoef.data(), m.rho.data(), &m.nkind, m.kind.data(), &npmax, m.sxyzpt.data(),
                           m.wghtpt.data(), m.nsmplpt.data(), bad.data(), &xf, g),
               std::string(" Wrong DFname in gradGridExc.") + list);
}

}  // namespace
