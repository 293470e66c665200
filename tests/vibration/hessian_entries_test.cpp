// The Hessian entries on water: the integral-direct Hessian against central
// differences of the analytic gradient, its translational sum rules and exact
// symmetry, the in-core Hessian (coupled-perturbed density derivatives)
// against the direct one, and the polarizability derivatives of the Raman bit.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "grid/atomic_grid.hpp"
#include "support/expect_stop.h"
#include "tests/vibration/hessian_fixture.hpp"
#include "vibration/vibration.h"

namespace {

using hessian_test::HessianState;
using hessian_test::Molecule;
using hessian_test::StoredState;

constexpr int32_t kMaxBfAtom = 39, kNpMax = grid::kMaxAtomicPoints;
constexpr double kOvlpcut = 1.0e20, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;
const int32_t kMaxiter = 200;
// Undamped displaced SCFs end closer to their fixed point at the density
// criterion of the SCF, which keeps finite-difference noise out of the sums.
const double kRatio = 1.0, kThresh = 1.0e-11;

struct Result {
  std::vector<double> hess, dmu, dalpha;
  explicit Result(int32_t natom) : hess(9 * natom * natom, -1.0), dmu(9 * natom, -1.0), dalpha(27 * natom, -1.0) {}
};

Result direct_hessian(const HessianState& st, const std::string& method = "HF", int32_t propmask = 0) {
  const Molecule& m = st.m;
  const std::string theory = foundation::padded(method, 10);
  Result r(m.natom);
  const int32_t ngrid = 0;
  hessian_direct_mole(theory.data(), &propmask, &kMaxiter, &kRatio, &kThresh, &kMaxiter, &kRatio, &kThresh,
                      &kOvlpcut, &kDrctcut, &kDependcut, &kMaxBfAtom, &m.natom, m.nbfatm.data(), m.Z.data(),
                      m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(),
                      &m.nalpha, &m.nbeta, &m.nbas, m.a2sh.data(), &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
                      &st.NofShPair, st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pp2tp.data(),
                      m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
                      m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(),
                      m.shells.ccoef.data(), &kNpMax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(),
                      m.naccmpt.data(), &ngrid, m.rho.data(), m.qmt.data(), r.hess.data(), r.dmu.data(),
                      r.dalpha.data());
  return r;
}

Result stored_hessian(const HessianState& st, const StoredState& ints, const std::string& method = "HF",
                      int32_t propmask = 0) {
  const Molecule& m = st.m;
  const std::string theory = foundation::padded(method, 10);
  Result r(m.natom);
  const int32_t ngrid = 0;
  hessian_mole(theory.data(), &propmask, &kMaxiter, &kRatio, &kThresh, &kMaxiter, &kRatio, &kThresh, &kOvlpcut,
               &kDependcut, &kMaxBfAtom, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind,
               m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas,
               &m.north, &ints.NofPair, m.a2sh.data(), &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
               &st.NofShPair, st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(),
               ints.bapairmap.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
               m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
               &kNpMax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(), &ngrid, m.X.data(),
               m.S.data(), m.T.data(), m.Vne.data(), m.dipint.data(), ints.Vint.data(), m.gamma.data(),
               m.rho.data(), m.qmt.data(), ints.eorb.data(), ints.corb.data(), r.hess.data(), r.dmu.data(),
               r.dalpha.data());
  return r;
}

// The analytic gradient (3,natom) of m at its positions, eV/angstrom.
std::vector<double> gradient_at(Molecule m) {
  const std::string log = testing_support::scratch_path("grad_log"), txt = testing_support::scratch_path("grad_txt");
  ::testing::internal::CaptureStdout();
  m.run(log, txt, 10.0, hessian_test::kTight, {0, 0.5, 1.0e-9}, "gradient");
  ::testing::internal::GetCapturedStdout();
  std::remove(log.c_str());
  std::remove(txt.c_str());
  return m.grad;
}

// Moving the whole molecule changes neither the gradient nor the dipole of
// a neutral molecule: row sums of hess over the atoms per direction, and the
// sums of dmu over the atoms.
void expect_sum_rules(const Result& r, int32_t N, double tolerance, double tolerance_mu, const char* label) {
  const int32_t n3 = 3 * N;
  double worst = 0.0, worst_mu = 0.0;
  for (int32_t row = 1; row <= n3; ++row)
    for (int l = 1; l <= 3; ++l) {
      double sum = 0.0;
      for (int32_t b = 1; b <= N; ++b) sum += r.hess[(row - 1) + n3 * (3 * (b - 1) + l - 1)];
      worst = std::max(worst, std::fabs(sum));
    }
  for (int c = 1; c <= 3; ++c)
    for (int k = 1; k <= 3; ++k) {
      double sum = 0.0;
      for (int32_t a = 1; a <= N; ++a) sum += r.dmu[(3 * (a - 1) + k - 1) + n3 * (c - 1)];
      worst_mu = std::max(worst_mu, std::fabs(sum));
    }
  EXPECT_LT(worst, tolerance) << label;
  EXPECT_LT(worst_mu, tolerance_mu) << label;
}

struct Water {
  Molecule m = scf_test::water("6-31G", "HF");
  Water() { hessian_test::converge(m); }
};

const Water& water() {
  static const Water w;
  return w;
}

// Central differences (0.001 angstrom) of the analytic gradient of m against
// r.hess, within 1e-3 eV/angstrom^2, and the exact symmetry of r.hess.
void expect_gradient_differences(const Molecule& m, const Result& r, const char* label) {
  const int32_t n3 = 3 * m.natom;
  constexpr double h = 0.001;
  for (int32_t c = 1; c <= n3; ++c) {
    Molecule plus = m, minus = m;
    plus.xyz[c - 1] += h;
    minus.xyz[c - 1] -= h;
    const std::vector<double> gp = gradient_at(plus), gm = gradient_at(minus);
    for (int32_t row = 1; row <= n3; ++row) {
      const double fd = (gp[row - 1] - gm[row - 1]) / (2 * h);
      EXPECT_NEAR(r.hess[(row - 1) + n3 * (c - 1)], fd, 1.0e-3) << label << " row " << row << " column " << c;
    }
  }
  for (int32_t c = 1; c <= n3; ++c)
    for (int32_t row = 1; row <= n3; ++row)
      EXPECT_EQ(r.hess[(row - 1) + n3 * (c - 1)], r.hess[(c - 1) + n3 * (row - 1)]) << label;
}

TEST(HessianEntries, DirectHessianMatchesDifferencesOfTheGradient) {
  const Water& w = water();
  const Result r = direct_hessian(HessianState(w.m));
  expect_gradient_differences(w.m, r, "water");
  // The displaced SCFs end within their density criterion: a few 1e-6 e of
  // noise in the finite-difference dipole derivatives.
  expect_sum_rules(r, w.m.natom, 1.0e-4, 3.0e-5, "direct");
  for (double v : r.dalpha) EXPECT_EQ(v, 0.0);
}

// Open shells in core: the doublet radical through the coupled-perturbed
// equations, triplet H2 (no virtual alpha orbital in STO-3G) through their
// finite-difference fallback.
TEST(HessianEntries, OpenShellInCoreHessiansMatchDifferencesOfTheGradient) {
  const double r = 1.079, c = std::cos(2.0 * M_PI / 3.0), s = std::sin(2.0 * M_PI / 3.0);
  const std::vector<std::pair<const char*, Molecule>> cases = {
      {"CH3", Molecule({6, 1, 1, 1}, {0.0, 0.0, 0.0, r, 0.0, 0.0, r * c, r * s, 0.0, r * c, -r * s, 0.0}, "STO-3G",
                       "HF", 2)},
      {"triplet H2", Molecule({1, 1}, {0.0, 0.0, -0.4, 0.0, 0.0, 0.4}, "STO-3G", "HF", 3)}};
  for (auto [label, mol] : cases) {
    hessian_test::converge(mol);
    const HessianState st(mol);
    const Result in_core = stored_hessian(st, StoredState(st));
    expect_gradient_differences(mol, in_core, label);
    expect_sum_rules(in_core, mol.natom, 1.0e-4, 3.0e-5, label);
  }
}

TEST(HessianEntries, InCoreHessianEqualsTheDirectOne) {
  const Water& w = water();
  const HessianState st(w.m);
  const StoredState ints(st);
  const Result stored = stored_hessian(st, ints), direct = direct_hessian(st);
  expect_sum_rules(stored, w.m.natom, 1.0e-4, 1.0e-5, "in core");
  for (size_t x = 0; x < stored.hess.size(); ++x) EXPECT_NEAR(stored.hess[x], direct.hess[x], 1.0e-3) << x;
  for (size_t x = 0; x < stored.dmu.size(); ++x) EXPECT_NEAR(stored.dmu[x], direct.dmu[x], 1.0e-5) << x;
  // Every other method name of the Hartree-Fock family takes the same path.
  for (const char* name : {"MP2", "RPA", "TDA"}) {
    const Result same = stored_hessian(st, ints, name);
    for (size_t x = 0; x < stored.hess.size(); ++x) EXPECT_NEAR(same.hess[x], stored.hess[x], 1.0e-9) << name;
  }
}

// Open-shell doublets whose half-filled pi level is degenerate (linear OH)
// or not (bent NH2): the direct Hessian, dipole and polarizability
// derivatives equal the in-core ones, with one thread or several.  Each
// displaced SCF must stay on the solution the Hessian is taken at; from a
// fresh start OH's hole lands in either pi orbital, as rounding decides.
TEST(HessianEntries, OpenShellDirectHessianEqualsTheInCoreOne) {
  const std::vector<std::pair<const char*, Molecule>> cases = {
      {"OH", Molecule({8, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.97}, "STO-3G", "HF", 2)},
      {"NH2", Molecule({7, 1, 1}, {0.0, 0.0, 0.14, 0.0, 0.80, -0.50, 0.0, -0.80, -0.50}, "STO-3G", "HF", 2)}};
  const int before = omp_get_max_threads();
  for (auto [label, mol] : cases) {
    hessian_test::converge(mol);
    const HessianState st(mol);
    const Result stored = stored_hessian(st, StoredState(st), "HF", 4);
    for (int threads : {1, 4}) {
      omp_set_num_threads(threads);
      const Result direct = direct_hessian(st, "HF", 4);
      for (size_t x = 0; x < stored.hess.size(); ++x)
        EXPECT_NEAR(direct.hess[x], stored.hess[x], 1.0e-3) << label << " threads " << threads << " " << x;
      for (size_t x = 0; x < stored.dmu.size(); ++x)
        EXPECT_NEAR(direct.dmu[x], stored.dmu[x], 1.0e-5) << label << " threads " << threads << " " << x;
      for (size_t x = 0; x < stored.dalpha.size(); ++x)
        EXPECT_NEAR(direct.dalpha[x], stored.dalpha[x], 5.0e-3) << label << " threads " << threads << " " << x;
    }
  }
  omp_set_num_threads(before);
}

// The Raman bit: polarizability derivatives analytic in core (coupled-
// perturbed, with the field response) and by differences of displaced
// finite-field polarizabilities on the direct route.
TEST(HessianEntries, PolarizabilityDerivativesInCoreMatchTheDirectOnes) {
  const Water& w = water();
  const HessianState st(w.m);
  const StoredState ints(st);
  const Result plain = stored_hessian(st, ints);
  for (double a : plain.dalpha) EXPECT_EQ(a, 0.0);
  const Result stored = stored_hessian(st, ints, "HF", 4), direct = direct_hessian(st, "HF", 4);
  const int32_t n3 = 3 * w.m.natom;
  // The direct ones are differences of finite-field polarizabilities (six
  // field SCFs per displaced point), whose convergence noise reaches ~2e-3.
  for (size_t x = 0; x < stored.dalpha.size(); ++x) EXPECT_NEAR(stored.dalpha[x], direct.dalpha[x], 5.0e-3) << x;
  // The Hessian itself does not depend on the Raman bit.
  for (size_t x = 0; x < stored.hess.size(); ++x) EXPECT_NEAR(stored.hess[x], plain.hess[x], 1.0e-9) << x;
  // Moving the molecule leaves its polarizability unchanged.
  for (int m = 1; m <= 9; ++m)
    for (int k = 1; k <= 3; ++k) {
      double sum = 0.0;
      for (int32_t a = 1; a <= w.m.natom; ++a) sum += stored.dalpha[(3 * (a - 1) + k - 1) + n3 * (m - 1)];
      EXPECT_LT(std::fabs(sum), 1.0e-5) << "element " << m << " direction " << k;
    }
}

// Water at psi4 1.3.2's RHF/6-31G* minimum (six-function d, exact integrals):
// its analytic Hessian in eV/angstrom^2 and dipole derivatives in e.
TEST(HessianEntries, WaterAtItsMinimumMatchesTheReferenceProgram) {
  Molecule m({8, 1, 1}, {0.0, 0.0, 0.108572170071, 0.0, 0.754066423314, -0.464836085035, 0.0, -0.754066423314,
                         -0.464836085035},
             "6-31GxC", "HF");
  hessian_test::converge(m);
  const HessianState st(m);
  const Result r = stored_hessian(st, StoredState(st), "HF", 4);
  auto hess = [&](int row, int col) { return r.hess[(row - 1) + 9 * (col - 1)]; };
  EXPECT_NEAR(hess(2, 2), 76.30953, 1.0e-3);   // O yy
  EXPECT_NEAR(hess(3, 3), 51.91279, 1.0e-3);   // O zz
  EXPECT_NEAR(hess(5, 5), 41.34920, 1.0e-3);   // H1 yy
  EXPECT_NEAR(hess(5, 6), -25.48282, 1.0e-3);  // H1 yz
  EXPECT_NEAR(hess(6, 6), 24.00952, 1.0e-3);   // H1 zz
  const double dmu_o[3] = {-0.79838, -0.53640, -0.46673};
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r.dmu[(k - 1) + 9 * (k - 1)], dmu_o[k - 1], 1.0e-4) << k;
  expect_sum_rules(r, m.natom, 1.0e-4, 1.0e-5, "W*");
  // Polarizability derivatives in angstrom^2 (elements 1 xx, 5 yy, 8 yz, 9 zz).
  auto dalpha = [&](int row, int element) { return r.dalpha[(row - 1) + 9 * (element - 1)]; };
  EXPECT_NEAR(dalpha(3, 1), -0.0844, 2.0e-3);  // O z, xx
  EXPECT_NEAR(dalpha(3, 5), 1.5107, 2.0e-3);   // O z, yy
  EXPECT_NEAR(dalpha(3, 9), 1.5191, 2.0e-3);   // O z, zz
  EXPECT_NEAR(dalpha(5, 5), 1.3473, 2.0e-3);   // H1 y, yy
  EXPECT_NEAR(dalpha(5, 9), 0.2800, 2.0e-3);   // H1 y, zz
  EXPECT_NEAR(dalpha(5, 8), -0.6598, 2.0e-3);  // H1 y, yz
}

}  // namespace
