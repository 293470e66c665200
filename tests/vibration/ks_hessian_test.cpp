// The Kohn-Sham Hessian: the exact-exchange fraction of each functional, the
// second-derivative term against the Hartree-Fock one, a ghost row block that
// runs no SCF, and the Hessian of the entries (BLYP and B3LYP water, SVWN
// doublet CH3, on a coarse grid) against central differences of the analytic
// Kohn-Sham gradient, integral-direct against stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "grid/atomic_grid.hpp"
#include "foundation/fixed_text.hpp"
#include "support/expect_stop.h"
#include "tests/gradient/ks_fd_harness.hpp"
#include "tests/vibration/coarse_grid.hpp"
#include "tests/vibration/hessian_fixture.hpp"
#include "vibration/hessian_driver.hpp"
#include "vibration/vibration.h"

namespace {

using hessian_test::HessianState;
using scf_test::Molecule;

constexpr int32_t kMaxBfAtom = 39, kNpMax = grid::kMaxAtomicPoints;
constexpr double kOvlpcut = 1.0e20, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;
const scf::ScfSettings kHf = ks_test::kStart, kKs = ks_test::kTight;

TEST(KsHessianMethod, ExchangeFractionByFunctional) {
  const std::vector<std::pair<const char*, double>> table = {
      {"OP", 1.0},   {"B3LYP", 0.2}, {"B1OP", 0.2}, {"B3LYP3", 0.2}, {"B3LYP5", 0.2},
      {"BLYP", 0.0}, {"BOP", 0.0},   {"SVWN", 0.0}, {"PFOP", 0.0},   {"hf", 0.0}};
  for (const auto& [name, xfrac] : table) {
    const std::string field = foundation::padded(name, 10);
    const vibration::RowMethod method = vibration::kohn_sham(field);
    EXPECT_EQ(method.xfrac, xfrac) << name;
    EXPECT_TRUE(method.xc_response) << name;
  }
  // Lower-case "hf" is a functional name, not the Hartree-Fock method.
  EXPECT_FALSE(vibration::hartree_fock_family(foundation::padded("hf", 10)));
  EXPECT_TRUE(vibration::hartree_fock_family(foundation::padded("HF", 10)));
}

// The second-derivative term of the exported members on the densities of
// st: method "HF" takes the Hartree-Fock member, any other the Kohn-Sham one.
std::vector<double> scndeele1(const HessianState& st, int32_t iatom, const std::string& method, bool half) {
  const Molecule& m = st.m;
  const auto& b = m.shells;
  std::vector<double> hrow(9 * m.natom, -1.0);
  const std::string dfname = foundation::padded(method, 10);
  if (method == "HF")
    (half ? scndeele1_hf_half : scndeele1_hf)(
        &iatom, &m.natom, m.Z.data(), st.xyz.data(), &m.nbas, &m.nshell, b.shltyp.data(), m.sh2a.data(),
        &st.NofShPair, st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), b.lmsh.data(),
        b.kcntr.data(), b.ncart.data(), b.lmncart.data(), b.cfcart.data(), b.expnt.data(), b.ccoef.data(),
        &kOvlpcut, m.rho.data(), m.qmt.data(), hrow.data());
  else
    (half ? scndeele1_ks_half : scndeele1_ks)(
        &iatom, &m.natom, m.Z.data(), st.xyz.data(), &m.nbas, &m.nshell, b.shltyp.data(), m.sh2a.data(),
        &st.NofShPair, st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), b.lmsh.data(),
        b.kcntr.data(), b.ncart.data(), b.lmncart.data(), b.cfcart.data(), b.expnt.data(), b.ccoef.data(),
        &kOvlpcut, m.rho.data(), m.qmt.data(), dfname.data(), hrow.data());
  return hrow;
}

void expect_close(const std::vector<double>& a, const std::vector<double>& b, double tolerance, const char* label) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t x = 0; x < a.size(); ++x) EXPECT_NEAR(a[x], b[x], tolerance) << label << " element " << x;
}

