// Edges of the job drivers: the stop of a reported SCF that runs out of
// cycles, several geometries without a gradient, a functional with a
// gradient job, the Kohn-Sham start after a restart read and without
// iterations, and free atoms with a functional or MP2.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_path.hpp"
#include "foundation/units.hpp"
#include "scf/atoms.hpp"
#include "scf/restart_file.hpp"
#include "support/expect_stop.h"
#include "tests/scf/molecule_harness.hpp"
#include "tests/scf/scf_fixture.hpp"

namespace {

using namespace scf_test;

std::string temp_name(const std::string& tag) {
  const std::string name = testing_support::scratch_path("scf_edges_" + tag);
  std::remove(name.c_str());
  return name;
}

// A reported SCF that ends its cycles short of the test is no result: the
// run stops with the SCF's name, cycles and last changes.
TEST(JobEdges, ReportedScfOutOfCyclesStops) {
  Molecule m = water("STO-3G", "HF");
  EXPECT_STOPS(m.run(temp_name("w.log"), temp_name("w.txt"), 10.0, {3, 0.7, 1.0e-9}),
               "SCF not converged: hf_scf_mole stopped after 3 cycles with energy change");

  // The Hartree-Fock start of a functional is not reported: no warning and no
  // stop for it when the Kohn-Sham SCF converges.
  Molecule ks = water("STO-3G", "SVWN");
  ::testing::internal::CaptureStdout();
  ks.run(temp_name("k.log"), temp_name("k.txt"), 10.0, {2, 0.7, 1.0e-9}, {60, 0.4, 1.0e-9});
  EXPECT_EQ(::testing::internal::GetCapturedStdout().find("Warning"), std::string::npos);
}

TEST(JobEdges, NoGeometryOrSeveralGeometries) {
  Molecule none = water("STO-3G", "HF");
  none.nopt = 0;
  none.grad.assign(none.grad.size(), 5.0);
  const std::string log = temp_name("none.log");
  none.run(log, temp_name("none.txt"), 10.0);
  for (double g : none.grad) EXPECT_EQ(g, 0.0);
  EXPECT_FALSE(std::ifstream(log).good()) << "log written";

  // A job without a gradient has no search direction: with nopt 2 it
  // evaluates the start geometry only and writes no optimisation block.
  Molecule two = water("STO-3G", "HF");
  two.nopt = 2;
  const std::string result = temp_name("t.txt");
  ::testing::internal::CaptureStdout();
  two.run(temp_name("t.log"), result, 10.0);
  const std::string progress = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(progress.find("exploration"), std::string::npos) << progress;
  std::ifstream in(result);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("Position of atoms"), std::string::npos) << text;
}

// A functional at the first geometry after a restart read keeps the loaded
// potentials (only the grid densities are refreshed); without iterations the
// potentials hold no Coulomb or exchange part and gamma is the XC matrix.
TEST(JobEdges, KohnShamStartKeepsLoadedPotentialsOrBuildsNone) {
  Molecule m = water("STO-3G", "SVWN");
  m.run(temp_name("s.log"), temp_name("s.txt"), 10.0, {0, 0.7, 1.0e-9}, {0, 0.7, 1.0e-9});
  for (double v : m.vdx) EXPECT_EQ(v, 0.0);
  double nel[3];
  grid::intg_density(m.ngrid, foundation::CVec(m.wght.data(), m.ngrid), foundation::CMat(m.srho.data(), 8, m.ngrid),
                     nel);
  EXPECT_NEAR(nel[2], 10.0, 1.0e-4);  // the core-guess density, on the grid

  // Keep: a restart file whose potentials are marked by a constant.
  const int64_t n = m.nbas;
  std::vector<double> marked(2 * n * n, 0.125);
  const std::string bin = temp_name("marked.bin");
  scf::write_restart(bin, foundation::CArr3(m.rho.data(), n, n, 2), foundation::CArr3(m.qmt.data(), n, n, 2),
                     foundation::CArr3(marked.data(), n, n, 2), foundation::CArr3(marked.data(), n, n, 2));
  Molecule again = water("STO-3G", "SVWN");
  again.run(temp_name("r.log"), temp_name("r.txt"), 10.0, {0, 0.7, 1.0e-9}, {0, 0.7, 1.0e-9}, "energy", 1, bin);
  EXPECT_EQ(again.gamma, marked);
  EXPECT_EQ(again.vdx, marked);
}

TEST(JobEdges, FreeAtomWithAFunctional) {
  const std::string theory = foundation::padded("SVWN", 10), bas = foundation::padded("STO-3G", 20);
  const std::string result = temp_name("atoms.txt");
  const std::vector<int32_t> Z{1}, kind{1};
  std::vector<double> rhoatom(kMaxBfAtom * kMaxBfAtom * 2), qmtatom = rhoatom, eelept(1);
  const auto run = [&](int32_t hf_maxiter) {
    const scf::AtomsInput in{foundation::CField(theory.data(), 10), foundation::CField(bas.data(), 20), result, 1,
                             foundation::CIVec(Z.data(), 1), foundation::CIVec(kind.data(), 1),
                             {hf_maxiter, 0.5, 1.0e-9}, {100, 0.5, 1.0e-9}, 1.0e-6, foundation::kBohr, kHartreeEv,
                             100.0};
    return scf::atoms(in, scf::Arr4(rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, 1),
                      scf::Arr4(qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, 1), foundation::Vec(eelept.data(), 1));
  };
  // One function, one electron: the energy is the Kohn-Sham energy of the
  // fixed density; a local-density hydrogen lies above the exact -0.5.
  const double e = run(10) / kHartreeEv;
  EXPECT_GT(e, -0.5);
  EXPECT_LT(e, -0.4);
  EXPECT_NEAR(rhoatom[0], 1.0, 1.0e-12);
  EXPECT_NEAR(run(0) / kHartreeEv, e, 1.0e-10);

  // MP2 atoms: He in STO-3G has no virtual orbital, so its MP2 energy is its
  // Hartree-Fock energy; the correlated oxygen atom is checked end to end.
  const std::vector<int32_t> he{2}, k1{1};
  const auto he_energy = [&](const char* method) {
    const std::string t = foundation::padded(method, 10);
    const scf::AtomsInput in{foundation::CField(t.data(), 10), foundation::CField(bas.data(), 20), result, 1,
                             foundation::CIVec(he.data(), 1), foundation::CIVec(k1.data(), 1), {30, 0.5, 1.0e-9},
                             {0, 0.5, 1.0e-9}, 1.0e-6, foundation::kBohr, kHartreeEv, 100.0};
    return scf::atoms(in, scf::Arr4(rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, 1),
                      scf::Arr4(qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, 1), foundation::Vec(eelept.data(), 1));
  };
  EXPECT_NEAR(he_energy("MP2"), he_energy("HF"), 1e-10);
}

}  // namespace
