// Single points of optimize_mole from a driver-like set-up: water in several
// basis sets against reference energies, stored against integral-direct
// integrals, open-shell radicals, and Kohn-Sham water.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/scratch_path.hpp"
#include "grid/xc_integration.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using namespace scf_test;

constexpr double kStoredRam = 10.0;    // GB: every test molecule fits
constexpr double kDirectRam = 1.0e-9;  // nothing fits: integral-direct

std::string temp_name(const std::string& tag) {
  const std::string name = testing_support::scratch_path("scf_" + tag);
  std::remove(name.c_str());
  return name;
}

// Hartree-Fock water at the geometry of the harness; reference energies in
// hartree from an independent Gaussian-basis program at the same geometry
// (six-component d for "6-31GxC", spherical d for "6-31Gx").
TEST(OptimizeMole, WaterHartreeFockStoredAndDirect) {
  const std::pair<const char*, double> cases[] = {
      {"STO-3G", -74.963023}, {"6-31G", -75.983974}, {"6-31GxC", -76.010505}, {"6-31Gx", -76.009108}};
  for (auto [bas, reference] : cases) {
    Molecule stored = water(bas, "HF"), direct = water(bas, "HF");
    const double es = stored.run(temp_name("hf.log"), temp_name("hf.txt"), kStoredRam);
    const double ed = direct.run(temp_name("hfd.log"), temp_name("hfd.txt"), kDirectRam);
    EXPECT_NEAR(es, reference, 2.0e-6) << bas;
    EXPECT_NEAR(ed, es, 1.0e-8) << bas;
  }
}

// <S^2> of the unrestricted determinant from the occupied orbitals' overlap.
double s_squared(const Molecule& m) {
  const int64_t n = m.nbas;
  // <S^2> = Sz(Sz+1) + nbeta - tr(Pa S Pb S).
  double tr = 0.0;
  std::vector<double> as(n * n, 0.0), bs(n * n, 0.0);
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t k = 0; k < n; ++k) {
        as[i + n * j] += m.rho[i + n * k] * m.S[k + n * j];
        bs[i + n * j] += m.rho[n * n + i + n * k] * m.S[k + n * j];
      }
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j) tr += as[i + n * j] * bs[j + n * i];
  const double sz = 0.5 * (m.nalpha - m.nbeta);
  return sz * (sz + 1.0) + m.nbeta - tr;
}

TEST(OptimizeMole, OpenShellRadicalsConvergeAsUnrestricted) {
  struct Radical {
    Molecule m;
    double pure;
  };
  Radical cases[] = {
      {Molecule({8, 8}, {0.0, 0.0, 0.6037, 0.0, 0.0, -0.6037}, "6-31G", "HF", 3), 2.0},
      {Molecule({6, 1, 1, 1}, {0.0, 0.0, 0.0, 1.079, 0.0, 0.0, -0.5395, 0.93444, 0.0, -0.5395, -0.93444, 0.0},
                "6-31G", "HF", 2),
       0.75}};
  for (Radical& c : cases) {
    ::testing::internal::CaptureStdout();
    c.m.run(temp_name("rad.log"), temp_name("rad.txt"), kStoredRam, {200, 0.5, 1.0e-8});
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("not converged"), std::string::npos);
    const double s2 = s_squared(c.m);
    EXPECT_GT(s2, c.pure + 1.0e-4);
    EXPECT_LT(s2, c.pure + 0.1);
  }
}

// Kohn-Sham water converges; the grid holds the ten electrons; stored and
// integral-direct integrals give the same energy (pure and hybrid functional).
// The damped iteration of the pure functionals contracts slowly (BLYP by
// about 0.95 per cycle); DIIS takes over when the limit would not suffice.
TEST(OptimizeMole, WaterKohnShamStoredAndDirect) {
  const std::pair<const char*, bool> cases[] = {{"SVWN", true}, {"BLYP", false}, {"B3LYP", true}};
  for (auto [functional, with_direct] : cases) {
    Molecule stored = water("6-31GxC", functional);
    ::testing::internal::CaptureStdout();
    const double es = stored.run(temp_name("ks.log"), temp_name("ks.txt"), kStoredRam, {60, 0.7, 1.0e-9},
                                 {60, 0.7, 1.0e-9});
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("not converged"), std::string::npos) << functional;
    EXPECT_LT(es, -75.8) << functional;
    double nel[3];
    grid::intg_density(stored.ngrid, foundation::CVec(stored.wght.data(), stored.ngrid),
                       foundation::CMat(stored.srho.data(), 8, stored.ngrid), nel);
    EXPECT_NEAR(nel[2], 10.0, 1.0e-4) << functional;
    if (!with_direct) continue;
    Molecule direct = water("6-31GxC", functional);
    const double ed = direct.run(temp_name("ksd.log"), temp_name("ksd.txt"), kDirectRam, {60, 0.7, 1.0e-9},
                                 {60, 0.7, 1.0e-9});
    EXPECT_NEAR(ed, es, 1.0e-6) << functional;
  }
}

// Cycles of the last SCF of a log: its cycle counter (third column) restarts at 1.
int last_scf_cycles(const std::string& log) {
  std::ifstream f(log);
  int n = 0;
  for (std::string line; std::getline(f, line);) {
    int iopt = 0, isrc = 0, iscf = 0;
    if (std::sscanf(line.c_str(), "%d %d %d", &iopt, &isrc, &iscf) == 3) n = iscf;
  }
  return n;
}

// With the default Kohn-Sham settings (32 cycles, mixing 0.4) the damped
// iteration contracts by about 0.63 a cycle and used all 32 cycles; DIIS now
// takes over early and converges well inside the limit, to the energy of the
// damped path (-2078.176882059 eV).
TEST(OptimizeMole, SlowDampedKohnShamHandsOverToDiis) {
  Molecule m = water("6-31GxC", "B3LYP");
  const std::string log = temp_name("ksdiis.log");
  const double e = m.run(log, temp_name("ksdiis.txt"), kStoredRam, {16, 0.5, 1.0e-9}, {32, 0.4, 1.0e-9});
  EXPECT_NEAR(e, -2078.176882059 / kHartreeEv, 1.0e-9);
  EXPECT_LE(last_scf_cycles(log), 20);
}

}  // namespace
