// Set-up shared by the gradient tests: views of a set-up molecule (shells,
// atomic grids, kept shell pairs, basis functions and densities on points),
// quiet SCF runs on fresh scratch files, a scoped thread count, distorted
// molecules and central differences of Emol; and the exchange-correlation
// system of the exchange-correlation term tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gradient/xc_gradient.hpp"
#include "integrals/pair_lists.hpp"
#include "support/scratch_path.hpp"
#include "support/thread_count.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace xc_test {

using Coords = std::vector<double>;  // (3,natom) or (3,npoint), angstrom

// m's shells with their atoms at `centres`.
inline grid::ShellsOnAtoms shells_on_atoms(const scf_test::Molecule& m, const Coords& centres) {
  const int32_t ns = m.nshell;
  return {foundation::CMat(centres.data(), 3, m.natom),
          m.nbas,
          ns,
          foundation::CIVec(m.shells.shltyp.data(), ns),
          foundation::CIVec(m.sh2a.data(), ns),
          foundation::CIMat(m.tp2pp.data(), 7, ns),
          grid::CIArr3(m.shells.lmsh.data(), 2, 7, ns),
          foundation::CIVec(m.shells.kcntr.data(), ns),
          foundation::CMat(m.shells.expnt.data(), 6, ns),
          foundation::CArr3(m.shells.ccoef.data(), 6, 7, ns)};
}

// m's atomic grids with their atoms at `nuclei`.
inline grid::AtomicGrids atomic_grids(const scf_test::Molecule& m, const Coords& nuclei) {
  return {m.natom,
          foundation::CMat(nuclei.data(), 3, m.natom),
          foundation::CIVec(m.kind.data(), m.natom),
          foundation::CArr3(m.sxyzpt.data(), 3, grid::kMaxAtomicPoints, m.nkind),
          foundation::CMat(m.wghtpt.data(), grid::kMaxAtomicPoints, m.nkind),
          foundation::CIVec(m.nsmplpt.data(), m.natom),
          foundation::CIVec(m.naccmpt.data(), m.natom)};
}

// The molecular grid of m with every atom's points around `nuclei`.
inline void molecular_grid(const scf_test::Molecule& m, const Coords& nuclei, Coords& points,
                           std::vector<double>& weights) {
  points.assign(3 * m.ngrid, 0.0);
  weights.assign(m.ngrid, 0.0);
  grid::grid_mole(atomic_grids(m, nuclei), foundation::Mat(points.data(), 3, m.ngrid),
                  foundation::Vec(weights.data(), m.ngrid));
}

// (4,npoint,nbas): the basis functions of m at `centres` and their gradients
// on the points.
inline std::vector<double> basis_on_points(const scf_test::Molecule& m, const Coords& centres, const Coords& points) {
  const int64_t np = static_cast<int64_t>(points.size() / 3), n = m.nbas;
  std::vector<double> bas(4 * np * n, 0.0);
  grid::list_basis(shells_on_atoms(m, centres), np, foundation::CMat(points.data(), 3, np),
                   foundation::Arr3(bas.data(), 4, np, n));
  return bas;
}

// (8,npoint): the spin densities of `rho` (nbas,nbas,2) on the points of
// `basis` (from basis_on_points).
inline std::vector<double> density_on_points(const scf_test::Molecule& m, const std::vector<double>& rho,
                                             const std::vector<double>& basis) {
  const int64_t n = m.nbas, np = static_cast<int64_t>(basis.size()) / (4 * n);
  std::vector<double> dens(8 * np, 0.0);
  grid::list_density(n, foundation::CArr3(rho.data(), n, n, 2), np, foundation::CArr3(basis.data(), 4, np, n),
                     foundation::Mat(dens.data(), 8, np));
  return dens;
}

// The shell pairs m's converged state keeps (its shpairflag), as the
// gradient entries take them.
struct KeptShellPairs {
  int32_t kept = 0;
  std::vector<int32_t> shpairlist, shpairmap;

  explicit KeptShellPairs(const scf_test::Molecule& m) {
    const int32_t nshell = m.nshell;
    const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
    shpairlist.resize(nshpair);
    shpairmap.resize(nshpair);
    integrals::remove_sh_pair(nshell, foundation::CIMat(m.tu.data(), 2, nshpair),
                              foundation::CIMat(m.shpairflag.data(), nshell, nshell), kept,
                              foundation::IVec(shpairlist.data(), nshpair),
                              foundation::IVec(shpairmap.data(), nshpair));
  }
};

// A scratch file name of this process, the file removed.
inline std::string fresh_scratch(const std::string& name) {
  const std::string path = testing_support::scratch_path(name);
  std::remove(path.c_str());
  return path;
}

// The result of scf() (an SCF run of optimize_mole) with standard output
// captured; the output must not report an unconverged SCF.
template <class Scf>
double quiet_scf(Scf scf) {
  ::testing::internal::CaptureStdout();
  const double e = scf();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("not converged"), std::string::npos) << out;
  return e;
}

using testing_support::ThreadCount;

