// What the program's own runs do beyond a host's entries, and where each
// stops: the program's free atoms lay their state on the axes of its p shape
// (the host entry `atoms` keeps the state its SCF left), a one-atom molecule
// of the program gives its free atom's energy, and the program's
// integral-direct start screens its build (a host optimiser's start computes
// every quartet).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/reference_geometries.hpp"
#include "foundation/units.hpp"
#include "scf/atoms.hpp"
#include "scf/host_optimizers.hpp"
#include "scf/job_drivers.h"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace host_entries_test {

using scf_test::kHartreeEv;
using scf_test::kMaxBfAtom;
using scf_test::Molecule;

std::string scratch_file(const std::string& tag) {
  const std::string name = testing_support::scratch_path("host_entries_" + tag);
  std::remove(name.c_str());
  return name;
}

// The built-in atom settings of the program.
const scf::ScfSettings kHfAtom{32, 0.5, 1.0e-9}, kKsAtom{24, 0.5, 1.0e-9};
// The built-in molecule settings.
const scf::ScfSettings kHfMole{16, 0.5, 1.0e-9}, kKsMole{32, 0.4, 1.0e-9};

// One element's free-atom energy (hartree) from scf::atoms, on the mirrors
// as the program runs it or not.
double free_atom(int32_t z, const std::string& method, const std::string& bas, bool on_mirrors) {
  const std::string theory = foundation::padded(method, 10), basname = foundation::padded(bas, 20);
  const std::string result = scratch_file("atoms.txt");
  const int32_t Z[1] = {z}, kind[1] = {1};
  std::vector<double> rhoatom(kMaxBfAtom * kMaxBfAtom * 2, 0.0), qmtatom = rhoatom, eelept(1, 0.0);
  scf::AtomsInput in{foundation::CField(theory.data(), 10),
                     foundation::CField(basname.data(), 20),
                     result,
                     1,
                     foundation::CIVec(Z, 1),
                     foundation::CIVec(kind, 1),
                     kHfAtom,
                     kKsAtom,
                     1.0e-6,
                     foundation::kBohr,
                     kHartreeEv,
                     100.0};
  in.on_mirrors = on_mirrors;
  return scf::atoms(in, scf::Arr4(rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, 1),
                    scf::Arr4(qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, 1), foundation::Vec(eelept.data(), 1)) /
         kHartreeEv;
}

// The host entry `atoms` for one element, hartree.
double host_atoms(int32_t z, const std::string& method, const std::string& bas) {
  const std::string theory = foundation::padded(method, 10), basname = foundation::padded(bas, 20);
  const std::string result = foundation::padded(scratch_file("host_atoms.txt"), 120);
  const int32_t m = kMaxBfAtom, natom = 1, nkind = 1, Z[1] = {z}, kind[1] = {1};
  const int32_t maxiter_hf = kHfAtom.maxiter, maxiter_ks = kKsAtom.maxiter;
  const double dependcut = 1.0e-6, bohr = foundation::kBohr, hartree = kHartreeEv;
  std::vector<double> rhoatom(kMaxBfAtom * kMaxBfAtom * 2, 0.0), qmtatom = rhoatom, eelept(1, 0.0);
  double eatoms = 0.0;
  ::atoms(theory.data(), basname.data(), result.data(), &m, &natom, Z, &nkind, kind, &maxiter_hf, &kHfAtom.ratio,
          &kHfAtom.thresh, &maxiter_ks, &kKsAtom.ratio, &kKsAtom.thresh, &dependcut, &bohr, &hartree, rhoatom.data(),
          qmtatom.data(), eelept.data(), &eatoms);
  return eatoms / kHartreeEv;
}

// B, C, O and F in B3LYP/6-31GxC hold their Hartree-Fock p shapes off the
// axes, where the grid's anisotropy moves their energies by a few microhartree.
// The host entry keeps each state where its SCF left it, on the whole grid;
// the program's free atoms lay it on the axes and run on one octant.
TEST(HostEntries, HostFreeAtomsKeepTheirStateWhereTheirScfLeftIt) {
  const struct {
    int32_t z;
    double host, program;  // hartree
  } rows[] = {{5, -24.636655988, -24.636656260},
              {6, -37.824904934, -37.824905603},
              {8, -75.031179884, -75.031180981},
              {9, -99.681595127, -99.681597788}};
  for (const auto& r : rows) {
    EXPECT_NEAR(host_atoms(r.z, "B3LYP", "6-31GxC"), r.host, 1.0e-9) << r.z;
    EXPECT_NEAR(free_atom(r.z, "B3LYP", "6-31GxC", true), r.program, 1.0e-9) << r.z;
  }
}

