// The host optimisers on named water: both reach psi4's Hartree-Fock optimum,
// their step rules over every failure history, rejections ending each run
// after three (steepest descent) or four (conjugate gradient) failed searches,
// a run without gradient evaluating the start geometry only, an unknown
// molecule type stopping with reput's message, and the C entry points.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/reference_geometries.hpp"
#include "scf/host_optimizers.h"
#include "scf/host_optimizers.hpp"
#include "support/expect_stop.h"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using scf_test::Molecule;

constexpr double kRam = 10.0;
const scf::ScfSettings kHf{100, 0.7, 1.0e-9};
const scf::ScfSettings kNoKs{0, 0.5, 1.0e-9};
const scf::ScfSettings kKs{60, 0.7, 1.0e-9};
constexpr double kHugeStep = 1.0e3;  // angstrom^2/eV: every first trial point throws the atoms apart

std::string scratch(const std::string& tag) {
  const std::string name = testing_support::scratch_path("hostopt_" + tag);
  std::remove(name.c_str());
  return name;
}

std::string slurp(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The "# Emol = " values of a result file, eV.
std::vector<double> emol_blocks(const std::string& file) {
  std::ifstream in(file);
  std::vector<double> e;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# Emol = ", 0) == 0) e.push_back(std::stod(line.substr(9)));
  return e;
}

// Water of the "H2O" type at R(OH) = r angstrom and HOH = theta degrees.
Molecule named_water(const std::string& bas, const std::string& method, double r, double theta) {
  Molecule m({8, 1, 1}, std::vector<double>(9, 0.0), bas, method);
  const double params[2] = {r, theta};
  foundation::put_molecule(foundation::Molecule::h2o, foundation::CIVec(m.Z.data(), 3), params,
                           foundation::Mat(m.xyz.data(), 3, 3));
  return m;
}

using Optimizer = void (*)(const scf::OptimizeSetup&, foundation::CField, bool, const scf::OptimizeState&);

struct HostRun {
  std::string progress, result;
};

// Runs `opt` on m for the molecule type `molname`; returns the progress lines
// and the result file's name.
HostRun host_run(Optimizer opt, Molecule& m, const std::string& molname, bool with_gradient,
             scf::ScfSettings ks = kNoKs, const std::string& tag = "run") {
  const std::string log = scratch(tag + ".log"), result = scratch(tag + ".txt");
  const std::string job = foundation::padded("", 20), name = foundation::padded(molname, 20);
  ::testing::internal::CaptureStdout();
  opt(m.setup(log, result, kRam, kHf, ks, job, 0, ""), foundation::CField(name.data(), 20), with_gradient, m.state());
  return {::testing::internal::GetCapturedStdout(), result};
}

double distance(const Molecule& m, int a, int b) {
  double s = 0.0;
  for (int c = 0; c < 3; ++c) s += std::pow(m.xyz[3 * (a - 1) + c] - m.xyz[3 * (b - 1) + c], 2);
  return std::sqrt(s);
}

double hoh_angle(const Molecule& m) {
  double dot = 0.0;
  for (int c = 0; c < 3; ++c) dot += (m.xyz[3 + c] - m.xyz[c]) * (m.xyz[6 + c] - m.xyz[c]);
  return std::acos(dot / (distance(m, 1, 2) * distance(m, 1, 3))) * 180.0 / std::acos(-1.0);
}

// Every failure history (k-3, k-2, k-1, k) with the next step, in units of
// h0, and the end of the run for the two rules.
TEST(HostOptimizers, StepRulesOverEveryFailureHistory) {
  struct Row {
    bool k3, k2, k1, k;
    double standard;
    bool standard_stops;
    double steepest;
    bool steepest_stops;
  };
  const Row rows[] = {
      {0, 0, 0, 0, 1, 0, 1, 0},   {0, 0, 0, 1, 1, 0, 10, 0},  {0, 0, 1, 0, 1, 0, 1, 0},   {0, 0, 1, 1, 10, 0, 40, 0},
      {0, 1, 0, 0, 1, 0, 1, 0},   {0, 1, 0, 1, 10, 0, 10, 0}, {0, 1, 1, 0, 10, 0, 1, 0},  {0, 1, 1, 1, 40, 0, 40, 1},
      {1, 0, 0, 0, 1, 0, 1, 0},   {1, 0, 0, 1, 1, 0, 10, 0},  {1, 0, 1, 0, 1, 0, 1, 0},   {1, 0, 1, 1, 10, 0, 40, 0},
      {1, 1, 0, 0, 1, 0, 1, 0},   {1, 1, 0, 1, 10, 0, 10, 0}, {1, 1, 1, 0, 10, 0, 1, 0},  {1, 1, 1, 1, 40, 1, 40, 1},
  };
  constexpr double h0 = 0.25;
  for (const Row& r : rows) {
    const scf::FailureHistory f{r.k3, r.k2, r.k1, r.k};
    const std::string label = std::to_string(r.k3) + std::to_string(r.k2) + std::to_string(r.k1) + std::to_string(r.k);
    const scf::StepChoice standard = scf::standard_step_rule(f, h0), steepest = scf::steepest_step_rule(f, h0);
    EXPECT_EQ(standard.h, r.standard * h0) << label;
    EXPECT_EQ(standard.stop, r.standard_stops) << label;
    EXPECT_EQ(steepest.h, r.steepest * h0) << label;
    EXPECT_EQ(steepest.stop, r.steepest_stops) << label;
  }
}

// psi4's RHF/6-31G* (six d functions) optimum of water: E = -76.010746508460
// hartree, R(OH) 0.94731895 angstrom, HOH 105.499728 degrees; 40 iterations
// from 0.96 angstrom and 104.5 degrees.
TEST(HostOptimizers, BothReachTheHartreeFockOptimumOfWater) {
  for (Optimizer opt : {&scf::optimize, &scf::optimize_steepest}) {
    const bool steepest = opt == &scf::optimize_steepest;
    Molecule m = named_water("6-31GxC", "HF", 0.96, 104.5);
    m.nopt = 40;
    m.optstep = 1.0e-3;
    const HostRun run = host_run(opt, m, "H2O", true);
    const std::vector<double> e = emol_blocks(run.result);
    ASSERT_GE(e.size(), 2u) << steepest;
    for (size_t i = 1; i < e.size(); ++i) EXPECT_LE(e[i], e[i - 1]) << "iteration " << i + 1 << " " << steepest;
    EXPECT_NEAR(m.etot[0] + m.enuc, -2068.357690, 1.0e-5) << steepest;
    EXPECT_NEAR(distance(m, 1, 2), 0.94731895, 5.0e-4) << steepest;
    EXPECT_NEAR(distance(m, 1, 3), 0.94731895, 5.0e-4) << steepest;
    EXPECT_NEAR(hoh_angle(m), 105.499728, 0.05) << steepest;
    EXPECT_EQ(count(run.progress, "Hartree-Fock gradient ok."), static_cast<int>(e.size())) << steepest;
  }
}

// Every first trial point raises the energy: steepest descent gives up after
// three failed searches, the conjugate-gradient optimiser after four.
TEST(HostOptimizers, RejectedSearchesEndTheRun) {
  struct Case {
    Optimizer opt;
    int searches;
  };
  for (Case c : {Case{&scf::optimize_steepest, 3}, Case{&scf::optimize, 4}}) {
    Molecule m = named_water("STO-3G", "HF", 0.99, 100.0);
    const std::vector<double> start = m.xyz;
    m.nopt = 10;
    m.optstep = kHugeStep;
    const HostRun run = host_run(c.opt, m, "H2O", true);
    EXPECT_EQ(count(run.progress, "Hartree-Fock exploration ok."), c.searches);
    EXPECT_EQ(count(slurp(run.result), "# Position of atoms [A]"), c.searches + 1);
    for (size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(m.xyz[i], start[i], 1.0e-12) << i;
  }
}

// No gradient: one point, whatever nopt, with the energy of optimize_mole's
// single point; no gradient, no search, no optimisation blocks.
TEST(HostOptimizers, WithoutGradientOnlyTheStartGeometry) {
  Molecule single = named_water("STO-3G", "HF", 0.99, 100.0), host = single;
  single.run(scratch("single.log"), scratch("single.txt"), kRam, kHf, kNoKs);
  host.nopt = 5;
  const HostRun run = host_run(&scf::optimize, host, "H2O", false);
  EXPECT_EQ(count(run.progress, "SCF iteration for the molecule ok."), 1);
  EXPECT_EQ(count(run.progress, "gradient ok."), 0);
  EXPECT_EQ(count(run.progress, "exploration ok."), 0);
  EXPECT_EQ(count(slurp(run.result), "# Position of atoms"), 0);
  EXPECT_EQ(host.xyz, single.xyz);
  EXPECT_NEAR(host.etot[0] + host.enuc, single.etot[0] + single.enuc, 1.0e-9);
  for (double g : host.grad) EXPECT_EQ(g, 0.0);
}

TEST(HostOptimizers, UnknownMoleculeTypeStopsAtTheFirstStep) {
  Molecule m = named_water("STO-3G", "HF", 0.99, 100.0);
  m.nopt = 2;
  const std::string log = scratch("unknown.log"), result = scratch("unknown.txt"), job = foundation::padded("", 20);
  const std::string name = foundation::padded("WATER", 20);
  EXPECT_STOPS(scf::optimize(m.setup(log, result, kRam, kHf, kNoKs, job, 0, ""), foundation::CField(name.data(), 20),
                             true, m.state()),
               "Should not come here in reput.");
}

// A functional: the Kohn-Sham SCF and gradient at every point, accepted
// energies never rising, and a symmetric water after each re-symmetrised step.
TEST(HostOptimizers, KohnShamStepsGoDownhill) {
  Molecule m = named_water("STO-3G", "SVWN", 0.99, 100.0);
  m.nopt = 3;
  m.optstep = 1.0e-2;
  const HostRun run = host_run(&scf::optimize, m, "H2O", true, kKs);
  const std::vector<double> e = emol_blocks(run.result);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_LT(e[2], e[0]);
  for (size_t i = 1; i < e.size(); ++i) EXPECT_LE(e[i], e[i - 1]) << i;
  EXPECT_EQ(count(run.progress, "Kohn-Sham gradient ok."), 3);
  EXPECT_NEAR(distance(m, 1, 2), distance(m, 1, 3), 1.0e-12);
}

// The C entries bind their 76 arguments as the typed calls read them: with
// one thread both routes repeat each other's bits.
TEST(HostOptimizers, CEntriesMatchTheTypedCalls) {
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  using CEntry = decltype(&::optimize);
  struct Case {
    Optimizer typed;
    CEntry c;
  };
  for (Case k : {Case{&scf::optimize, &::optimize}, Case{&scf::optimize_steepest, &::optimize_steepest}}) {
    Molecule typed = named_water("STO-3G", "HF", 0.99, 100.0), bound = typed;
    typed.nopt = bound.nopt = 3;
    typed.optstep = bound.optstep = 1.0e-2;
    host_run(k.typed, typed, "H2O", true);
    Molecule& b = bound;
    const std::string theory = foundation::padded("HF", 10), molname = foundation::padded("H2O", 20);
    const std::string result = foundation::padded(scratch("c.txt"), 120), log = foundation::padded(scratch("c.log"), 120);
    const int32_t m = scf_test::kMaxBfAtom, nshpair = b.nshell * (b.nshell + 1) / 2, nbfpair = b.nbas * (b.nbas + 1) / 2;
    const int32_t flag = 1, npmax = grid::kMaxAtomicPoints, ngrid = static_cast<int32_t>(b.ngrid);
    const double ovlpcut = 1.0e20, drctcut = 1.0e-12, dependcut = 1.0e-6, curvtol = kNoKs.thresh;
    ::testing::internal::CaptureStdout();
    k.c(theory.data(), molname.data(), result.data(), log.data(), &m, &b.natom, &b.nalpha, &b.nbeta, b.nbfatm.data(),
        b.Z.data(), &b.nkind, b.kind.data(), b.bfoff.data(), &b.nshell, &nshpair, &b.nbas, &nbfpair,
        b.shells.lmsh.data(), b.shells.kcntr.data(), b.shells.ncart.data(), b.shells.lmncart.data(),
        b.shells.cfcart.data(), b.shells.expnt.data(), b.shells.ccoef.data(), &b.nopt, &b.maxpts, &flag,
        &kHf.maxiter, &kHf.ratio, &kHf.thresh, &kNoKs.maxiter, &kNoKs.ratio, &kNoKs.thresh, &ovlpcut, &drctcut,
        &dependcut, &b.optstep, &curvtol, &kRam, b.shells.shltyp.data(), b.sh2a.data(), b.a2sh.data(), b.tu.data(),
        b.tp2pp.data(), b.pp2tp.data(), b.pq2i.data(), b.rhoatom.data(), b.qmtatom.data(), b.xyz.data(),
        b.grad.data(), &b.north, b.shpairflag.data(), b.S.data(), b.X.data(), b.T.data(), b.Vne.data(),
        b.dipint.data(), &npmax, b.sxyzpt.data(), b.wghtpt.data(), b.nsmplpt.data(), b.naccmpt.data(), &ngrid,
        b.sxyz.data(), b.wght.data(), b.srho.data(), b.gamma.data(), b.rho.data(), b.qmt.data(), b.vdx.data(),
        &b.enuc, b.edmnuc, b.eele, b.exc, b.etot, b.edmele);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(bound.xyz, typed.xyz);
    EXPECT_EQ(bound.grad, typed.grad);
    EXPECT_EQ(bound.rho, typed.rho);
    EXPECT_EQ(bound.etot[0], typed.etot[0]);
  }
  omp_set_num_threads(threads);
}

}  // namespace
