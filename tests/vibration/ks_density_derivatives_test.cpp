// Kohn-Sham density derivatives by displaced single points and the
// exchange-correlation gradient of one atom.  Oracles: stored against
// integral-direct routes; the program's own molecule SCF; translation
// invariance (the exchange-correlation gradients sum to zero over the atoms
// at every geometry, and moving every atom alike changes none of them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "grid/xc_integration.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"
#include "tests/vibration/coarse_grid.hpp"
#include "vibration/vibration.h"

namespace {

// Drives the Kohn-Sham entry points on water and checks them against each other, against the
// molecule's own SCF and against sum rules that need no reference values. Helpers pack the harness
// molecule and its atomic grid into pointer lists and return the filled buffers. Any change of
// grid must come before those calls, because they read the grid arrays from the molecule. The last
// two tests watch standard output instead of numbers: silence shows that no SCF ran, and the count
// of warning lines shows which SCF reports.
constexpr int32_t kMaxiter = 100, kMaxBf = scf_test::kMaxBfAtom, kNpmax = grid::kMaxAtomicPoints;
// Both values are passed twice in each call, first for the Hartree-Fock start and then for the
// Kohn-Sham SCF.
constexpr double kRatio = 0.7, kThresh = 1.0e-10;  // eV
// kDrctcut is passed to the direct routines alone; the stored ones have no such argument.
constexpr double kOvlpcut = 35.0, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;

// The SCF settings of one call: Hartree-Fock, then Kohn-Sham.
struct Settings {
  // The tests fill this by position, so the order of the members matters: {1, 1, 4} means one
  // Hartree-Fock cycle, one Kohn-Sham cycle and propmask 4, the Raman bit.
  int32_t hf_maxiter = kMaxiter, ks_maxiter = kMaxiter, propmask = 0;
};

struct Row {
  std::vector<double> gd, gw, mu, al, gxc;
  // gxc holds 9 values per atom: three displacements of the chosen atom times three gradient
  // components of each atom, 27 for water. The 7.0 fill lets the zero checks tell a written zero
  // from an untouched element.
  Row(int64_t n, int64_t natom) : gd(6 * n * n, 7.0), gw(gd), mu(9, 7.0), al(27, 7.0), gxc(9 * natom, 7.0) {}
};

// s is taken by value so that the addresses of its members can be passed. iatom counts from 1, and
// gxc covers all atoms even though one atom moves.
Row derivatives(const scf_test::Molecule& m, int32_t iatom, bool direct, Settings s = {}) {
  Row r(m.nbas, m.natom);
  // The entry points want the address of a 32-bit count, so the molecule's grid size is converted
  // into a local first.
  const int32_t ngrid = static_cast<int32_t>(m.ngrid);
  if (direct)
    graddmtr_ks_direct(&iatom, &s.propmask, &s.hf_maxiter, &kRatio, &kThresh, &s.ks_maxiter, &kRatio, &kThresh,
                       &kOvlpcut, &kDrctcut, &kDependcut, &kMaxBf, &m.natom, m.nbfatm.data(), m.Z.data(),
                       m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(),
                       &m.nalpha, &m.nbeta, &m.nbas, m.a2sh.data(), &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
                       m.tu.data(), m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), m.shells.lmsh.data(),
                       m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
                       m.shells.expnt.data(), m.shells.ccoef.data(), &kNpmax, m.sxyzpt.data(), m.wghtpt.data(),
                       m.nsmplpt.data(), m.naccmpt.data(), &ngrid, m.theory.data(), r.gd.data(), r.gw.data(),
                       r.mu.data(), r.al.data(), r.gxc.data());
  else
    graddmtr_ks(&iatom, &s.propmask, &s.hf_maxiter, &kRatio, &kThresh, &s.ks_maxiter, &kRatio, &kThresh, &kOvlpcut,
                &kDependcut, &kMaxBf, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(),
                m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, m.a2sh.data(),
                &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(), m.pp2tp.data(),
                m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
                m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
                &kNpmax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(), &ngrid,
                m.theory.data(), r.gd.data(), r.gw.data(), r.mu.data(), r.al.data(), r.gxc.data());
  return r;
}

