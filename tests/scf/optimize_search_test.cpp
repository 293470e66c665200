// optimize_mole over several geometries: an undone first trial point leaves
// the state of the accepted point bit for bit (Hartree-Fock and Kohn-Sham), four such searches in a row end
// the run early, and the optimisation blocks go to the result file up to 20
// atoms and to the step file beyond; how the search ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/expect_stop.h"
#include "support/scratch_path.hpp"
#include "support/thread_count.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using scf_test::Molecule;

std::string scratch(const std::string& tag) {
  const std::string name = testing_support::scratch_path("optsearch_" + tag);
  std::remove(name.c_str());
  return name;
}

std::string slurp(const std::string& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Runs an "optimize" job; returns the progress lines.
std::string optimize(Molecule& m, const std::string& result, int32_t nopt, double optstep,
                     scf::ScfSettings ks = {0, 0.5, 1.0e-9}) {
  m.nopt = nopt;
  m.optstep = optstep;
  ::testing::internal::CaptureStdout();
  m.run(scratch("log"), result, 10.0, {100, 0.7, 1.0e-9}, ks, "optimize");
  return ::testing::internal::GetCapturedStdout();
}

// Every step of 1e3 angstrom^2/eV throws the atoms apart: the energy rises.
// There O and the two H lie hundreds of angstrom apart with levels of equal
// energy at the Fermi level, so whether a trial point's SCF meets its
// density test within its cycles, or stops the run, follows the threads'
// rounding: the searches with such steps run on one thread, which repeats
// its bits.
constexpr double kHugeStep = 1.0e3;

// One thread makes two runs repeat each other's bits, so the run whose
// search was undone must end with exactly the state of the run that stopped
// at the start geometry.
TEST(OptimizeSearch, RejectedFirstPointRestoresTheSavedPointBitForBit) {
  const testing_support::ThreadCount one(1);
  Molecule once = scf_test::water("STO-3G", "HF"), twice = once;
  optimize(once, scratch("once.txt"), 1, kHugeStep);
  const std::string progress = optimize(twice, scratch("twice.txt"), 2, kHugeStep);
  EXPECT_EQ(count(progress, "Hartree-Fock exploration ok."), 1);
  EXPECT_EQ(twice.xyz, once.xyz);
  for (auto member : {&Molecule::S, &Molecule::X, &Molecule::T, &Molecule::Vne, &Molecule::dipint, &Molecule::gamma,
                      &Molecule::rho, &Molecule::qmt})
    EXPECT_EQ(twice.*member, once.*member);
  EXPECT_EQ(twice.shpairflag, once.shpairflag);
  EXPECT_EQ(twice.north, once.north);
  EXPECT_EQ(twice.enuc, once.enuc);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(twice.etot[c], once.etot[c]);
    EXPECT_EQ(twice.edmele[c], once.edmele[c]);
    EXPECT_EQ(twice.edmnuc[c], once.edmnuc[c]);
  }
  EXPECT_EQ(twice.grad, once.grad);
}

// A functional: the undone point also restores the grid and its densities,
// and the gradient that follows, read from the basis functions rebuilt on the
// restored grid, is the one of the run that stopped at the start geometry.
TEST(OptimizeSearch, RejectedFirstPointRestoresTheKohnShamPointBitForBit) {
  const testing_support::ThreadCount one(1);
  Molecule once = scf_test::water("STO-3G", "SVWN"), twice = once;
  optimize(once, scratch("kso.txt"), 1, kHugeStep, {60, 0.7, 1.0e-9});
  const std::string progress = optimize(twice, scratch("kst.txt"), 2, kHugeStep, {60, 0.7, 1.0e-9});
  EXPECT_EQ(count(progress, "Kohn-Sham exploration ok."), 1);
  EXPECT_EQ(count(progress, "Kohn-Sham gradient ok."), 2);
  EXPECT_EQ(twice.xyz, once.xyz);
  for (auto member : {&Molecule::rho, &Molecule::qmt, &Molecule::vdx, &Molecule::sxyz, &Molecule::wght,
                      &Molecule::srho})
    EXPECT_EQ(twice.*member, once.*member);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(twice.etot[c], once.etot[c]);
    EXPECT_EQ(twice.exc[c], once.exc[c]);
    EXPECT_EQ(twice.edmele[c], once.edmele[c]);
  }
  EXPECT_EQ(twice.grad, once.grad);
}

