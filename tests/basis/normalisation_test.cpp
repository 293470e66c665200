// Every contracted function of every basis name and element has unit norm:
// a check of thousands of transcribed exponents and coefficients, of the
// templates and of the scaling, to the published sets' own precision.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "basis_test_support.hpp"

namespace {

struct NameRange {
  const char* name;
  int zmax;
};

class Normalisation : public ::testing::TestWithParam<NameRange> {};

TEST_P(Normalisation, EverySlotOfEveryElement) {
  const auto [name, zmax] = GetParam();
  double worst = 0.0;
  for (int z = 1; z <= zmax; ++z) {
    auto atom = basis_test::build_atom(name, z);
    const auto t = atom.shells.tables();
    for (int64_t s = 1; s <= atom.nshell; ++s) {
      for (int j = 1; j <= t.shltyp(s); ++j) {
        const double norm = basis_test::slot_self_overlap(atom.shells, s, j);
        worst = std::max(worst, std::fabs(norm - 1.0));
        EXPECT_NEAR(norm, 1.0, 1e-5) << name << " Z=" << z << " shell " << s << " slot " << j;
      }
    }
  }
  RecordProperty("worst", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(
    AllNames, Normalisation,
    ::testing::Values(NameRange{"STO-3G", 54}, NameRange{"3-21G", 54}, NameRange{"3-21GC", 54},
                      NameRange{"6-21G", 18}, NameRange{"6-31G", 36}, NameRange{"6-31GxC", 36},
                      NameRange{"6-31GxxC", 36}, NameRange{"6-31+GxC", 18}, NameRange{"6-31++GxxC", 18}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == '-') c = '_'; else if (c == '+') c = 'p';
      return n;
    });

}  // namespace