struct Point {
  std::vector<double> gamma, rho, qmt, xcgrad;
  double eele[3], exc[3], etot[3], mu[3], polar[9];
  // xcgrad has three values per atom, atom by atom. It and polar start nonzero, so neither can
  // pass a zero check unless the routine wrote it; eele, exc, etot and mu have no starting value
  // and must be set by the routine before they are read.
  Point(int64_t n, int64_t natom) : gamma(2 * n * n), rho(gamma), qmt(gamma), xcgrad(3 * natom, 7.0) {
    std::fill_n(polar, 9, 1.0);
  }
};

// propmask 4 requests the polarizability; the default 0 leaves it out, and polar is then expected
// to be exactly zero.
Point single_point(const scf_test::Molecule& m, bool direct, int32_t propmask = 0) {
  Point p(m.nbas, m.natom);
  const int32_t ngrid = static_cast<int32_t>(m.ngrid);
  if (direct)
    ks_1point_direct(&propmask, &kMaxiter, &kRatio, &kThresh, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDrctcut,
                     &kDependcut, &kMaxBf, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind,
                     m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas,
                     m.a2sh.data(), &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(),
                     m.pp2tp.data(), m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
                     m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(),
                     m.shells.ccoef.data(), &kNpmax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(),
                     m.naccmpt.data(), &ngrid, m.theory.data(), p.gamma.data(), p.rho.data(), p.qmt.data(), p.eele,
                     p.exc, p.etot, p.mu, p.polar, p.xcgrad.data());
  else
    ks_1point(&propmask, &kMaxiter, &kRatio, &kThresh, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut,
              &kMaxBf, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(),
              m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, m.a2sh.data(),
              &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(), m.pp2tp.data(),
              m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
              m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &kNpmax,
              m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(), &ngrid, m.theory.data(),
              p.gamma.data(), p.rho.data(), p.qmt.data(), p.eele, p.exc, p.etot, p.mu, p.polar, p.xcgrad.data());
  return p;
}

// The loop runs over a's length, so b must be at least as long.
double max_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

// The comparison is exact: a leftover 7.0, a NaN or a tiny rounding residue gives false, while an
// empty vector gives true.
bool all_zero(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return x == 0.0; });
}

// Water on the coarse grid: every comparison below holds on any grid.
scf_test::Molecule coarse_water(const std::string& bas, const std::string& functional) {
  // The grid is replaced inside m, so this must finish before m is handed to a routine that reads
  // it.
  scf_test::Molecule m = scf_test::water(bas, functional);
  ks_test::use_coarse_grid(m);
  return m;
}

// The tag prefix differs from that of the Hartree-Fock tests, whose log names are otherwise the
// same, so the two sets of files don't collide.
std::string temp_name(const std::string& tag) {
  const std::string name = testing_support::scratch_path("ksdd_" + tag);
  std::remove(name.c_str());
  return name;
}

}  // namespace

TEST(KsDensityDerivatives, DirectRouteEqualsStoredRoute) {
  const scf_test::Molecule m = coarse_water("6-31G", "SVWN");
  // Atom 2 is a hydrogen, the first of the two after the oxygen.
  const Row stored = derivatives(m, 2, false), direct = derivatives(m, 2, true);
  EXPECT_LT(max_difference(stored.gd, direct.gd), 1e-6);    // 1/angstrom
  EXPECT_LT(max_difference(stored.gw, direct.gw), 1e-5);    // eV/angstrom
  EXPECT_LT(max_difference(stored.mu, direct.mu), 1e-6);    // e
  EXPECT_LT(max_difference(stored.gxc, direct.gxc), 1e-4);  // eV/angstrom^2, of elements ~10
  EXPECT_TRUE(all_zero(direct.al));
  EXPECT_GT(*std::max_element(direct.gd.begin(), direct.gd.end()), 0.1);  // a real response
  // Guards the gxc comparison the same way: two all-zero results would agree without proving
  // anything.
  EXPECT_GT(*std::max_element(direct.gxc.begin(), direct.gxc.end()), 0.1);
}

