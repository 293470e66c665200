// The Kohn-Sham gradient that optimize_mole computes for a "gradient" job:
// central differences of the SCF energy for hybrid, local and gradient-
// corrected functionals (closed and open shell), the translational sum rule,
// stored against integral-direct SCF, and the per-atom C entry on the
// converged state against the job's gradient.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gradient/gradient.h"
#include "grid/xc_integration.hpp"
#include "integrals/pair_lists.hpp"
#include "scf/restart_file.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using scf_test::Molecule;

constexpr double kStoredRam = 10.0;
constexpr double kDirectRam = 1.0e-9;
const scf::ScfSettings kStart{60, 0.7, 1.0e-6};    // the Hartree-Fock start only
const scf::ScfSettings kTight{300, 0.7, 1.0e-11};  // eV: noise far below the difference step

std::string scratch(const std::string& tag) {
  const std::string name = testing_support::scratch_path("ksgrad_" + tag);
  std::remove(name.c_str());
  return name;
}

// Emol [eV] of a single point; the gradient job also fills m.grad.  With a
// start file the Kohn-Sham SCF starts from the density stored there.
double emol(Molecule& m, const std::string& job = "energy", double ram = kStoredRam,
            const std::string& startfile = "") {
  ::testing::internal::CaptureStdout();
  const double e = m.run(scratch("log"), scratch("txt"), ram, kStart, kTight, job, startfile.empty() ? 0 : 1,
                         startfile);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("not converged"), std::string::npos) << out;
  return e * scf_test::kHartreeEv;
}

// Water and CH3 distorted so that no gradient component vanishes by symmetry.
Molecule distorted_water(const std::string& functional) {
  return Molecule({8, 1, 1}, {0.03, -0.02, 0.11, 0.05, 0.78, -0.44, -0.06, -0.73, -0.50}, "6-31G", functional);
}
Molecule methyl(const std::string& functional) {
  return Molecule({6, 1, 1, 1}, {0.01, 0.02, 0.05, 1.07, 0.03, -0.12, -0.55, 0.95, -0.08, -0.50, -0.92, -0.15},
                  "6-31G", functional, 2);
}

void expect_translation_sum(const Molecule& m, const std::string& label) {
  for (int c = 0; c < 3; ++c) {
    double sum = 0.0;
    for (int a = 0; a < m.natom; ++a) sum += m.grad[3 * a + c];
    EXPECT_NEAR(sum, 0.0, 1.0e-5) << label << " component " << c + 1;
  }
}

// The gradient job of `base`, its translational sum, and central differences
// of Emol (step 1e-4 angstrom) for the listed components (c, atom), 1-based;
// the displaced points start from the converged density of `base`.
void expect_finite_differences(const Molecule& base, const std::vector<std::pair<int, int>>& components,
                               const std::string& label) {
  Molecule m = base;
  emol(m, "gradient");
  expect_translation_sum(m, label);
  const int64_t n = m.nbas;
  const std::string start = scratch("start.bin");
  scf::write_restart(start, foundation::CArr3(m.rho.data(), n, n, 2), foundation::CArr3(m.qmt.data(), n, n, 2),
                     foundation::CArr3(m.gamma.data(), n, n, 2), foundation::CArr3(m.vdx.data(), n, n, 2));
  constexpr double h = 1.0e-4;
  for (auto [c, a] : components) {
    Molecule plus = base, minus = base;
    plus.xyz[3 * (a - 1) + c - 1] += h;
    minus.xyz[3 * (a - 1) + c - 1] -= h;
    const double fd = (emol(plus, "energy", kStoredRam, start) - emol(minus, "energy", kStoredRam, start)) / (2.0 * h);
    EXPECT_NEAR(m.grad[3 * (a - 1) + c - 1], fd, 3.0e-5) << label << " component " << c << " of atom " << a;
  }
}

