// The Kohn-Sham density route of a whole Hessian derives the last atom's
// derivatives from the others' (moving every nucleus alike moves the basis
// and the grid along and changes nothing but the dipole, by the charge):
// against that atom's own displaced runs, for a neutral and a charged
// molecule with the Raman bit, on a coarse grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/secondderiv/ks_displaced_setup.hpp"
#include "tests/vibration/coarse_grid.hpp"
#include "tests/vibration/hessian_fixture.hpp"
#include "vibration/ks_hessian_routes.hpp"

namespace {

using ks_displaced_test::Rows;

// The rows the route of `asked` serves, asked for the atoms of `order`
// (empty: every atom in order), one row per question.
std::vector<Rows> served(const scf_test::Molecule& m, const std::vector<int32_t>& asked,
                         std::vector<int32_t> order = {}) {
  const hessian_test::HessianState st(m);
  const vibration::DensityRoute route =
      vibration::ks_route(secondderiv::IntegralMode::stored, ks_displaced_test::ks_setup(m, 100), st.view(), asked);
  if (order.empty())
    for (int32_t a = 1; a <= m.natom; ++a) order.push_back(a);
  std::vector<Rows> rows(order.size(), Rows(m.nbas, m.natom));
  for (size_t q = 0; q < order.size(); ++q) route(order[q], {}, rows[q].view(m.nbas, m.natom));
  return rows;
}

double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

double largest(const std::vector<double>& a) { return largest_difference(a, std::vector<double>(a.size(), 0.0)); }

}  // namespace

TEST(KsHessianRoute, LastAtomFollowsFromTheOthersByTranslation) {
  scf_test::Molecule water = scf_test::water("STO-3G", "SVWN");
  // Made as the neutral doublet, then given the anion's electrons.
  scf_test::Molecule hydroxide({8, 1}, {0.0, 0.0, 0.0, 0.3, 0.4, 0.8}, "STO-3G", "SVWN", 2);
  hydroxide.charge = -1;
  hydroxide.mult = 1;
  hydroxide.nalpha = hydroxide.nbeta = 5;
  for (scf_test::Molecule* m : {&water, &hydroxide}) {
    ks_test::use_coarse_grid(*m, 20, 26);
    hessian_test::converge(*m);
    std::vector<int32_t> every(m->natom);
    for (int32_t a = 1; a <= m->natom; ++a) every[a - 1] = a;
    const std::vector<Rows> own = served(*m, {}), derived = served(*m, every);
    const std::string label = "natom " + std::to_string(m->natom);
    // The other atoms run as before (a run on the whole team sums its
    // integrals in the order its threads take them, so its displaced SCFs
    // end within their density test of 1e-11 of each other, which the
    // steps of 0.002 angstrom leave below 1e-9 in each derivative).
    for (int32_t a = 0; a + 1 < m->natom; ++a) {
      EXPECT_LT(largest_difference(derived[a].gd, own[a].gd), 1e-9) << label;
      EXPECT_LT(largest_difference(derived[a].gxc, own[a].gxc), 1e-8) << label;
    }
    // The derived atom within the differences' own error (steps of 0.001
    // angstrom: about 1e-6 of each element).
    const Rows &last = derived.back(), &run = own.back();
    EXPECT_LT(largest_difference(last.gd, run.gd), 5e-6) << label;   // 1/angstrom
    EXPECT_LT(largest_difference(last.gw, run.gw), 5e-5) << label;   // eV/angstrom
    EXPECT_LT(largest_difference(last.mu, run.mu), 5e-6) << label;   // e
    EXPECT_LT(largest_difference(last.al, run.al), 5e-6) << label;   // angstrom^2
    EXPECT_LT(largest_difference(last.gxc, run.gxc), 2e-3) << label;  // eV/angstrom^2, of elements ~10-40
    // A real response, and a charge that shows on the dipole's diagonal.
    EXPECT_GT(largest(run.gd), 0.1) << label;
    EXPECT_GT(largest(run.al), 1e-3) << label;
  }
}

// Asked before every other atom has been served, the last atom runs its own
// displaced SCFs, and its own rows are no part of the sum it is later
// derived from.
TEST(KsHessianRoute, LastAtomAskedEarlyRunsItsOwnRuns) {
  scf_test::Molecule water = scf_test::water("STO-3G", "SVWN");
  ks_test::use_coarse_grid(water, 20, 26);
  hessian_test::converge(water);
  const std::vector<Rows> own = served(water, {});
  const std::vector<Rows> rows = served(water, {1, 2, 3}, {3, 1, 3, 2, 3});
  // The same runs again: within their density test of each other above one
  // thread, as in KsHessianRoute.LastAtomFollowsFromTheOthersByTranslation.
  EXPECT_LT(largest_difference(rows[0].gd, own[2].gd), 1e-9);
  EXPECT_LT(largest_difference(rows[2].gd, own[2].gd), 1e-9);
  EXPECT_LT(largest_difference(rows[1].gd, own[0].gd), 1e-9);
  EXPECT_LT(largest_difference(rows[3].gd, own[1].gd), 1e-9);
  // Derived once atoms 1 and 2 are in: within the differences' own error,
  // not its own runs' result.
  EXPECT_GT(largest_difference(rows[4].gd, own[2].gd), 1e-9);
  EXPECT_LT(largest_difference(rows[4].gd, own[2].gd), 5e-6);
  EXPECT_LT(largest_difference(rows[4].mu, own[2].mu), 5e-6);
}