TEST(KsDensityDerivatives, SinglePointsMatchTheMoleculeScf) {
  scf_test::Molecule m = coarse_water("STO-3G", "BLYP");
  // The Raman bit is set for the stored run alone. The energy, density and gradient checks below
  // are the same for both, so they also show that asking for the polarizability leaves those
  // results unchanged.
  const Point stored = single_point(m, false, 4), direct = single_point(m, true);
  const double emol = m.run(temp_name("water.log"), temp_name("water.txt"), 10.0, {100, kRatio, kThresh},
                            {100, kRatio, kThresh});
  for (const Point* p : {&stored, &direct}) {
    // The nuclear repulsion is taken out of the molecule's energy because etot[0] is electronic;
    // both sides are compared in hartree.
    EXPECT_NEAR(p->etot[0] / scf_test::kHartreeEv, emol - m.enuc / scf_test::kHartreeEv, 1e-8);
    EXPECT_NEAR(p->exc[0], m.exc[0], 1e-6);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p->mu[c], m.edmele[c], 1e-6);
    EXPECT_LT(max_difference(p->rho, m.rho), 1e-6);
    // The exchange-correlation gradients sum to zero over the atoms.
    for (int l = 0; l < 3; ++l) EXPECT_NEAR(p->xcgrad[l] + p->xcgrad[3 + l] + p->xcgrad[6 + l], 0.0, 1e-4);
    // Three zeros per component would satisfy the sum above, so one element must be clearly
    // nonzero. Index 2 is the z component of atom 1.
    EXPECT_GT(std::fabs(p->xcgrad[2]), 0.1);  // the oxygen's z component is a real force
  }
  EXPECT_LT(max_difference(stored.xcgrad, direct.xcgrad), 1e-5);
  // The C entry point on the molecule SCF's own grid and density.
  const int64_t n = m.nbas;
  // Dimensions (4, ngrid, n), so STO-3G water with its 7 functions needs 28 doubles per grid
  // point.
  std::vector<double> baslist(4 * m.ngrid * n);
  // These are views on m's arrays and copy nothing, so m must stay alive and keep its vector sizes
  // while shells is in use.
  const grid::ShellsOnAtoms shells{foundation::CMat(m.xyz.data(), 3, m.natom), m.nbas, m.nshell,
                                   foundation::CIVec(m.shells.shltyp.data(), m.nshell),
                                   foundation::CIVec(m.sh2a.data(), m.nshell),
                                   foundation::CIMat(m.tp2pp.data(), 7, m.nshell),
                                   grid::CIArr3(m.shells.lmsh.data(), 2, 7, m.nshell),
                                   foundation::CIVec(m.shells.kcntr.data(), m.nshell),
                                   foundation::CMat(m.shells.expnt.data(), 6, m.nshell),
                                   foundation::CArr3(m.shells.ccoef.data(), 6, 7, m.nshell)};
  // Filled once, before the loop: the basis values depend on the grid and the geometry, not on the
  // atom asked for, so all three calls share them.
  grid::list_basis(shells, m.ngrid, foundation::CMat(m.sxyz.data(), 3, m.ngrid),
                   foundation::Arr3(baslist.data(), 4, m.ngrid, n));
  const int32_t ngrid = static_cast<int32_t>(m.ngrid);
  for (int32_t a = 1; a <= m.natom; ++a) {
    double g[3] = {7.0, 7.0, 7.0};  // overwritten, not added to
    gradeele_xc(&a, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
                m.shpairflag.data(), m.a2sh.data(), m.tp2pp.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
                m.shells.expnt.data(), m.shells.ccoef.data(), m.rho.data(), &m.nkind, m.kind.data(), &kNpmax,
                m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(), &ngrid, m.sxyz.data(),
                m.wght.data(), baslist.data(), m.srho.data(), m.theory.data(), g);
    // Atom a counts from 1 while the array starts at 0: y of atom 2 is element 3 * 1 + 1 = 4.
    for (int l = 0; l < 3; ++l) EXPECT_NEAR(g[l], stored.xcgrad[3 * (a - 1) + l], 1e-5) << "atom " << a;
  }
  // The Raman bit adds a symmetric polarizability (STO-3G water has no
  // virtual orbital out of its plane x = 0, so only yy and zz are large).
  for (auto [a, b] : {std::pair{1, 3}, {2, 6}, {5, 7}}) EXPECT_EQ(stored.polar[a], stored.polar[b]);
  // In a 3 by 3 array the diagonal sits at 0, 4 and 8, so these are yy and zz.
  for (int d : {4, 8}) EXPECT_GT(stored.polar[d], 0.1);  // angstrom^3
  // xx may be nearly nothing in this basis, so the check asks for no more than a value that isn't
  // negative.
  EXPECT_GE(stored.polar[0], 0.0);
  for (double v : direct.polar) EXPECT_EQ(v, 0.0);
}

