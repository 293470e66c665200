// Density derivatives of one atom by displaced Hartree-Fock single points.
// Oracles: the translational sum rule of the dipole derivatives, the electron
// count of each spin (tr(P S) fixed: tr(dP S) + tr(P dS) = 0 with the analytic
// overlap derivatives of gradmtrx), the relation W = W S P differentiated
// (gwmtr against gdmtr) and equal spin halves of a closed shell.
// The integral-direct route is checked against this one in tests/vibration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gradient/one_electron_derivatives.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "secondderiv/displaced_derivatives.hpp"
#include "secondderiv/secondderiv.h"
#include "tests/scf/molecule_harness.hpp"

namespace {

namespace sd = secondderiv;
using foundation::CIVec;

constexpr int32_t kMaxiter = 100;
constexpr double kRatio = 0.7, kThresh = 1.0e-10;  // eV
constexpr double kOvlpcut = 35.0, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;

// The derivatives of one atom: gdmtr, gwmtr (3,n,n,2), gmurow (3,3), galrow (3,9).
struct Row {
  std::vector<double> gd, gw, mu, al;
  explicit Row(int64_t n, double fill) : gd(6 * n * n, fill), gw(gd), mu(9, fill), al(27, fill) {}
};

foundation::CMat coords(const scf_test::Molecule& m) { return foundation::CMat(m.xyz.data(), 3, m.natom); }

sd::DisplacedSetup setup_of(const scf_test::Molecule& m, int32_t maxiter = kMaxiter, int32_t propmask = 0) {
  const int64_t nshpair = int64_t{m.nshell} * (m.nshell + 1) / 2, b = scf_test::kMaxBfAtom;
  return {propmask, maxiter, kRatio, kThresh, kOvlpcut, kDrctcut, kDependcut, m.natom,
          CIVec(m.nbfatm.data(), m.natom), CIVec(m.Z.data(), m.natom), CIVec(m.kind.data(), m.natom),
          CIVec(m.bfoff.data(), m.natom), scf::CArr4(m.rhoatom.data(), b, b, 2, m.nkind),
          scf::CArr4(m.qmtatom.data(), b, b, 2, m.nkind), m.nalpha, m.nbeta, m.nbas, m.basis_view(),
          foundation::CIMat(m.tu.data(), 2, nshpair), foundation::CIMat(m.pq2i.data(), m.nbas, m.nbas)};
}

// graddmtr_hf_fint through its C interface.
Row stored_row_abi(const scf_test::Molecule& m, int32_t iatom, int32_t maxiter = kMaxiter, int32_t propmask = 0) {
  Row r(m.nbas, 7.0);  // every element must be overwritten
  const int32_t maxbf = scf_test::kMaxBfAtom;
  graddmtr_hf_fint(&iatom, &propmask, &maxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut, &maxbf, &m.natom,
                   m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                   m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.nshell,
                   m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                   m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                   m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), r.gd.data(), r.gw.data(),
                   r.mu.data(), r.al.data());
  return r;
}

// Every atom of a molecule by the stored route; the densities P, W
// (n,n,2), the overlap S (n,n) and its derivatives dS (3,n,n) per atom at the
// undisplaced positions.
struct Rows {
  scf_test::Molecule m;
  std::vector<double> xyz_before = m.xyz;
  std::vector<Row> rows;
  std::vector<double> P, W, S;
  std::vector<std::vector<double>> dS;
  explicit Rows(scf_test::Molecule mol) : m(std::move(mol)) {
    for (int32_t a = 1; a <= m.natom; ++a) rows.push_back(stored_row_abi(m, a));
    const int64_t n = m.nbas;
    std::vector<double> gamma(2 * n * n), polar(9);
    double etot[3], mu[3];
    P.assign(2 * n * n, 0.0);
    W.assign(2 * n * n, 0.0);
    S.assign(n * n, 0.0);
    std::vector<int32_t> flags(int64_t{m.nshell} * m.nshell);
    std::vector<double> T(n * n), V(n * n), dip(3 * n * n);
    integrals::calcmtrx(m.natom, CIVec(m.Z.data(), m.natom), coords(m), m.nbas, m.basis_view(), kOvlpcut,
                        foundation::IMat(flags.data(), m.nshell, m.nshell), foundation::Mat(S.data(), n, n),
                        foundation::Mat(T.data(), n, n), foundation::Mat(V.data(), n, n),
                        foundation::Arr3(dip.data(), n, n, 3));
    sd::single_point(scf::Method::hf, sd::IntegralMode::stored, "test", setup_of(m), coords(m),
                     {foundation::Arr3(gamma.data(), n, n, 2), foundation::Arr3(P.data(), n, n, 2),
                      foundation::Arr3(W.data(), n, n, 2), etot, mu, foundation::Mat(polar.data(), 3, 3)});
    std::vector<double> dT(3 * n * n), dV(3 * n * n), dM(9 * n * n);
    for (int32_t a = 1; a <= m.natom; ++a) {
      dS.emplace_back(3 * n * n);
      gradient::gradmtrx(a, m.natom, CIVec(m.Z.data(), m.natom), coords(m), m.nbas, m.basis_view(),
                         foundation::Arr3(dS.back().data(), 3, n, n), foundation::Arr3(dT.data(), 3, n, n),
                         foundation::Arr3(dV.data(), 3, n, n), foundation::Arr4(dM.data(), 3, n, n, 3));
    }
  }
  // Element (i,j) of spin s, direction k of a (3,n,n,2) derivative array.
  static double at(const std::vector<double>& d, int64_t n, int k, int64_t i, int64_t j, int s) {
    return d[k + 3 * (i + n * j) + 3 * n * n * s];
  }
};

