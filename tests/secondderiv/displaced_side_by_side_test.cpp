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

#include "grid/atomic_grid.hpp"
#include "secondderiv/displaced_derivatives.hpp"
#include "tests/scf/molecule_harness.hpp"
#include "tests/vibration/coarse_grid.hpp"

namespace {

namespace sd = secondderiv;
using foundation::CIMat;
using foundation::CIVec;

constexpr double kRatio = 0.7, kThresh = 1.0e-10;  // eV
constexpr int64_t kNpmax = grid::kMaxAtomicPoints;

sd::DisplacedSetup ks_setup(const scf_test::Molecule& m, int32_t ks_maxiter) {
  const int64_t nshpair = int64_t{m.nshell} * (m.nshell + 1) / 2, b = scf_test::kMaxBfAtom;
  const sd::KohnShamSetup ks{ks_maxiter,
                             kRatio,
                             kThresh,
                             m.theory.data(),
                             CIMat(m.a2sh.data(), 2, m.natom),
                             CIMat(m.pp2tp.data(), 2, m.nbas),
                             foundation::CArr3(m.sxyzpt.data(), 3, kNpmax, m.nkind),
                             foundation::CMat(m.wghtpt.data(), kNpmax, m.nkind),
                             CIVec(m.nsmplpt.data(), m.natom),
                             CIVec(m.naccmpt.data(), m.natom),
                             m.ngrid};
  return {4, 100, kRatio, kThresh, 35.0, 0.0, 1.0e-6, m.natom, CIVec(m.nbfatm.data(), m.natom),
          CIVec(m.Z.data(), m.natom), CIVec(m.kind.data(), m.natom), CIVec(m.bfoff.data(), m.natom),
          scf::CArr4(m.rhoatom.data(), b, b, 2, m.nkind), scf::CArr4(m.qmtatom.data(), b, b, 2, m.nkind), m.nalpha,
          m.nbeta, m.nbas, m.basis_view(), CIMat(m.tu.data(), 2, nshpair), CIMat(m.pq2i.data(), m.nbas, m.nbas), ks};
}

// gdmtr, gwmtr, gmurow, galrow and gxcrow of one atom.
struct Rows {
  std::vector<double> gd, gw, mu, al, gxc;
  Rows(int64_t n, int64_t natom) : gd(6 * n * n, 7.0), gw(gd), mu(9, 7.0), al(27, 7.0), gxc(9 * natom, 7.0) {}
  sd::DensityDerivatives view(int64_t n, int64_t natom) {
    return {foundation::Arr4(gd.data(), 3, n, n, 2), foundation::Arr4(gw.data(), 3, n, n, 2),
            foundation::Mat(mu.data(), 3, 3), foundation::Mat(al.data(), 3, 9),
            foundation::Mat(gxc.data(), 3, 3 * natom)};
  }
};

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
