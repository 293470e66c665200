// Weight term of the exchange-correlation gradient: central differences of
// sum_p F_p w_p with the cell partition rebuilt around displaced nuclei, the
// points and the energy densities F_p fixed.
#include <gtest/gtest.h>

#include <string>

#include "tests/gradient/xc_fixture.hpp"

namespace {

using namespace xc_test;

class WeightTerm : public ::testing::TestWithParam<Case> {};

TEST_P(WeightTerm, MatchesCentralDifferencesOfCellWeights) {
  const XcSystem& s = shared(GetParam().molecule);
  const char* df = GetParam().functional;
  expect_term_differences(
      s, df, [&](int32_t A) { return s.weight(A, df); },
      [&](const Coords& nuclei) { return s.weighted_exc(df, nuclei); });
}

INSTANTIATE_TEST_SUITE_P(Functionals, WeightTerm,
                         ::testing::Values(Case{"water", "B3LYP"}, Case{"methyl", "SVWN"}, Case{"methyl", "PFOP"}),
                         case_name);

}  // namespace