// Closed-shell STO-3G water.
const Rows& water_rows() {
  static const Rows w(scf_test::water("STO-3G", "HF"));
  return w;
}

// The doublet NH2 radical in STO-3G: alpha and beta differ, and no
// degenerate level leaves the occupation open at displaced geometries.
const Rows& amino_rows() {
  static const Rows w(
      scf_test::Molecule({7, 1, 1}, {0.0, 0.0, 0.14, 0.0, 0.80, -0.50, 0.0, -0.80, -0.50}, "STO-3G", "HF", 2));
  return w;
}

}  // namespace

TEST(DisplacedDerivatives, DipoleDerivativesObeyTheTranslationalSumRule) {
  const Rows& w = water_rows();
  EXPECT_EQ(w.m.xyz, w.xyz_before);  // the caller's positions are not moved
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (const Row& r : w.rows) sum += r.mu[k + 3 * c];
      EXPECT_NEAR(sum, 0.0, 1e-4) << "k " << k + 1 << " c " << c + 1;  // neutral: no net charge moves
    }
  // The nuclear charge sits on the diagonal: the off-diagonal elements of a
  // hydrogen on the molecular plane x = 0 vanish for x displacements.
  const Row& h = w.rows[1];
  EXPECT_NEAR(h.mu[0 + 3 * 1], 0.0, 1e-5);
  EXPECT_NEAR(h.mu[0 + 3 * 2], 0.0, 1e-5);
  EXPECT_GT(std::fabs(h.mu[0] - 1.0), 1e-2);  // a real electronic response beside Z
}

// tr(P_s S) is the electron count of spin s at every geometry, so
// sum(dP_s S) + sum(P_s dS) = 0 for each atom and direction; a spin, direction
// or index order mixed up in gdmtr breaks it.
void expect_electron_counts_kept(const Rows& w) {
  const int64_t n = w.m.nbas, nn = n * n;
  for (int32_t a = 1; a <= w.m.natom; ++a) {
    const std::vector<double>& dS = w.dS[a - 1];
    const Row& r = w.rows[a - 1];
    for (int s = 0; s < 2; ++s) {
      double largest = 0.0;
      for (int k = 0; k < 3; ++k) {
        double change = 0.0, scale = 0.0;
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = 0; i < n; ++i) {
            const double dp = Rows::at(r.gd, n, k, i, j, s);
            const double term = dp * w.S[j + n * i] + w.P[i + n * j + nn * s] * dS[k + 3 * (j + n * i)];
            change += term;
            scale += std::fabs(term);
          }
        EXPECT_NEAR(change, 0.0, 1e-6) << "atom " << a << " spin " << s + 1 << " k " << k + 1;
        largest = std::max(largest, scale);
      }
      EXPECT_GT(largest, 1e-2);  // not empty (some directions vanish by symmetry)
    }
  }
}

TEST(DisplacedDerivatives, DensityDerivativesKeepEachSpinsElectronCount) {
  expect_electron_counts_kept(water_rows());
  expect_electron_counts_kept(amino_rows());
}

// W = W S P at every geometry (W = sum e_i c_i c_i^T over the occupied
// orbitals, c_i^T S c_j = delta_ij), so dW = dW S P + W dS P + W S dP: ties
// gwmtr to gdmtr and to the energy-weighted density of the same state.
double largest_energy_weighted_residual(const Rows& w) {
  const int64_t n = w.m.nbas, nn = n * n;
  std::vector<double> lhs(nn), sp(nn), ws(nn);
  double largest = 0.0;
  for (int32_t a = 1; a <= w.m.natom; ++a)
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < 3; ++k) {
        const Row& r = w.rows[a - 1];
        const double* P = w.P.data() + nn * s;
        const double* W = w.W.data() + nn * s;
        // D(i,j) = sum_l [dW(i,l) (SP)(l,j) + W(i,l) (dS P)(l,j) + (WS)(i,l) dP(l,j)] - dW(i,j)
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = 0; i < n; ++i) {
            double dsp = 0.0, spv = 0.0, wsv = 0.0;
            for (int64_t l = 0; l < n; ++l) {
              dsp += w.dS[a - 1][k + 3 * (i + n * l)] * P[l + n * j];
              spv += w.S[i + n * l] * P[l + n * j];
              wsv += W[i + n * l] * w.S[l + n * j];
            }
            lhs[i + n * j] = dsp;
            sp[i + n * j] = spv;
            ws[i + n * j] = wsv;
          }
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = 0; i < n; ++i) {
            double d = -Rows::at(r.gw, n, k, i, j, s);
            for (int64_t l = 0; l < n; ++l)
              d += Rows::at(r.gw, n, k, i, l, s) * sp[l + n * j] + W[i + n * l] * lhs[l + n * j] +
                   ws[i + n * l] * Rows::at(r.gd, n, k, l, j, s);
            largest = std::max(largest, std::fabs(d));
          }
      }
  return largest;
}