TEST(KsHessianTerms, SecondDerivativeTermTakesTheFunctionalsExchange) {
  Molecule m = scf_test::water("6-31G", "HF");
  hessian_test::converge(m);
  const HessianState st(m);
  for (int32_t i = 1; i <= m.natom; ++i) {
    // Full exact exchange: the Hartree-Fock member on the same densities.
    expect_close(scndeele1(st, i, "OP", false), scndeele1(st, i, "HF", false), 1.0e-9, "OP");
    expect_close(scndeele1(st, i, "OP", true), scndeele1(st, i, "HF", true), 1.0e-9, "OP half");
    // The other fractions against the engine with the fraction given.
    for (const auto& [name, xfrac] : {std::pair<const char*, double>{"B3LYP", 0.2}, {"BLYP", 0.0}}) {
      std::vector<double> expected(9 * m.natom);
      vibration::second_derivative_term(i, st.view(), xfrac, vibration::Columns::half,
                                        foundation::Mat(expected.data(), 3, 3 * m.natom));
      expect_close(scndeele1(st, i, name, true), expected, 1.0e-9, name);
    }
  }
  // The exchange share is not negligible: a wrong fraction would show.
  const std::vector<double> op = scndeele1(st, 1, "OP", false), blyp = scndeele1(st, 1, "BLYP", false);
  double diff = 0.0;
  for (size_t x = 0; x < op.size(); ++x) diff = std::max(diff, std::fabs(op[x] - blyp[x]));
  EXPECT_GT(diff, 1.0);
}

// The analytic Kohn-Sham gradient (3,natom) of m at its positions, eV/angstrom.
std::vector<double> gradient_at(Molecule m) {
  ks_test::emol(m, "gradient");
  return m.grad;
}

struct Result {
  std::vector<double> hess, dmu, dalpha;
  explicit Result(int32_t natom) : hess(9 * natom * natom, -1.0), dmu(9 * natom, -1.0), dalpha(27 * natom, -1.0) {}
  double h(int32_t natom, int32_t row, int32_t col) const { return hess[(row - 1) + 3 * natom * (col - 1)]; }
};

// The Hessian entries with the functional of m; the Hartree-Fock-only inputs
// of the in-core entry (orthogonaliser, one-electron matrices, stored
// integrals, orbitals) are not read for a functional and come as null.
Result ks_hessian(const HessianState& st, bool direct) {
  const Molecule& m = st.m;
  const auto& b = m.shells;
  Result r(m.natom);
  const int32_t propmask = 0, ngrid = static_cast<int32_t>(m.ngrid), nopair = 0;
  const double ratio_hf = kHf.ratio, thresh_hf = kHf.thresh, ratio_ks = kKs.ratio, thresh_ks = kKs.thresh;
  const int32_t maxiter_hf = kHf.maxiter, maxiter_ks = kKs.maxiter;
  ::testing::internal::CaptureStdout();
  if (direct)
    hessian_direct_mole(m.theory.data(), &propmask, &maxiter_hf, &ratio_hf, &thresh_hf, &maxiter_ks, &ratio_ks,
                        &thresh_ks, &kOvlpcut, &kDrctcut, &kDependcut, &kMaxBfAtom, &m.natom, m.nbfatm.data(),
                        m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(), m.rhoatom.data(),
                        m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, m.a2sh.data(), &m.nshell, b.shltyp.data(),
                        m.sh2a.data(), &st.NofShPair, st.shpairlist.data(), m.tu.data(), m.tp2pp.data(),
                        m.pp2tp.data(), m.pq2i.data(), b.lmsh.data(), b.kcntr.data(), b.ncart.data(),
                        b.lmncart.data(), b.cfcart.data(), b.expnt.data(), b.ccoef.data(), &kNpMax, m.sxyzpt.data(),
                        m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(), &ngrid, m.rho.data(), m.qmt.data(),
                        r.hess.data(), r.dmu.data(), r.dalpha.data());
  else
    hessian_mole(m.theory.data(), &propmask, &maxiter_hf, &ratio_hf, &thresh_hf, &maxiter_ks, &ratio_ks, &thresh_ks,
                 &kOvlpcut, &kDependcut, &kMaxBfAtom, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind,
                 m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas,
                 &m.north, &nopair, m.a2sh.data(), &m.nshell, b.shltyp.data(), m.sh2a.data(), &st.NofShPair,
                 st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), nullptr,
                 b.lmsh.data(), b.kcntr.data(), b.ncart.data(), b.lmncart.data(), b.cfcart.data(), b.expnt.data(),
                 b.ccoef.data(), &kNpMax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(),
                 &ngrid, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, m.rho.data(), m.qmt.data(),
                 nullptr, nullptr, r.hess.data(), r.dmu.data(), r.dalpha.data());
  ::testing::internal::GetCapturedStdout();
  return r;
}

// A molecule on the coarse grid, converged with its functional, and its
// stored-integral Hessian.
struct KsCase {
  Molecule m;
  std::unique_ptr<HessianState> st;
  Result stored;
  explicit KsCase(Molecule mol) : m(std::move(mol)), stored(m.natom) {
    ks_test::use_coarse_grid(m);
    ks_test::emol(m);
    st = std::make_unique<HessianState>(m);
    stored = ks_hessian(*st, false);
  }
};

