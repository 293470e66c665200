// The dimer optimisers: C2 (restricted) and B2 (unrestricted) reach the
// Hartree-Fock bond lengths and energies of an ordinary scan (psi4 agrees),
// with a small final gradient and accepted energies that never rise; the BLYP
// bond of B2 is the minimum of a ks_scf scan; the integral-direct fallback
// lands on the same bond; a run without gradient evaluates the start only;
// unequal spin counts stop optimize_c2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "library/dimer_system.hpp"
#include "library/optimizer_call.hpp"
#include "library/ruzevod.h"
#include "support/expect_stop.h"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using library_test::bond;
using library_test::call_optimizer;
using library_test::dimer;
using scf_test::Molecule;
using Settings = library_test::OptimizerSettings;
using Entry = library_test::OptimizerEntry;

struct OptRun {
  std::string result;
  std::vector<double> emol;  // the accepted energies, eV
};

// Progress lines are captured unless `quiet` is false (a run expected to stop).
OptRun run(Entry entry, Molecule& b, const std::string& molname, const Settings& s, const std::string& tag,
           bool quiet = true) {
  const std::string resultname = testing_support::scratch_path(tag + ".txt");
  const std::string logname = testing_support::scratch_path(tag + ".log");
  std::remove(resultname.c_str());
  if (quiet) ::testing::internal::CaptureStdout();
  call_optimizer(entry, b, molname, s, resultname, logname);
  if (quiet) ::testing::internal::GetCapturedStdout();
  OptRun r{resultname, {}};
  std::ifstream in(resultname);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# Emol = ", 0) == 0) r.emol.push_back(std::stod(line.substr(9)));
  std::remove(resultname.c_str());
  std::remove(logname.c_str());
  return r;
}

struct OptCase {
  const char* name;
  Entry entry;
  int32_t z, mult;
  double start, optstep;
  double bond, emol;  // the ordinary-scan minimum: angstrom, eV
};

// Minima of an ordinary Hartree-Fock scan in 6-31GxC (psi4 1.3.2: C2
// 1.244799, B2 1.634493 angstrom).
const OptCase kCases[] = {
    {"C2", optimize_c2, 6, 1, 1.30, 1.0e-3, 1.244800, -2051.167767},
    {"B2", optimize_b2, 5, 3, 1.70, 1.0e-2, 1.634495, -1335.407894},
};

class DimerOptimize : public ::testing::TestWithParam<OptCase> {};

TEST_P(DimerOptimize, ReachesTheScanMinimumDownhill) {
  const OptCase c = GetParam();
  Molecule m = dimer(c.z, c.start, "6-31GxC", "HF", c.mult);
  Settings s;
  s.optstep = c.optstep;
  const OptRun r = run(c.entry, m, c.name, s, c.name);
  EXPECT_NEAR(bond(m), c.bond, 1.0e-4);
  EXPECT_NEAR(m.etot[0] + m.enuc, c.emol, 2.0e-6);
  EXPECT_LT(std::hypot(m.grad[2], m.grad[5]), 1.0e-2);
  ASSERT_GE(r.emol.size(), 2u);
  for (size_t k = 1; k < r.emol.size(); ++k) EXPECT_LE(r.emol[k], r.emol[k - 1]) << "geometry " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Dimers, DimerOptimize, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Kohn-Sham: the BLYP bond of B2 against the minimum of a parabola through
// three ks_scf energies around it, and the same bond from integral-direct points.
TEST(DimerOptimizeKohnSham, BlypBondIsTheScanMinimum) {
  Molecule m = dimer(5, 1.70, "6-31G", "BLYP", 3);
  Settings s;
  s.optstep = 1.0e-2;
  s.ks = {200, 0.7, 1.0e-10};
  run(optimize_b2, m, "B2", s, "blyp");
  const double r0 = bond(m), h = 0.005;
  double e[3];
  for (int k = 0; k < 3; ++k) {
    library_test::DimerSystem sys(5, r0 + (k - 1) * h, "6-31G", "BLYP", 3);
    sys.hf_start(library_test::Update::general);
    sys.hf_cycles(library_test::Update::general);
    e[k] = sys.ks_cycles(library_test::Update::general);
  }
  const double rmin = r0 - h * (e[2] - e[0]) / (2.0 * (e[2] - 2.0 * e[1] + e[0]));
  EXPECT_NEAR(r0, rmin, 2.0e-4);
  // The integral-direct fallback runs the general drivers on the same search.
  Molecule direct = dimer(5, 1.70, "6-31G", "BLYP", 3);
  s.ramlimit = 1.0e-12;
  run(optimize_b2, direct, "B2", s, "blyp_direct");
  EXPECT_NEAR(bond(direct), r0, 1.0e-5);
}

// The integral-direct fallback runs the general drivers on the same search.
TEST(DimerOptimizeFallback, DirectPointsReachTheSameBond) {
  Settings s;
  s.optstep = 1.0e-2;
  s.nopt = 8;
  Molecule incore = dimer(5, 1.70, "STO-3G", "HF", 3), direct = incore;
  run(optimize_b2, incore, "B2", s, "incore");
  s.ramlimit = 1.0e-12;
  run(optimize_b2, direct, "B2", s, "direct");
  EXPECT_NEAR(bond(direct), bond(incore), 1.0e-5);
}

TEST(DimerOptimizeEdges, WithoutGradientOnlyTheStartGeometry) {
  Molecule m = dimer(6, 1.30, "STO-3G", "HF", 1);
  const std::vector<double> start = m.xyz;
  Settings s;
  s.gradient = 0;
  const OptRun r = run(optimize_c2, m, "C2", s, "nograd");
  EXPECT_EQ(m.xyz, start);
  EXPECT_TRUE(r.emol.empty());
  for (double g : m.grad) EXPECT_EQ(g, 0.0);
}

TEST(DimerOptimizeEdges, UnequalSpinCountsStopTheRestrictedOptimiser) {
  Molecule m = dimer(5, 1.59, "STO-3G", "HF", 3);
  EXPECT_STOPS(run(optimize_c2, m, "B2", Settings{}, "spins", false), "Unequal spin counts in optimize_C2. 6 4");
}

}  // namespace