TEST(DisplacedDerivatives, EnergyWeightedDerivativesMatchTheDensityDerivatives) {
  for (const Rows* w : {&water_rows(), &amino_rows()}) {
    EXPECT_LT(largest_energy_weighted_residual(*w), 1e-3);  // eV/angstrom, of elements up to ~1e2
    EXPECT_GT(*std::max_element(w->rows[0].gw.begin(), w->rows[0].gw.end()), 1.0);
  }
}

TEST(DisplacedDerivatives, ClosedShellGivesEqualSpinHalvesAndNoRamanRow) {
  const Rows& w = water_rows();
  const int64_t half = 3 * w.m.nbas * w.m.nbas;
  for (const Row& r : w.rows) {
    for (int64_t i = 0; i < half; ++i) {
      ASSERT_NEAR(r.gd[i], r.gd[i + half], 1e-9);
      ASSERT_NEAR(r.gw[i], r.gw[i + half], 1e-7);
    }
    EXPECT_TRUE(std::all_of(r.al.begin(), r.al.end(), [](double v) { return v == 0.0; }));
  }
}

TEST(DisplacedDerivatives, GhostAtomGivesZerosWithoutAnyScf) {
  // Water with a ghost hydrogen: a run would warn at its one-cycle limit.
  scf_test::Molecule m = scf_test::water("STO-3G", "HF");
  m.Z[2] = 0;
  testing::internal::CaptureStdout();
  const Row r = stored_row_abi(m, 3, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  for (const std::vector<double>* v : {&r.gd, &r.gw, &r.mu, &r.al})
    EXPECT_TRUE(std::all_of(v->begin(), v->end(), [](double x) { return x == 0.0; }));
}

TEST(DisplacedDerivatives, ScfAtItsIterationLimitWarnsOncePerRunAndIsUsed) {
  scf_test::Molecule m = scf_test::water("STO-3G", "HF");
  testing::internal::CaptureStdout();
  const Row r = stored_row_abi(m, 2, 2);
  const std::string out = testing::internal::GetCapturedStdout();
  int lines = 0;
  for (const char* run : {"+x", "-x", "+y", "-y", "+z", "-z"}) {
    const std::string expected = std::string("Warning: graddmtr_hf_fint: SCF of atom 2 displaced along ") + run +
                                 " not converged in 2 cycles; last energy change ";
    EXPECT_NE(out.find(expected), std::string::npos) << out;
  }
  for (char c : out) lines += c == '\n';
  EXPECT_EQ(lines, 6) << out;
  EXPECT_TRUE(std::any_of(r.gd.begin(), r.gd.end(), [](double x) { return x != 0.0; }));
}

// Atoms moved along turned axes (those of a grid frame) give the derivatives
// along the input axes that moving along the input axes gives, to the
// central difference's truncation and the SCF's convergence.
TEST(DisplacedDerivatives, TurnedAxesGiveTheInputAxesDerivatives) {
  const scf_test::Molecule m = scf_test::water("STO-3G", "HF");
  const int64_t n = m.nbas;
  const foundation::Frame turned = {-0.62937505, 0.14388175, 0.76366556, 0.37318028, -0.80602172,
                                    0.45941862,  0.68163299, 0.57413154, 0.45359612};
  const auto derivatives = [&](const foundation::Frame* axes) {
    Row r(n, 7.0);
    sd::DisplacedSetup setup = setup_of(m);
    setup.axes = axes;
    sd::displaced_derivatives(scf::Method::hf, sd::IntegralMode::stored, "test", 2, setup, coords(m),
                              {foundation::Arr4(r.gd.data(), 3, n, n, 2), foundation::Arr4(r.gw.data(), 3, n, n, 2),
                               foundation::Mat(r.mu.data(), 3, 3), foundation::Mat(r.al.data(), 3, 9)});
    return r;
  };
  const Row input = derivatives(nullptr), frame = derivatives(&turned);
  const auto expect_near = [](const std::vector<double>& a, const std::vector<double>& b, double within) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], within) << i;
  };
  expect_near(frame.gd, input.gd, 1.0e-5);
  expect_near(frame.gw, input.gw, 1.0e-3);  // eV/angstrom
  expect_near(frame.mu, input.mu, 1.0e-5);
  expect_near(frame.al, input.al, 0.0);
}