// The columns of the listed atoms of the stored Hessian against central
// differences (0.001 angstrom) of the analytic gradient within 2e-3
// eV/angstrom^2 (with the exact symmetry of hess these are the atoms' rows
// too); zero dalpha without the Raman bit.
void expect_gradient_differences(const KsCase& c, const std::vector<int32_t>& atoms, const std::string& label) {
  const Molecule& m = c.m;
  const int32_t N = m.natom, n3 = 3 * N;
  constexpr double h = 0.001;
  for (int32_t a : atoms)
    for (int32_t col = 3 * a - 2; col <= 3 * a; ++col) {
      Molecule plus = m, minus = m;
      plus.xyz[col - 1] += h;
      minus.xyz[col - 1] -= h;
      const std::vector<double> gp = gradient_at(plus), gm = gradient_at(minus);
      for (int32_t row = 1; row <= n3; ++row)
        EXPECT_NEAR(c.stored.h(N, row, col), (gp[row - 1] - gm[row - 1]) / (2 * h), 2.0e-3)
            << label << " row " << row << " column " << col;
    }
  for (int32_t col = 1; col <= n3; ++col)
    for (int32_t row = 1; row <= n3; ++row) EXPECT_EQ(c.stored.h(N, row, col), c.stored.h(N, col, row)) << label;
  for (double v : c.stored.dalpha) EXPECT_EQ(v, 0.0) << label;
}

// Water lies in the yz plane and the coarse grid is mirror symmetric in y:
// swapping the hydrogens and turning y over leaves hess unchanged, which
// covers the second hydrogen's block that the differences leave out.
void expect_mirror_symmetry(const KsCase& c, const std::string& label) {
  const int32_t N = c.m.natom, partner[] = {1, 3, 2};
  for (int32_t a = 1; a <= N; ++a)
    for (int32_t b = 1; b <= N; ++b)
      for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 3; ++l) {
          const double sign = (k == 2) != (l == 2) ? -1.0 : 1.0;
          EXPECT_NEAR(c.stored.h(N, 3 * (a - 1) + k, 3 * (b - 1) + l),
                      sign * c.stored.h(N, 3 * (partner[a - 1] - 1) + k, 3 * (partner[b - 1] - 1) + l), 1.0e-4)
              << label << " atoms " << a << " " << b << " k " << k << " l " << l;
        }
}

// Each Kohn-Sham Hessian runs six single points per atom and each column of
// differences two gradient jobs, so each case computes its Hessian once and
// checks it in one test: water is differenced on the oxygen and the first
// hydrogen, and the integral-direct entry runs on the hybrid only, whose
// exact-exchange share goes through the direct builds as well.
TEST(KsHessianEntries, WaterBlypMatchesDifferencesOfTheGradient) {
  const KsCase c(scf_test::water("STO-3G", "BLYP"));
  expect_gradient_differences(c, {1, 2}, "BLYP");
  expect_mirror_symmetry(c, "BLYP");
}

TEST(KsHessianEntries, WaterB3lypMatchesDifferencesOfTheGradientStoredAndDirect) {
  const KsCase c(scf_test::water("STO-3G", "B3LYP"));
  expect_gradient_differences(c, {1, 2}, "B3LYP");
  expect_mirror_symmetry(c, "B3LYP");
  expect_close(ks_hessian(*c.st, true).hess, c.stored.hess, 1.0e-3, "B3LYP direct");
}

TEST(KsHessianEntries, OpenShellMethylMatchesDifferencesOfTheGradient) {
  const double r = 1.079, cs = std::cos(2.0 * M_PI / 3.0), sn = std::sin(2.0 * M_PI / 3.0);
  const KsCase c(Molecule({6, 1, 1, 1}, {0.0, 0.0, 0.0, r, 0.0, 0.0, r * cs, r * sn, 0.0, r * cs, -r * sn, 0.0},
                          "STO-3G", "SVWN", 2));
  expect_gradient_differences(c, {1, 2, 3, 4}, "CH3");
}

