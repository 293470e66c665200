// Weight term of the exchange-correlation gradient: central differences of
// sum_p F_p w_p with the cell partition rebuilt around displaced nuclei, the
// points and the energy densities F_p fixed.
#include <gtest/gtest.h>

#include <string>

#include "tests/gradient/xc_fixture.hpp"

namespace {

using namespace xc_test;

constexpr double kStep = 1e-5;       // angstrom
constexpr double kTolerance = 1e-5;  // eV/angstrom

struct Case {
  const char* molecule;
  const char* functional;
};

class WeightTerm : public ::testing::TestWithParam<Case> {};

TEST_P(WeightTerm, MatchesCentralDifferencesOfCellWeights) {
  const XcSystem& s = shared(GetParam().molecule);
  const char* df = GetParam().functional;
  for (int32_t A = 1; A <= s.m.natom; ++A) {
    const gradient::Triple g = s.weight(A, df);
    for (int c = 1; c <= 3; ++c) {
      const double ep = s.weighted_exc(df, moved(s.m.xyz, A, c, kStep));
      const double em = s.weighted_exc(df, moved(s.m.xyz, A, c, -kStep));
      EXPECT_NEAR(g[c - 1], (ep - em) / (2 * kStep), kTolerance) << df << " atom " << A << " direction " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Functionals, WeightTerm,
                         ::testing::Values(Case{"water", "B3LYP"}, Case{"methyl", "SVWN"}, Case{"methyl", "PFOP"}),
                         [](const auto& info) {
                           return std::string(info.param.molecule) + "_" + info.param.functional;
                         });

}  // namespace