TEST(KohnShamGradient, HybridWaterAllComponents) {
  std::vector<std::pair<int, int>> all;
  for (int a = 1; a <= 3; ++a)
    for (int c = 1; c <= 3; ++c) all.push_back({c, a});
  expect_finite_differences(distorted_water("B3LYP"), all, "B3LYP water");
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
// grid): the job's gradient, and the electronic part plus gradenuc (both up to
// the order of the threads' sums).  The values are those the end-to-end
// "gradient" job must print as forces (tests/e2e/gradient_runs.sh), to 2e-6:
// the SCF stops within its density tolerance at a point that depends on the
// team size, which moves the gradient by a few 1e-7 eV/angstrom.
TEST(KohnShamGradient, CEntryOnTheConvergedStateGivesTheJobGradient) {
  Molecule m = scf_test::water("6-31G", "B3LYP");
  emol(m, "gradient");
  const int32_t n = m.nbas, nshell = m.nshell, ngrid = static_cast<int32_t>(m.ngrid);
  const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
  std::vector<int32_t> shpairlist(nshpair), shpairmap(nshpair);
  int32_t kept = 0;
  integrals::remove_sh_pair(nshell, foundation::CIMat(m.tu.data(), 2, nshpair),
                            foundation::CIMat(m.shpairflag.data(), nshell, nshell), kept,
                            foundation::IVec(shpairlist.data(), nshpair), foundation::IVec(shpairmap.data(), nshpair));
  std::vector<double> baslist(4 * m.ngrid * n);
  const grid::ShellsOnAtoms shells{foundation::CMat(m.xyz.data(), 3, m.natom),
                                   n,
                                   nshell,
                                   foundation::CIVec(m.shells.shltyp.data(), nshell),
                                   foundation::CIVec(m.sh2a.data(), nshell),
                                   foundation::CIMat(m.tp2pp.data(), 7, nshell),
                                   grid::CIArr3(m.shells.lmsh.data(), 2, 7, nshell),
                                   foundation::CIVec(m.shells.kcntr.data(), nshell),
                                   foundation::CMat(m.shells.expnt.data(), 6, nshell),
                                   foundation::CArr3(m.shells.ccoef.data(), 6, 7, nshell)};
  grid::list_basis(shells, m.ngrid, foundation::CMat(m.sxyz.data(), 3, m.ngrid),
                   foundation::Arr3(baslist.data(), 4, m.ngrid, n));
  const int32_t npmax = static_cast<int32_t>(grid::kMaxAtomicPoints);
  const double ovlpcut = 1.0e-20;
  const std::string dfname = foundation::padded("B3LYP", 10);
  const double want[9] = {0.0, 0.0, -0.6497689, 0.0, -1.0948910, 0.3248845, 0.0, 1.0948910, 0.3248845};
  for (int32_t a = 1; a <= m.natom; ++a) {
    double full[3], ele[3], nuc[3];
    for (auto entry : {&::grademol_ks_sub, &::gradeele_ks})
      entry(&a, &m.natom, m.Z.data(), m.xyz.data(), &n, &nshell, m.shells.shltyp.data(), m.sh2a.data(),
            m.shpairflag.data(), m.a2sh.data(), &kept, shpairlist.data(), m.tu.data(), m.tp2pp.data(),
            m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
            m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &ovlpcut,
            m.rho.data(), m.qmt.data(), &m.nkind, m.kind.data(), &npmax, m.sxyzpt.data(), m.wghtpt.data(),
            m.nsmplpt.data(), m.naccmpt.data(), &ngrid, m.sxyz.data(), m.wght.data(), baslist.data(),
            m.srho.data(), dfname.data(), entry == &::grademol_ks_sub ? full : ele);
    ::gradenuc(&a, &m.natom, m.Z.data(), m.xyz.data(), nuc);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(full[c], m.grad[3 * (a - 1) + c], 1.0e-9) << a;
      EXPECT_NEAR(full[c], ele[c] + nuc[c], 1.0e-9) << a;
      EXPECT_NEAR(full[c], want[3 * (a - 1) + c], 2.0e-6) << a;
    }
  }
}

}  // namespace
