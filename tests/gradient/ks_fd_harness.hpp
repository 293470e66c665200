// The Kohn-Sham gradient checks' harness: single points of optimize_mole
// with a tight Kohn-Sham SCF, the distorted molecules whose gradient has no
// component that vanishes by symmetry, central differences of Emol against
// the gradient job, and the per-atom C entries on a job's converged state.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "gradient/gradient.h"
#include "grid/xc_integration.hpp"
#include "integrals/pair_lists.hpp"
#include "scf/restart_file.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace ks_test {

using scf_test::Molecule;

inline constexpr double kStoredRam = 10.0;
inline constexpr double kDirectRam = 1.0e-9;
inline const scf::ScfSettings kStart{60, 0.7, 1.0e-6};    // the Hartree-Fock start only
inline const scf::ScfSettings kTight{300, 0.7, 1.0e-11};  // eV: noise far below the difference step

inline std::string scratch(const std::string& tag) {
  const std::string name = testing_support::scratch_path("ksgrad_" + tag);
  std::remove(name.c_str());
  return name;
}

// Emol [eV] of a single point; the gradient job also fills m.grad.  With a
// start file the Kohn-Sham SCF starts from the density stored there.
inline double emol(Molecule& m, const std::string& job = "energy", double ram = kStoredRam,
                   const std::string& startfile = "") {
  ::testing::internal::CaptureStdout();
  const double e = m.run(scratch("log"), scratch("txt"), ram, kStart, kTight, job, startfile.empty() ? 0 : 1,
                         startfile);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("not converged"), std::string::npos) << out;
  return e * scf_test::kHartreeEv;
}

// Water and CH3 distorted so that no gradient component vanishes by symmetry.
inline Molecule distorted_water(const std::string& functional) {
  return Molecule({8, 1, 1}, {0.03, -0.02, 0.11, 0.05, 0.78, -0.44, -0.06, -0.73, -0.50}, "6-31G", functional);
}
inline Molecule methyl(const std::string& functional) {
  return Molecule({6, 1, 1, 1}, {0.01, 0.02, 0.05, 1.07, 0.03, -0.12, -0.55, 0.95, -0.08, -0.50, -0.92, -0.15},
                  "6-31G", functional, 2);
}

inline void expect_translation_sum(const Molecule& m, const std::string& label) {
  for (int c = 0; c < 3; ++c) {
    double sum = 0.0;
    for (int a = 0; a < m.natom; ++a) sum += m.grad[3 * a + c];
    EXPECT_NEAR(sum, 0.0, 1.0e-5) << label << " component " << c + 1;
  }
}

// The gradient job of `base`, its translational sum, and central differences
// of Emol (step 1e-4 angstrom) for the listed components (c, atom), 1-based;
// the displaced points start from the converged density of `base`.
inline void expect_finite_differences(const Molecule& base, const std::vector<std::pair<int, int>>& components,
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

// The converged state a job left in m, bound for the per-atom C entries: the
// kept shell pairs of its shpairflag and the basis functions rebuilt on its
// grid.
struct ConvergedState {
  const Molecule& m;
  std::vector<int32_t> shpairlist, shpairmap;
  int32_t kept = 0;
  std::vector<double> baslist;

  explicit ConvergedState(const Molecule& mol) : m(mol) {
    const int32_t n = m.nbas, nshell = m.nshell;
    const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
    shpairlist.resize(nshpair);
    shpairmap.resize(nshpair);
    integrals::remove_sh_pair(nshell, foundation::CIMat(m.tu.data(), 2, nshpair),
                              foundation::CIMat(m.shpairflag.data(), nshell, nshell), kept,
                              foundation::IVec(shpairlist.data(), nshpair), foundation::IVec(shpairmap.data(), nshpair));
    baslist.resize(4 * m.ngrid * n);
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
  }

  // g (3) of atom a from an entry with grademol_ks_sub's argument list
  // (grademol_ks_sub or gradeele_ks).
  template <class Entry>
  void atom(Entry entry, int32_t a, double* g) const {
    const int32_t npmax = static_cast<int32_t>(grid::kMaxAtomicPoints), ngrid = static_cast<int32_t>(m.ngrid);
    const double ovlpcut = 1.0e-20;
    entry(&a, &m.natom, m.Z.data(), m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
          m.shpairflag.data(), m.a2sh.data(), &kept, shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
          m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
          m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &ovlpcut, m.rho.data(),
          m.qmt.data(), &m.nkind, m.kind.data(), &npmax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(),
          m.naccmpt.data(), &ngrid, m.sxyz.data(), m.wght.data(), baslist.data(), m.srho.data(), m.theory.data(), g);
  }
};

}  // namespace ks_test
