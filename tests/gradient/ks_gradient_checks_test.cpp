// More Kohn-Sham gradients against central differences of Emol, each with
// the translational sum rule: OP, whose exact-exchange fraction is 1, and the
// open-shell B3LYP triplet O2 with six d functions; and the gradient of every
// atom on one converged density with 1 and 8 threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gradient/ks_fd_harness.hpp"

namespace {

using namespace ks_test;

TEST(KohnShamGradientChecks, FullExactExchangeOneComponentPerAtom) {
  expect_finite_differences(distorted_water("OP"), {{2, 1}, {3, 2}, {1, 3}}, "OP water");
}

// O2 at the geometry of the reference set (o2.xyz): the z component, which
// alone is not zero by symmetry.
TEST(KohnShamGradientChecks, TripletOxygenHybridCartesianD) {
  const Molecule o2({8, 8}, {0.0, 0.0, 0.6037, 0.0, 0.0, -0.6037}, "6-31GxC", "B3LYP", 3);
  expect_finite_differences(o2, {{3, 1}}, "B3LYP O2");
}

TEST(KohnShamGradientChecks, OneAndEightThreadsOnOneDensity) {
  Molecule m = distorted_water("B3LYP");
  emol(m, "gradient");
  const ConvergedState state(m);
  const auto every_atom = [&](int threads) {
    const xc_test::ThreadCount team(threads);
    std::vector<double> g(3 * m.natom);
    for (int32_t a = 1; a <= m.natom; ++a) state.atom(&::grademol_ks_sub, a, &g[3 * (a - 1)]);
    return g;
  };
  const std::vector<double> one = every_atom(1), eight = every_atom(8);
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_NEAR(one[i], eight[i], 1.0e-9) << i;
    EXPECT_NEAR(one[i], m.grad[i], xc_test::kMotionRouteTolerance) << i;
  }
}

}  // namespace