// A one-atom molecule of the program, off the origin, gives its free atom's
// energy (Edif 0): B, C, O and F in B3LYP/6-31GxC lay their Hartree-Fock
// state on the axes as the free atoms do (they lay 1.4-3.9 microhartree
// apart before), SVWN's free atoms lose the mirrors' symmetry in their runs
// and run again on the whole grid from that same state (up to 2.6
// microhartree apart when that run started from the state as it came), and
// Hartree-Fock has no grid to tell orientations apart.
TEST(HostEntries, OneAtomMoleculeOfTheProgramHasItsFreeAtomsEnergy) {
  const struct {
    int32_t z, mult;
    const char *method, *basis;
  } rows[] = {{5, 2, "B3LYP", "6-31GxC"}, {6, 3, "B3LYP", "6-31GxC"}, {8, 3, "B3LYP", "6-31GxC"},
              {9, 2, "B3LYP", "6-31GxC"}, {8, 3, "SVWN", "6-31GxC"},  {9, 2, "SVWN", "6-31GxC"},
              {8, 3, "HF", "6-31Gx"}};
  for (const auto& r : rows) {
    Molecule m({r.z}, {0.3, -0.2, 0.7}, r.basis, r.method, r.mult);
    const std::string log = scratch_file("one_atom.log"), result = scratch_file("one_atom.txt");
    const std::string job = foundation::padded("energy", 20);
    scf::OptimizeSetup in = m.setup(log, result, 100.0, kHfMole, kKsMole, job, 0, "");
    in.screened_start = in.atom_on_axes = true;
    scf::optimize_mole(in, m.state());
    const double molecule = (m.etot[0] + m.enuc) / kHartreeEv;
    EXPECT_NEAR(molecule, free_atom(r.z, r.method, r.basis, true), 1.0e-8) << r.z << " " << r.method;
  }
}

// A host optimiser evaluating water's start alone (no Hartree-Fock cycle)
// with integral-direct builds and a coarse screen: its start potential is the
// complete one, so the energy is that of the stored integrals whatever the
// screen.  The program's screened start leaves quartets out and lands
// elsewhere, which shows that the fixture sees the screen.
TEST(HostEntries, HostOptimiserStartsFromTheCompletePotential) {
  constexpr double kCoarseCut = 1.0e-2;  // eV
  const auto start_energy = [&](double ramlimit, bool screened_start) {
    Molecule m({8, 1, 1}, std::vector<double>(9, 0.0), "6-31G", "HF");
    const double params[2] = {0.96, 104.5};
    foundation::put_molecule(foundation::Molecule::h2o, foundation::CIVec(m.Z.data(), 3), params,
                             foundation::Mat(m.xyz.data(), 3, 3));
    const std::string log = scratch_file("start.log"), result = scratch_file("start.txt");
    const std::string job = foundation::padded("", 20), name = foundation::padded("H2O", 20);
    scf::OptimizeSetup in = m.setup(log, result, ramlimit, {0, 0.5, 1.0e-9}, {0, 0.5, 1.0e-9}, job, 0, "");
    in.drctcut = kCoarseCut;
    in.screened_start = screened_start;
    ::testing::internal::CaptureStdout();
    scf::optimize(in, foundation::CField(name.data(), 20), false, m.state());
    ::testing::internal::GetCapturedStdout();
    return (m.etot[0] + m.enuc) / kHartreeEv;
  };
  const double stored = start_energy(100.0, false), direct = start_energy(1.0e-9, false);
  EXPECT_NEAR(direct, stored, 1.0e-10);
  EXPECT_GT(std::fabs(start_energy(1.0e-9, true) - stored), 1.0e-6);
}

}  // namespace host_entries_test