// The half row block of atom iatom with the given nuclear charges and
// functional; the dgmat store is zero (it only enters E2's contraction).
struct RowBlockResult {
  std::vector<double> hrow, gmurow, galrow;
};
RowBlockResult row_block(const HessianState& st, int32_t iatom, const std::vector<int32_t>& Z, const char* dfname) {
  const Molecule& m = st.m;
  const auto& b = m.shells;
  RowBlockResult r{std::vector<double>(9 * m.natom, -1.0), std::vector<double>(9, -1.0),
                   std::vector<double>(27, -1.0)};
  const std::vector<double> dgstore(6 * int64_t{m.nbas} * m.nbas * m.natom, 0.0);
  const std::string name = foundation::padded(dfname, 10);
  const int32_t propmask = 0, ngrid = static_cast<int32_t>(m.ngrid);
  scndemol_ks_half(&iatom, &propmask, &kHf.maxiter, &kHf.ratio, &kHf.thresh, &kKs.maxiter, &kKs.ratio, &kKs.thresh,
                   &kOvlpcut, &kDependcut, &kMaxBfAtom, &m.natom, m.nbfatm.data(), Z.data(), m.xyz.data(), &m.nkind,
                   m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas,
                   m.a2sh.data(), &m.nshell, b.shltyp.data(), m.sh2a.data(), &st.NofShPair, st.shpairlist.data(),
                   m.tu.data(), m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), b.lmsh.data(), b.kcntr.data(),
                   b.ncart.data(), b.lmncart.data(), b.cfcart.data(), b.expnt.data(), b.ccoef.data(), &kNpMax,
                   m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(), &ngrid, name.data(),
                   m.rho.data(), m.qmt.data(), dgstore.data(), r.hrow.data(), r.gmurow.data(), r.galrow.data());
  return r;
}

// A functional that no SCF knows proves that a ghost atom's row block runs
// no SCF: the same call for a real atom stops in the Kohn-Sham start.
TEST(KsHessianRowBlock, GhostAtomGivesZeroBlocksWithoutScf) {
  Molecule m = scf_test::water("STO-3G", "HF");
  hessian_test::converge(m);
  const HessianState st(m);
  std::vector<int32_t> Z = m.Z;
  Z[1] = 0;
  const RowBlockResult r = row_block(st, 2, Z, "NOSUCH");
  for (const auto* block : {&r.hrow, &r.gmurow, &r.galrow})
    for (double v : *block) EXPECT_EQ(v, 0.0);
  EXPECT_STOPS(row_block(st, 1, Z, "NOSUCH"), "Wrong DFname");
}

// A Kohn-Sham row block is the block without the exchange-correlation
// response plus the route's gxcrow in every column, those of atoms j < i of
// a half block included (zero density derivatives: E2 vanishes).
TEST(KsHessianRowBlock, AddsTheExchangeCorrelationResponseRow) {
  Molecule m = scf_test::water("STO-3G", "HF");
  hessian_test::converge(m);
  const HessianState st(m);
  const int32_t N = m.natom, n = m.nbas;
  const std::vector<double> store(6 * int64_t{n} * n * N, 0.0);
  const vibration::DgmatStore dg(store.data(), 3, n, n, 2, N);
  auto pattern = [](int64_t k, int64_t c) { return 0.1 * k - 0.03 * c * c + 0.5; };
  int with_xc = 0;
  const vibration::DensityRoute route = [&](int32_t, vibration::CArr4, const vibration::DensityDerivatives& out) {
    for (auto a : {out.gdmtr, out.gwmtr}) std::fill(a.data(), a.data() + a.size(), 0.0);
    for (auto a : {out.gmurow, out.galrow}) std::fill(a.data(), a.data() + a.size(), 0.0);
    if (out.gxcrow.size() == 0) return;
    ++with_xc;
    for (int64_t c = 1; c <= 3 * N; ++c)
      for (int64_t k = 1; k <= 3; ++k) out.gxcrow(k, c) = pattern(k, c);
  };
  for (int32_t i = 1; i <= N; ++i) {
    std::vector<double> ks(9 * N, -1.0), plain(9 * N, -1.0), mu(9), al(27);
    for (auto [method, hrow] : {std::pair{vibration::RowMethod{0.2, true}, &ks}, {{0.2, false}, &plain}})
      vibration::scndemol(i, st.view(), method, dg, route, vibration::Columns::half,
                          {foundation::Mat(hrow->data(), 3, 3 * N), foundation::Mat(mu.data(), 3, 3),
                           foundation::Mat(al.data(), 3, 9)});
    for (int64_t c = 1; c <= 3 * N; ++c)
      for (int64_t k = 1; k <= 3; ++k) {
        const int64_t x = (k - 1) + 3 * (c - 1);
        if (c <= 3 * (i - 1))
          EXPECT_EQ(ks[x], pattern(k, c)) << i << " " << x;
        else
          EXPECT_NEAR(ks[x] - plain[x], pattern(k, c), 1.0e-9) << i << " " << x;
      }
  }
  EXPECT_EQ(with_xc, N);
}

}  // namespace