TEST(KsDensityDerivatives, ExchangeCorrelationRowsAreTranslationInvariant) {
  const scf_test::Molecule m = coarse_water("STO-3G", "BLYP");
  std::vector<Row> rows;
  // Keeps one Row per moved atom, since the first sum below runs across the rows and the second
  // within a single row.
  for (int32_t a = 1; a <= m.natom; ++a) rows.push_back(derivatives(m, a, false));
  const int64_t cols = 3 * m.natom;
  for (int k = 0; k < 3; ++k)
    for (int64_t c = 0; c < cols; ++c) {
      // Every atom moved alike: nothing changes.
      double moved = 0.0;
      // k is the direction of the displacement and c the gradient component, numbered 3 * atom +
      // axis. Adding the same element over the rows gives the effect of moving all atoms together
      // along k.
      for (const Row& r : rows) moved += r.gxc[k + 3 * c];
      EXPECT_NEAR(moved, 0.0, 2e-3) << "k " << k + 1 << " column " << c + 1;  // eV/angstrom^2
    }
  for (const Row& r : rows)
    for (int k = 0; k < 3; ++k)
      for (int l = 0; l < 3; ++l) {
        // The gradients of all atoms sum to zero at every geometry.
        double sum = 0.0;
        // Here the moved atom stays fixed and the sum runs over the atoms whose gradient is taken:
        // for k 0 and l 1 it adds elements 3, 12 and 21.
        for (int32_t j = 0; j < m.natom; ++j) sum += r.gxc[k + 3 * (3 * j + l)];
        EXPECT_NEAR(sum, 0.0, 2e-3) << "k " << k + 1 << " l " << l + 1;
      }
}

TEST(KsDensityDerivatives, GhostAtomGivesZerosWithoutAnyScf) {
  scf_test::Molecule m = scf_test::water("STO-3G", "SVWN");
  // Z counts from 0, so this is the atom that the call below names as 3. Charge 0 makes it a
  // ghost.
  m.Z[2] = 0;
  testing::internal::CaptureStdout();
  // The Raman bit is set as well, so the zeros expected in al come from the ghost atom and not
  // from leaving the polarizability out.
  const Row r = derivatives(m, 3, false, {1, 1, 4});  // a run would warn at its one-cycle limit
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  for (const std::vector<double>* v : {&r.gd, &r.gw, &r.mu, &r.al, &r.gxc}) EXPECT_TRUE(all_zero(*v));
}

TEST(KsDensityDerivatives, WarningWatchesTheKohnShamScfOnly) {
  // Both SCFs of every run stop at two cycles: one line per run, for the
  // Kohn-Sham SCF; the Hartree-Fock start stays silent.
  const scf_test::Molecule m = scf_test::water("STO-3G", "SVWN");
  testing::internal::CaptureStdout();
  // The return value is dropped: after two cycles the numbers mean nothing, and the printed text
  // is what is tested.
  derivatives(m, 1, true, {2, 2, 0});
  // Capturing ends before the first check, so gtest's own failure messages can't land in the text
  // being examined.
  const std::string out = testing::internal::GetCapturedStdout();
  for (const char* run : {"+x", "-x", "+y", "-y", "+z", "-z"})
    EXPECT_NE(out.find(std::string("Warning: graddmtr_ks_direct: SCF of atom 1 displaced along ") + run +
                       " not converged in 2 cycles"),
              std::string::npos)
        << out;
  // The searches above would still pass with extra output; counting exactly six lines rules out a
  // seventh from the Hartree-Fock start.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;
}
