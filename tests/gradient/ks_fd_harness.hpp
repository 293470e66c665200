// The Kohn-Sham gradient checks' harness: single points of optimize_mole
// with a tight Kohn-Sham SCF, the distorted molecules whose gradient has no
// component that vanishes by symmetry, central differences of Emol against
// the gradient job, and the per-atom C entries on a job's converged state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradient/gradient.h"
#include "grid/xc_integration.hpp"
#include "scf/restart_file.hpp"
#include "tests/gradient/xc_fixture.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace ks_test {

using scf_test::Molecule;

inline constexpr double kStoredRam = 10.0;
inline constexpr double kDirectRam = 1.0e-9;
inline const scf::ScfSettings kStart{60, 0.7, 1.0e-6};    // the Hartree-Fock start only
inline const scf::ScfSettings kTight{300, 0.7, 1.0e-11};  // eV: noise far below the difference step

inline std::string scratch(const std::string& tag) { return xc_test::fresh_scratch("ksgrad_" + tag); }

// Emol [eV] of a single point; the gradient job also fills m.grad.  With a
// start file the Kohn-Sham SCF starts from the density stored there.
inline double emol(Molecule& m, const std::string& job = "energy", double ram = kStoredRam,
                   const std::string& startfile = "") {
  const double e = xc_test::quiet_scf([&] {
    return m.run(scratch("log"), scratch("txt"), ram, kStart, kTight, job, startfile.empty() ? 0 : 1, startfile);
  });
  return e * scf_test::kHartreeEv;
}

// Water and CH3 distorted so that no gradient component vanishes by symmetry.
inline Molecule distorted_water(const std::string& functional) {
  return xc_test::distorted_water("6-31G", functional);
}
inline Molecule methyl(const std::string& functional) { return xc_test::distorted_methyl("6-31G", functional); }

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
inline void expect_finite_differences(const Molecule& base, const xc_test::Components& components,
                                      const std::string& label) {
  Molecule m = base;
  emol(m, "gradient");
  expect_translation_sum(m, label);
  const int64_t n = m.nbas;
  const std::string start = scratch("start.bin");
  scf::write_restart(start, foundation::CArr3(m.rho.data(), n, n, 2), foundation::CArr3(m.qmt.data(), n, n, 2),
                     foundation::CArr3(m.gamma.data(), n, n, 2), foundation::CArr3(m.vdx.data(), n, n, 2));
  xc_test::expect_emol_differences(base, m.grad, components, 3.0e-5, label,
                                   [&start](Molecule& d) { return emol(d, "energy", kStoredRam, start); });
}

// The converged state a job left in m, bound for the per-atom C entries: the
// kept shell pairs of its shpairflag and the basis functions rebuilt on its
// grid.
struct ConvergedState : xc_test::KeptShellPairs {
  const Molecule& m;
  std::vector<double> baslist;

  explicit ConvergedState(const Molecule& mol)
      : KeptShellPairs(mol), m(mol), baslist(xc_test::basis_on_points(m, m.xyz, m.sxyz)) {}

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