// Water and the CH3 doublet distorted so that no gradient component
// vanishes by symmetry.
inline scf_test::Molecule distorted_water(const std::string& basis, const std::string& method) {
  return scf_test::Molecule({8, 1, 1}, {0.03, -0.02, 0.11, 0.05, 0.78, -0.44, -0.06, -0.73, -0.50}, basis, method);
}
inline scf_test::Molecule distorted_methyl(const std::string& basis, const std::string& method) {
  return scf_test::Molecule({6, 1, 1, 1},
                            {0.01, 0.02, 0.05, 1.07, 0.03, -0.12, -0.55, 0.95, -0.08, -0.50, -0.92, -0.15}, basis,
                            method, 2);
}

// The components (c, atom) of a gradient, both 1-based.
using Components = std::vector<std::pair<int, int>>;

// Every component of every atom.
inline Components all_components(int natom) {
  Components v;
  for (int a = 1; a <= natom; ++a)
    for (int c = 1; c <= 3; ++c) v.push_back({c, a});
  return v;
}

// grad (3,natom) against central differences, step 1e-4 angstrom, of
// emol(molecule) for the listed components of base.
template <class Emol>
void expect_emol_differences(const scf_test::Molecule& base, const std::vector<double>& grad,
                             const Components& components, double tolerance, const std::string& label, Emol emol) {
  constexpr double h = 1.0e-4;
  for (auto [c, a] : components) {
    scf_test::Molecule plus = base, minus = base;
    plus.xyz[3 * (a - 1) + c - 1] += h;
    minus.xyz[3 * (a - 1) + c - 1] -= h;
    const double ep = emol(plus);
    const double em = emol(minus);
    EXPECT_NEAR(grad[3 * (a - 1) + c - 1], (ep - em) / (2.0 * h), tolerance)
        << label << " component " << c << " of atom " << a;
  }
}

// A molecule with a fixed density (from a short Hartree-Fock SCF), its
// molecular grid, and the exchange-correlation energy as a function of where
// the basis functions, the nuclei of the cell partition and the points are:
// the quantities the exchange-correlation gradient terms differentiate.
struct XcSystem {
  scf_test::Molecule m;  // set-up, reference geometry m.xyz and density m.rho
  std::vector<int32_t> flags;  // every shell pair kept
  Coords sxyz;                 // molecular grid at the reference geometry
  std::vector<double> wght, baslist, srho;

  explicit XcSystem(scf_test::Molecule mol);

  grid::ShellsOnAtoms shells(const Coords& centres) const;
  grid::AtomicGrids grids(const Coords& nuclei) const;
  gradient::XcGridDensity density() const;

  // The molecular grid with every atom's points around `nuclei`.
  void molecular_grid(const Coords& nuclei, Coords& points, std::vector<double>& weights) const;
  // E_xc (eV) of the fixed density with basis functions at `centres`, on the
  // given points and weights.
  double exc(std::string_view dfname, const Coords& centres, const Coords& points,
             const std::vector<double>& weights) const;
  // sum_p F_p wghtpt_p fuzzy(nuclei, atom of p, r_p) at the reference points
  // and energy densities, the cell partition built around `nuclei`.
  double weighted_exc(std::string_view dfname, const Coords& nuclei) const;

  // The three gradient terms of atom A at the reference geometry.
  gradient::Triple potential(int32_t A, std::string_view dfname) const;
  gradient::Triple weight(int32_t A, std::string_view dfname) const;
  gradient::Triple motion(int32_t A, std::string_view dfname) const;
};

// Closed-shell water and the CH3 doublet in "6-31G", both distorted so that no
// gradient component vanishes by symmetry.
XcSystem water();
XcSystem methyl();
// "water" or "methyl", built once per test program.
const XcSystem& shared(std::string_view molecule);

// Exact-exchange fraction of a functional name.
double xfrac(std::string_view dfname);
// The name as a 10-character field.
std::string field(std::string_view dfname);

// Coordinates with atom A's component c (1..3) moved by d.
Coords moved(const Coords& xyz, int32_t A, int c, double d);

// The whole-molecule Kohn-Sham route (grademol_ks_all) takes the grid-motion
// term as the derivative that the per-atom route (grademol_ks_sub) takes by
// central differences of step 1e-5 angstrom: the two gradients agree to the
// differences' truncation and rounding, 1e-7 at first-row atoms and 4e-7 at
// sulfur with its tight primitives in 6-31G, inside this bound (eV/angstrom,
// 2e-8 hartree/bohr).
constexpr double kMotionRouteTolerance = 1e-6;

// The step and tolerance of the exchange-correlation terms' differences.
constexpr double kStep = 1e-5;       // angstrom
constexpr double kTolerance = 1e-5;  // eV/angstrom

// A molecule of shared() with a functional; named "<molecule>_<functional>".
struct Case {
  const char* molecule;
  const char* functional;
};
std::string case_name(const ::testing::TestParamInfo<Case>& info);

// term(A) of every atom A of s against central differences (step kStep) of
// energy(coordinates with A's component moved), within kTolerance.
template <class Term, class Energy>
void expect_term_differences(const XcSystem& s, const char* df, Term term, Energy energy) {
  for (int32_t A = 1; A <= s.m.natom; ++A) {
    const gradient::Triple g = term(A);
    for (int c = 1; c <= 3; ++c) {
      const double ep = energy(moved(s.m.xyz, A, c, kStep));
      const double em = energy(moved(s.m.xyz, A, c, -kStep));
      EXPECT_NEAR(g[c - 1], (ep - em) / (2 * kStep), kTolerance) << df << " atom " << A << " direction " << c;
    }
  }
}

}  // namespace xc_test