TEST(OptimizeSearch, FourRejectionsInARowEndTheRun) {
  const testing_support::ThreadCount one(1);
  Molecule m = scf_test::water("STO-3G", "HF");
  const std::string result = scratch("early.txt");
  const std::string progress = optimize(m, result, 10, kHugeStep);
  EXPECT_EQ(count(progress, "Hartree-Fock exploration ok."), 4);
  EXPECT_EQ(count(progress, "Hartree-Fock gradient ok."), 5);
  const std::string text = slurp(result);
  EXPECT_EQ(count(text, "# Position of atoms [A]"), 5);
  EXPECT_EQ(count(text, "# Gradient of Emol x(-1) [eV/A]"), 5);
  EXPECT_EQ(count(text, "# Emol = "), 5);
  EXPECT_EQ(count(text, "after exploration 4-th"), 1);
}

// How optimize_mole's search ended: a search stalled by the step rule (steps
// far too long) and a step limit reached with forces above the tolerance have
// not converged, and a single point took no step.  The largest force is
// the largest gradient component of the final point.
TEST(OptimizeSearch, EndingsAreJudged) {
  struct Case {
    const char* job;
    int32_t nopt;
    double optstep;
    int32_t steps;
    bool converged;
  };
  const Case cases[] = {
      {"optimize", 10, kHugeStep, 4, false},
      {"optimize", 3, 0.01, 2, false},
      {"gradient", 1, 0.01, 0, true},
  };
  const testing_support::ThreadCount one(1);
  for (const Case& c : cases) {
    Molecule m = scf_test::water("STO-3G", "HF");
    m.nopt = c.nopt;
    m.optstep = c.optstep;
    ::testing::internal::CaptureStdout();
    m.run(scratch("end.log"), scratch("end.txt"), 10.0, {100, 0.7, 1.0e-9}, {0, 0.5, 1.0e-9}, c.job);
    ::testing::internal::GetCapturedStdout();
    double largest = 0.0;
    for (double g : m.grad) largest = std::max(largest, std::fabs(g));
    EXPECT_EQ(m.end.steps, c.steps) << c.nopt;
    EXPECT_EQ(m.end.converged, c.converged) << c.nopt;
    EXPECT_EQ(m.end.largest_force, largest) << c.nopt;
    EXPECT_GT(largest, scf::kForceTolerance) << c.nopt;  // no case ends near a minimum
  }
}

// n hydrogen molecules 3 angstrom apart, plus a helium atom when `helium`.
Molecule hydrogen_set(int pairs, bool helium) {
  std::vector<int32_t> z;
  std::vector<double> xyz;
  for (int i = 0; i < pairs; ++i) {
    z.insert(z.end(), {1, 1});
    const double x = 3.0 * (i % 5), y = 3.0 * (i / 5);
    xyz.insert(xyz.end(), {x, y, 0.0, x, y, 0.76});
  }
  if (helium) {
    z.push_back(2);
    xyz.insert(xyz.end(), {0.0, -3.0, 0.0});
  }
  return Molecule(z, xyz, "STO-3G", "HF");
}

TEST(OptimizeSearch, BlocksGoToTheStepFileBeyondTwentyAtoms) {
  struct Case {
    bool helium;
    bool step_file;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    Molecule m = hydrogen_set(10, c.helium);
    const std::string result = scratch("set.txt"), step = result.substr(0, result.size() - 3) + "opt";
    std::ofstream(step) << "old content\n";
    optimize(m, result, 2, 0.01);
    const std::string text = slurp(result), steps = slurp(step);
    const std::string& blocks = c.step_file ? steps : text;
    EXPECT_EQ(count(blocks, "# Position of atoms [A]"), 2) << m.natom;
    EXPECT_EQ(count(blocks, "# Emol = "), 2) << m.natom;
    EXPECT_EQ(count(blocks, "#  Norm,Max,Min  "), c.step_file ? 2 : 0) << m.natom;
    EXPECT_EQ(count(c.step_file ? text : steps, "# Position of atoms"), 0) << m.natom;
    EXPECT_EQ(count(steps, "old content"), c.step_file ? 0 : 1) << m.natom;  // emptied only when used
  }
}

TEST(OptimizeSearch, StepFileNeedsThreeCharacters) {
  Molecule m = hydrogen_set(10, true);
  m.nopt = 2;
  EXPECT_STOPS(m.run(scratch("short.log"), "ab", 10.0, {100, 0.7, 1.0e-9}, {0, 0.5, 1.0e-9}, "optimize"),
               "The result file name needs at least three characters");
}

}  // namespace
