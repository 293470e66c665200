// Potential term of the exchange-correlation gradient: central differences of
// E_xc with the density matrix, points and weights fixed and only atom A's
// basis functions moved, and screened shell pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/gradient/xc_fixture.hpp"

namespace {

using namespace xc_test;

class PotentialTerm : public ::testing::TestWithParam<Case> {};

TEST_P(PotentialTerm, MatchesCentralDifferencesOfMovedBasisFunctions) {
  const XcSystem& s = shared(GetParam().molecule);
  const char* df = GetParam().functional;
  expect_term_differences(
      s, df, [&](int32_t A) { return s.potential(A, df); },
      [&](const Coords& centres) { return s.exc(df, centres, s.sxyz, s.wght); });
}

INSTANTIATE_TEST_SUITE_P(Functionals, PotentialTerm,
                         ::testing::Values(Case{"water", "SVWN"}, Case{"water", "BLYP"}, Case{"water", "B3LYP"},
                                           Case{"methyl", "SVWN3"}, Case{"methyl", "BLYP"}, Case{"methyl", "OP"}),
                         case_name);

// A screened pair (flag 0) between A's shells and B's drops exactly the
// density terms P(nu in B, mu in A): the term then equals that of the density
// whose A-B blocks are zero, with every pair kept.
TEST(PotentialTermScreening, UnflaggedPairsContributeNothing) {
  const XcSystem& s = shared("methyl");
  const int32_t A = 1, B = 2, n = s.m.nbas, ns = s.m.nshell;
  const auto on = [&](int32_t fn, int32_t atom) {
    for (int32_t sh = s.m.a2sh[2 * (atom - 1)]; sh <= s.m.a2sh[2 * (atom - 1) + 1]; ++sh)
      for (int32_t j = 1; j <= s.m.shells.shltyp[sh - 1]; ++j)
        if (s.m.tp2pp[7 * (sh - 1) + (j - 1)] == fn) return true;
    return false;
  };
  std::vector<double> cut = s.m.rho;
  for (int sp = 0; sp < 2; ++sp)
    for (int32_t q = 1; q <= n; ++q)
      for (int32_t p = 1; p <= n; ++p)
        if ((on(p, A) && on(q, B)) || (on(p, B) && on(q, A))) cut[p - 1 + n * (q - 1) + n * n * sp] = 0.0;
  std::vector<double> srho(8 * s.m.ngrid);
  grid::list_density(n, foundation::CArr3(cut.data(), n, n, 2), s.m.ngrid,
                     foundation::CArr3(s.baslist.data(), 4, s.m.ngrid, n), foundation::Mat(srho.data(), 8, s.m.ngrid));
  std::vector<int32_t> flags = s.flags;
  for (int32_t a = s.m.a2sh[0]; a <= s.m.a2sh[1]; ++a)
    for (int32_t b = s.m.a2sh[2]; b <= s.m.a2sh[3]; ++b) flags[(a - 1) + ns * (b - 1)] = flags[(b - 1) + ns * (a - 1)] = 0;

  gradient::XcGridDensity screened = s.density(), zeroed = s.density();
  screened.srho = zeroed.srho = foundation::CMat(srho.data(), 8, s.m.ngrid);
  zeroed.rho = foundation::CArr3(cut.data(), n, n, 2);
  const grid::VxcRoutine blyp = grid::select_functional("BLYP").v;
  const foundation::CIMat a2sh(s.m.a2sh.data(), 2, s.m.natom);
  const gradient::Triple gs = gradient::gradexc_sub(A, s.shells(s.m.xyz), a2sh,
                                                    foundation::CIMat(flags.data(), ns, ns), screened, blyp, 0.0);
  const gradient::Triple gz = gradient::gradexc_sub(A, s.shells(s.m.xyz), a2sh,
                                                    foundation::CIMat(s.flags.data(), ns, ns), zeroed, blyp, 0.0);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(gs[c], gz[c], 1e-12 * (1.0 + std::fabs(gz[c])));
}

// An evaluated basis source, listed piece by piece over the points, gives
// the stored source's term (the grid spans several pieces).
TEST(PotentialTermSource, EvaluatedEqualsStored) {
  const XcSystem& s = shared("water");
  ASSERT_GT(s.m.ngrid, 3 * 4096);
  const grid::ShellsOnAtoms shells = s.shells(s.m.xyz);
  gradient::XcGridDensity evaluated = s.density();
  evaluated.baslist = grid::BasisSource(shells, foundation::CMat(s.sxyz.data(), 3, s.m.ngrid));
  const grid::VxcRoutine b3lyp = grid::select_functional("B3LYP").v;
  const foundation::CIMat a2sh(s.m.a2sh.data(), 2, s.m.natom), flags(s.flags.data(), s.m.nshell, s.m.nshell);
  for (int32_t A = 1; A <= s.m.natom; ++A) {
    const gradient::Triple stored = gradient::gradexc_sub(A, shells, a2sh, flags, s.density(), b3lyp, 0.2);
    const gradient::Triple listed = gradient::gradexc_sub(A, shells, a2sh, flags, evaluated, b3lyp, 0.2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(listed[c], stored[c], 1e-13 * (1.0 + std::fabs(stored[c]))) << A;
  }
}

}  // namespace
