// The Kohn-Sham gradient that optimize_mole computes for a "gradient" job:
// central differences of the SCF energy for hybrid, local and gradient-
// corrected functionals (closed and open shell), the translational sum rule,
// stored against integral-direct SCF, and the per-atom C entry on the
// converged state against the job's gradient.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gradient/ks_fd_harness.hpp"

namespace {

using namespace ks_test;

TEST(KohnShamGradient, HybridWaterAllComponents) {
  expect_finite_differences(distorted_water("B3LYP"), xc_test::all_components(3), "B3LYP water");
}

// One component per atom, a different axis for each: local and gradient-
// corrected functionals without exact exchange, and the open-shell doublet.
TEST(KohnShamGradient, PureFunctionalsAndOpenShellOneComponentPerAtom) {
  expect_finite_differences(distorted_water("SVWN"), {{1, 1}, {2, 2}, {3, 3}}, "SVWN water");
  expect_finite_differences(distorted_water("BLYP"), {{3, 1}, {1, 2}, {2, 3}}, "BLYP water");
  expect_finite_differences(methyl("BLYP"), {{2, 1}, {3, 2}, {1, 3}, {3, 4}}, "BLYP CH3");
}

TEST(KohnShamGradient, StoredAndDirectScfGiveOneGradient) {
  Molecule stored = distorted_water("B3LYP"), direct = distorted_water("B3LYP");
  emol(stored, "gradient", kStoredRam);
  emol(direct, "gradient", kDirectRam);
  for (size_t i = 0; i < stored.grad.size(); ++i) EXPECT_NEAR(stored.grad[i], direct.grad[i], 1.0e-6) << i;
}

// grademol_ks_sub and gradeele_ks through the C interface on the converged
// state the job leaves (its grid, srho and the basis functions rebuilt on the
// grid): the job's gradient (to the grid-motion term's differences), and the
// electronic part plus gradenuc (up to the order of the threads' sums).  The
// values are those the end-to-end "gradient" job must print as forces
// (tests/e2e/gradient_runs.sh), to 2e-6:
// the SCF stops within its density tolerance at a point that depends on the
// team size, which moves the gradient by a few 1e-7 eV/angstrom.
TEST(KohnShamGradient, CEntryOnTheConvergedStateGivesTheJobGradient) {
  Molecule m = scf_test::water("6-31G", "B3LYP");
  emol(m, "gradient");
  const ConvergedState state(m);
  const double want[9] = {0.0, 0.0, -0.6542890, 0.0, -1.0970582, 0.3271444, 0.0, 1.0970582, 0.3271444};
  for (int32_t a = 1; a <= m.natom; ++a) {
    double full[3], ele[3], nuc[3];
    state.atom(&::grademol_ks_sub, a, full);
    state.atom(&::gradeele_ks, a, ele);
    ::gradenuc(&a, &m.natom, m.Z.data(), m.xyz.data(), nuc);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(full[c], m.grad[3 * (a - 1) + c], xc_test::kMotionRouteTolerance) << a;
      EXPECT_NEAR(full[c], ele[c] + nuc[c], 1.0e-9) << a;
      EXPECT_NEAR(full[c], want[3 * (a - 1) + c], 2.0e-6) << a;
    }
  }
}

}  // namespace
