// The displaced runs of one or two atoms side by side against one at a
// time: the same density derivatives (the inputs of the Hessian's response
// term) to rounding, and the same warning lines in the same order, for
// Kohn-Sham runs with the Raman bit (field SCFs inside every run) on a
// coarse grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "secondderiv/displaced_derivatives.hpp"
#include "tests/scf/molecule_harness.hpp"
#include "tests/secondderiv/ks_displaced_setup.hpp"
#include "tests/vibration/coarse_grid.hpp"

namespace {

namespace sd = secondderiv;
using ks_displaced_test::ks_setup;
using ks_displaced_test::Rows;

// The rows of `atoms` from one call, with what it printed.
struct Call {
  std::vector<Rows> rows;
  std::string printed;
};

Call rows_of(const scf_test::Molecule& m, const std::vector<int32_t>& atoms, int32_t ks_maxiter, int side_by_side) {
  Call c{std::vector<Rows>(atoms.size(), Rows(m.nbas, m.natom)), ""};
  std::vector<sd::DensityDerivatives> outs;
  for (Rows& r : c.rows) outs.push_back(r.view(m.nbas, m.natom));
  testing::internal::CaptureStdout();
  sd::displaced_derivatives(scf::Method::ks, sd::IntegralMode::stored, "graddmtr_ks", atoms, ks_setup(m, ks_maxiter),
                            foundation::CMat(m.xyz.data(), 3, m.natom), outs, side_by_side);
  c.printed = testing::internal::GetCapturedStdout();
  return c;
}

// The printed lines without their last energy change, which may differ in
// its last digit.
std::string without_numbers(const std::string& printed) {
  std::string kept;
  for (size_t from = 0, to; from < printed.size(); from = to + 1) {
    to = printed.find('\n', from);
    if (to == std::string::npos) to = printed.size();
    const std::string line = printed.substr(from, to - from);
    kept += line.substr(0, line.find("; last energy change")) + '\n';
  }
  return kept;
}

double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

}  // namespace

TEST(DisplacedSideBySide, GivesTheRowsAndWarningsOfOneRunAtATime) {
  scf_test::Molecule m = scf_test::water("STO-3G", "SVWN");
  ks_test::use_coarse_grid(m, 20, 26);
  // Converged runs, and runs cut at two Kohn-Sham cycles, whose field SCFs
  // warn too: every run prints several lines.
  for (const int32_t maxiter : {100, 2}) {
    // One run at a time, atom by atom.
    const Call first = rows_of(m, {1}, maxiter, 1), second = rows_of(m, {2}, maxiter, 1);
    // One atom's runs side by side, and two atoms' runs together over an
    // uneven number of threads.
    const Call one = rows_of(m, {2}, maxiter, 6), both = rows_of(m, {1, 2}, maxiter, 5);
    const std::string label = "maxiter " + std::to_string(maxiter);
    EXPECT_EQ(without_numbers(one.printed), without_numbers(second.printed)) << label;
    EXPECT_EQ(without_numbers(both.printed), without_numbers(first.printed + second.printed)) << label;
    for (const auto& [alone, together] : {std::pair{&second.rows[0], &one.rows[0]}, {&first.rows[0], &both.rows[0]},
                                          {&second.rows[0], &both.rows[1]}}) {
      EXPECT_LT(largest_difference(together->gd, alone->gd), 1e-6) << label;
      EXPECT_LT(largest_difference(together->gw, alone->gw), 1e-5) << label;
      EXPECT_LT(largest_difference(together->mu, alone->mu), 1e-6) << label;
      EXPECT_LT(largest_difference(together->al, alone->al), 1e-5) << label;
      EXPECT_LT(largest_difference(together->gxc, alone->gxc), 1e-5) << label;
    }
    if (maxiter == 2) {
      EXPECT_GE(std::count(first.printed.begin(), first.printed.end(), '\n'), 12) << first.printed;
    }
    EXPECT_GT(largest_difference(second.rows[0].al, std::vector<double>(27, 0.0)), 1e-3);  // a real Raman row
  }
}
