// TDA and RPA excitations of water against reference programs, the columns
// of the matrices against the J/K response of one excitation, the
// one-excitation closed form, a symmetric diagonalisation of the same A, and
// the solvers' refusals, unstable references included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/linear_algebra.hpp"
#include "response/excited_solvers.hpp"
#include "response/excited_symmetric.hpp"
#include "response/jk_build.hpp"
#include "response/mp2.hpp"
#include "support/expect_stop.h"
#include "tests/response/integral_system.hpp"

namespace {

using response::Method;
using response::Spin;
using response::Window;

constexpr double kHartree = 27.21138504118464;
constexpr double kFileF = 7.619964;  // f in e A^2 eV per dimensionless f at E in eV

struct Records {
  std::vector<double> singlet, triplet;
  double E(bool s, int64_t k) const { return (s ? singlet : triplet)[5 * (k - 1)]; }
  double f(int64_t k) const { return singlet[5 * (k - 1) + 4]; }
};

Records solve(Method m, Window w) {
  const response_test::HartreeFock& hf = response_test::water_hf();
  const int64_t n = hf.sys.n, d = w.ndim();
  Records r{std::vector<double>(5 * d), std::vector<double>(5 * d)};
  response::tdhf_excite(m == Method::tda ? "TDA" : "RPA", hf.sys.stored(),
                        foundation::CArr3(hf.sys.dipint.data(), n, n, 3), foundation::CMat(hf.eorb.data(), n, 2),
                        foundation::CMat(hf.corb.data(), n, n), w, foundation::Mat(r.singlet.data(), 5, d),
                        foundation::Mat(r.triplet.data(), 5, d));
  return r;
}

struct Expected {
  Method method;
  Window window;
  std::vector<double> singlets, f, triplets;  // eV, file unit
};

TEST(ExcitedStates, WaterAgainstReferencePrograms) {
  // psi4 1.3.2 full diagonalisations in the window without the O 1s orbital,
  // and NWChem 7.0.2 CIS/TDHF over all orbitals (Ncore = 0).
  const std::vector<Expected> cases = {
      {Method::tda, {1, 5, 14}, {9.592845, 11.453723, 12.384905}, {0.130300, 0.0, 0.910275}, {8.625905, 10.724276}},
      {Method::rpa, {1, 5, 14}, {9.523199, 11.377164, 12.302232}, {0.138824, 0.0, 0.853109}, {8.488629, 10.417740}},
      {Method::tda, {0, 5, 14}, {0.3525231998 * kHartree}, {0.01710399 * kFileF}, {0.3169886222 * kHartree}},
      {Method::rpa, {0, 5, 14}, {0.3499307618 * kHartree}, {0.01822929 * kFileF}, {0.3119382728 * kHartree}},
  };
  for (const Expected& c : cases) {
    const Records r = solve(c.method, c.window);
    for (size_t k = 1; k <= c.singlets.size(); ++k) {
      EXPECT_NEAR(r.E(true, k), c.singlets[k - 1], 1e-4) << "singlet " << k << " Ncore " << c.window.Ncore;
      EXPECT_NEAR(r.f(k), c.f[k - 1], 2e-4) << "f " << k << " Ncore " << c.window.Ncore;
    }
    for (size_t k = 1; k <= c.triplets.size(); ++k)
      EXPECT_NEAR(r.E(false, k), c.triplets[k - 1], 1e-4) << "triplet " << k << " Ncore " << c.window.Ncore;
    for (int64_t k = 1; k <= c.window.ndim(); ++k)
      for (int64_t row = 2; row <= 5; ++row) ASSERT_EQ(r.triplet[5 * (k - 1) + row - 1], 0.0);
  }
}

TEST(ExcitedStates, OneExcitationIsTheClosedForm) {
  // HOMO -> LUMO alone: A = e_a - e_i + 2(ia|ia) - (ii|aa) (singlet) and
  // e_a - e_i - (ii|aa) (triplet); mu = sqrt(2) <a|r|i>.
  const response_test::HartreeFock& hf = response_test::water_hf();
  const int64_t n = hf.sys.n, c = n * (n + 1) / 2, i = 5, a = 6;
  std::vector<double> movint(2 * c * c);
  response::rotatevint_sub(hf.sys.packed(), foundation::CArr3(hf.corb.data(), n, n, 2), 1,
                           foundation::Arr3(movint.data(), c, c, 2));
  const auto mo = [&](int64_t p, int64_t q, int64_t r, int64_t s) {
    return movint[(hf.sys.m.pq2i[(p - 1) + n * (q - 1)] - 1) + c * (hf.sys.m.pq2i[(r - 1) + n * (s - 1)] - 1)];
  };
  const double de = hf.eorb[a - 1] - hf.eorb[i - 1];
  const Records tda = solve(Method::tda, {4, 5, 1});
  EXPECT_NEAR(tda.E(true, 1), de + 2.0 * mo(i, a, i, a) - mo(i, i, a, a), 1e-10);
  EXPECT_NEAR(tda.E(false, 1), de - mo(i, i, a, a), 1e-10);
  double mu2 = 0.0;
  for (int64_t k = 1; k <= 3; ++k) {
    double dip = 0.0;
    for (int64_t nu = 1; nu <= n; ++nu)
      for (int64_t m = 1; m <= n; ++m)
        dip += hf.corb[(m - 1) + n * (a - 1)] * hf.sys.dipint[(m - 1) + n * (nu - 1) + n * n * (k - 1)] *
               hf.corb[(nu - 1) + n * (i - 1)];
    EXPECT_NEAR(std::abs(tda.singlet[k]), std::sqrt(2.0) * std::abs(dip), 1e-10);
    mu2 += 2.0 * dip * dip;
  }
  EXPECT_NEAR(tda.f(1), 2.0 / 3.0 * tda.E(true, 1) * mu2, 1e-10);
}

TEST(ExcitedStates, TdaEnergiesEqualASymmetricDiagonalisation) {
  const response_test::HartreeFock& hf = response_test::water_hf();
  const int64_t n = hf.sys.n;
  const Window w{1, 5, 13};
  const int64_t d = w.ndim();
  std::vector<double> A(d * d), sym(d * d), wvals(d), work(d);
  response::excitation_matrices(Method::tda, Spin::singlet, hf.sys.stored(), foundation::CMat(hf.eorb.data(), n, 2),
                                foundation::CMat(hf.corb.data(), n, n), w, foundation::Mat(A.data(), d, d),
                                foundation::Mat());
  for (int64_t j = 0; j < d; ++j)
    for (int64_t i = 0; i < d; ++i) sym[i + d * j] = 0.5 * (A[i + d * j] + A[j + d * i]);
  int32_t ill = 0;
  foundation::hoqrvd(foundation::Mat(sym.data(), d, d), d, foundation::Vec(wvals.data(), d),
                     foundation::Vec(work.data(), d), 1e-14, ill);
  ASSERT_EQ(ill, 0);
  std::sort(wvals.begin(), wvals.end());
  const Records r = solve(Method::tda, w);
  for (int64_t k = 1; k <= d; ++k) EXPECT_NEAR(r.E(true, k), wvals[k - 1], 1e-8) << k;
}

TEST(ExcitedStates, ColumnsAreTheJKResponseOfOneExcitation) {
  // Column jb from its definition: J and K of D = c_b c_j^T by the general
  // J/K build, transformed to the window (an algorithm independent of the
  // partial four-index transformation the builders use).
  const response_test::HartreeFock& hf = response_test::water_hf();
  const int64_t n = hf.sys.n;
  const Window w{1, 5, 14};
  const int64_t d = w.ndim(), nv = w.Nvir, no = w.nocc();
  const foundation::CMat e(hf.eorb.data(), n, 2), C(hf.corb.data(), n, n);
  std::vector<double> A(d * d), amb(d * d), apb(d * d);
  response::excitation_matrices(Method::tda, Spin::singlet, hf.sys.stored(), e, C, w, foundation::Mat(A.data(), d, d),
                                foundation::Mat());
  response::excitation_matrices(Method::rpa, Spin::singlet, hf.sys.stored(), e, C, w, foundation::Mat(amb.data(), d, d),
                                foundation::Mat(apb.data(), d, d));
  for (const auto& [j, b] : {std::pair<int64_t, int64_t>{1, 1}, {3, 7}, {4, 14}}) {
    std::vector<double> D(n * n), J(n * n), K(n * n), Kt(n * n);
    for (int64_t mu = 1; mu <= n; ++mu)
      for (int64_t nu = 1; nu <= n; ++nu) D[(nu - 1) + n * (mu - 1)] = C(nu, w.Nocc + b) * C(mu, w.Ncore + j);
    response::constructjk(hf.sys.stored(), D.data(), J.data(), K.data());
    for (int64_t q = 0; q < n; ++q)
      for (int64_t p = 0; p < n; ++p) Kt[p + n * q] = K[q + n * p];
    std::vector<double> jmo(d), kmo(d), ktmo(d);
    response::makemodpli(C, foundation::CMat(J.data(), n, n), w, foundation::Mat(jmo.data(), nv, no));
    response::makemodpli(C, foundation::CMat(K.data(), n, n), w, foundation::Mat(kmo.data(), nv, no));
    response::makemodpli(C, foundation::CMat(Kt.data(), n, n), w, foundation::Mat(ktmo.data(), nv, no));
    const int64_t col = (j - 1) * nv + b;
    for (int64_t row = 1; row <= d; ++row) {
      const double diag = row == col ? e(w.Nocc + b, 1) - e(w.Ncore + j, 1) : 0.0;
      const int64_t at = (row - 1) + d * (col - 1);
      EXPECT_NEAR(A[at], diag + 2.0 * jmo[row - 1] - kmo[row - 1], 1e-10) << row << " " << col;
      EXPECT_NEAR(amb[at], diag + ktmo[row - 1] - kmo[row - 1], 1e-10) << row << " " << col;
      EXPECT_NEAR(apb[at], diag + 4.0 * jmo[row - 1] - kmo[row - 1] - ktmo[row - 1], 1e-10) << row << " " << col;
    }
  }
}

TEST(ExcitedStates, RpaMatricesOfBothSpins) {
  // A - B is the same for both spins; A + B differs by 4(ia|jb) = 2 (A_s - A_t).
  const response_test::HartreeFock& hf = response_test::water_hf();
  const int64_t n = hf.sys.n;
  const Window w{1, 5, 4};
  const int64_t d = w.ndim();
  std::vector<double> amb[2], apb[2], a[2];
  for (int s = 0; s < 2; ++s) {
    const Spin spin = s == 0 ? Spin::singlet : Spin::triplet;
    amb[s].resize(d * d);
    apb[s].resize(d * d);
    a[s].resize(d * d);
    const foundation::CMat e(hf.eorb.data(), n, 2), C(hf.corb.data(), n, n);
    response::excitation_matrices(Method::rpa, spin, hf.sys.stored(), e, C, w, foundation::Mat(amb[s].data(), d, d),
                                  foundation::Mat(apb[s].data(), d, d));
    response::excitation_matrices(Method::tda, spin, hf.sys.stored(), e, C, w, foundation::Mat(a[s].data(), d, d),
                                  foundation::Mat());
  }
  for (int64_t i = 0; i < d * d; ++i) {
    ASSERT_NEAR(amb[0][i], amb[1][i], 1e-10);
    ASSERT_NEAR(apb[0][i] - apb[1][i], 2.0 * (a[0][i] - a[1][i]), 1e-10);
  }
}

TEST(ExcitedStates, WindowEdgesAndRefusals) {
  const response_test::HartreeFock& hf = response_test::water_hf();
  const int64_t n = hf.sys.n;
  const foundation::CArr3 dip(hf.sys.dipint.data(), n, n, 3);
  const foundation::CMat C(hf.corb.data(), n, n);
  std::vector<double> rec(5 * 14, 7.0), other(5 * 14, 7.0);
  // A method other than RPA and TDA leaves the records untouched.
  response::tdhf_excite("HF", hf.sys.stored(), dip, foundation::CMat(hf.eorb.data(), n, 2), C, {1, 5, 14},
                        foundation::Mat(rec.data(), 5, 14), foundation::Mat(other.data(), 5, 14));
  EXPECT_TRUE(std::all_of(rec.begin(), rec.end(), [](double x) { return x == 7.0; }));
  // No virtual orbital: nothing happens.
  response::excite(Method::tda, Spin::singlet, hf.sys.stored(), dip, foundation::CMat(hf.eorb.data(), n, 2), C,
                   {1, 5, 0}, foundation::Mat(rec.data(), 5, 0));
  EXPECT_STOPS(
      response::excite(Method::rpa, Spin::triplet, hf.sys.stored(), dip, foundation::CMat(hf.eorb.data(), n, 2), C,
                       {5, 5, 3}, foundation::Mat(rec.data(), 5, 0)),
      "Invalid Ncore which is larger than or equal to Nocc.");
  // A NaN or an infinity in the matrix (here through an orbital energy).
  const struct {
    Method method;
    Spin spin;
    double bad;
    const char* message;
  } bad[] = {
      {Method::tda, Spin::singlet, std::numeric_limits<double>::quiet_NaN(), "NaN is detected in TDA_Excite_Singlet."},
      {Method::tda, Spin::triplet, std::numeric_limits<double>::infinity(), "NaN is detected in TDA_Excite_Triplet."},
      {Method::rpa, Spin::singlet, std::numeric_limits<double>::infinity(), "NaN is detected in RPA_Excite_Singlet."},
      {Method::rpa, Spin::triplet, std::numeric_limits<double>::quiet_NaN(), "NaN is detected in RPA_Excite_Triplet."}};
  for (const auto& b : bad) {
    std::vector<double> eorb = hf.eorb;
    eorb[6] = b.bad;
    EXPECT_STOPS(response::excite(b.method, b.spin, hf.sys.stored(), dip, foundation::CMat(eorb.data(), n, 2), C,
                                  {1, 5, 3}, foundation::Mat(rec.data(), 5, 12)),
                 b.message);
  }
}

TEST(ExcitedStates, UnstableReferencesStopOnBothEigensolverPaths) {
  // Hartree-Fock references that are not a minimum have imaginary RPA roots
  // (E^2 < 0), which no path may turn into NaN records: the solver stops
  // and names the matrix that is not positive definite.  The general solver
  // takes H2 and water (no degenerate roots).  Be's threefold triplet makes
  // it fail in most runs, depending on the rounding of the thread sums, so
  // the symmetric form solves it: that form is checked directly to give
  // Be's negative roots.  A water reference with its LUMO pushed 20 eV below
  // the HOMO makes A - B indefinite too.
  const struct {
    const char* label;
    const response_test::HartreeFock& hf;
    Window window;
    Spin spin;
    double lumo_shift;  // eV added to orbital Nocc + 1
    bool general_path;  // the general solver converges (Be: either path)
    const char* message;
  } cases[] = {
      {"H2 4.0 A", response_test::stretched_h2_hf(), {0, 1, 3}, Spin::triplet, 0.0, true,
       "Eigensolver failed in RPA_Excite_Triplet: A+B is not positive definite (an unstable reference toward "
       "1 triplet excitation, E^2 = -"},
      {"Be", response_test::beryllium_hf(), {0, 2, 12}, Spin::triplet, 0.0, false,
       "Eigensolver failed in RPA_Excite_Triplet: A+B is not positive definite (an unstable reference toward "
       "3 triplet excitations, lowest E^2 = -"},
      {"water, LUMO below HOMO", response_test::water_hf(), {1, 5, 3}, Spin::singlet, -20.0, true,
       "Eigensolver failed in RPA_Excite_Singlet: A-B is not positive definite (an unstable reference)."},
  };
  for (const auto& c : cases) {
    const int64_t n = c.hf.sys.n, d = c.window.ndim();
    std::vector<double> eorb = c.hf.eorb;
    eorb[c.window.Nocc] += c.lumo_shift;
    const foundation::CMat e(eorb.data(), n, 2), C(c.hf.corb.data(), n, n);
    const foundation::CArr3 dip(c.hf.sys.dipint.data(), n, n, 3);
    // Which path the solver takes: the general one unless it fails.
    std::vector<double> amb(d * d), apb(d * d), m(d * d), vr(d * (d + 1)), vi(d * (d + 1)), cwork(2 * d), wr(d),
        wi(d);
    std::vector<int32_t> iwork(2 * d);
    response::excitation_matrices(Method::rpa, c.spin, c.hf.sys.stored(), e, C, c.window,
                                  foundation::Mat(amb.data(), d, d), foundation::Mat(apb.data(), d, d));
    response::makempmat(d, foundation::CMat(amb.data(), d, d), foundation::CMat(apb.data(), d, d),
                        foundation::Mat(m.data(), d, d));
    int32_t ill = -1;
    foundation::heqrvd(foundation::Mat(m.data(), d, d), d, foundation::Vec(wr.data(), d), foundation::Vec(wi.data(), d),
                       foundation::Mat(vr.data(), d, d + 1), foundation::Mat(vi.data(), d, d + 1), d, 1e-30,
                       foundation::IMat(iwork.data(), 2, d), foundation::Mat(cwork.data(), 2, d), ill);
    if (c.general_path) {
      EXPECT_EQ(ill, 0) << c.label;
    } else {
      std::vector<double> amb2(d * d), scratch(d * d);
      response::excitation_matrices(Method::rpa, c.spin, c.hf.sys.stored(), e, C, c.window,
                                    foundation::Mat(amb2.data(), d, d), foundation::Mat(apb.data(), d, d));
      EXPECT_EQ(response::symmetric_rpa_eigenpairs(foundation::Mat(amb2.data(), d, d),
                                                   foundation::CMat(apb.data(), d, d),
                                                   foundation::Mat(scratch.data(), d, d), d, wr.data(),
                                                   foundation::Mat(vr.data(), d, d + 1)),
                response::SymmetricEnd::solved)
          << c.label;
      EXPECT_LT(*std::min_element(wr.begin(), wr.end()), 0.0) << c.label;
    }
    std::vector<double> rec(5 * d, 0.0);
    EXPECT_STOPS(response::excite(Method::rpa, c.spin, c.hf.sys.stored(), dip, e, C, c.window,
                                  foundation::Mat(rec.data(), 5, d)),
                 c.message);
    // The driver's form returns the same message and leaves the records 0.
    std::fill(rec.begin(), rec.end(), 7.0);
    const std::string message = response::excite_unless_unstable(Method::rpa, c.spin, c.hf.sys.stored(), dip, e, C,
                                                                 c.window, foundation::Mat(rec.data(), 5, d));
    EXPECT_NE(message.find(c.message), std::string::npos) << c.label << ": " << message;
    EXPECT_TRUE(std::all_of(rec.begin(), rec.end(), [](double x) { return x == 0.0; })) << c.label;
    if (c.lumo_shift != 0.0) continue;
    // The singlets of the same reference are stable and all finite, and the
    // triplets' TDA roots (no square root) stay finite.
    for (const auto& [method, spin] : {std::pair{Method::rpa, Spin::singlet}, std::pair{Method::tda, Spin::triplet}}) {
      response::excite(method, spin, c.hf.sys.stored(), dip, e, C, c.window, foundation::Mat(rec.data(), 5, d));
      for (double x : rec) EXPECT_TRUE(std::isfinite(x)) << c.label;
    }
  }
}

TEST(Eigen2x2, BranchesAgainstTheirEigenEquations) {
  const std::vector<std::vector<double>> matrices = {
      {3.0, 0.5, 0.0, 5.0},   // m12 = 0, m11 < m22
      {5.0, 0.5, 0.0, 3.0},   // m12 = 0, m22 < m11
      {2.0, 0.0, 0.0, 2.0},   // m12 = 0, m11 = m22
      {2.0, 1.0, 3.0, 4.0},   // real pair
      {1.0, -2.0, 3.0, 1.5},  // complex pair
  };
  for (const auto& m : matrices) {
    double wr[2], wi[2], vr[4], vi[4];
    response::eigen2x2(foundation::CMat(m.data(), 2, 2), wr, wi, foundation::Mat(vr, 2, 2), foundation::Mat(vi, 2, 2));
    const double t = m[0] + m[3], det = m[0] * m[3] - m[1] * m[2];
    EXPECT_NEAR(wr[0] + wr[1], t, 1e-14);
    EXPECT_NEAR(wr[0] * wr[1] - wi[0] * wi[1], det, 1e-13);
    if (wi[0] == 0.0) {
      EXPECT_LE(wr[0], wr[1]);
    }
    for (int k = 0; k < 2; ++k) {
      const double* x = vr + 2 * k;
      const double* y = vi + 2 * k;
      // M (x + i y) = (wr + i wi)(x + i y)
      for (int r = 0; r < 2; ++r) {
        const double mx = m[r] * x[0] + m[r + 2] * x[1], my = m[r] * y[0] + m[r + 2] * y[1];
        EXPECT_NEAR(mx, wr[k] * x[r] - wi[k] * y[r], 1e-13);
        EXPECT_NEAR(my, wr[k] * y[r] + wi[k] * x[r], 1e-13);
      }
      EXPECT_NEAR(x[0] * x[0] + x[1] * x[1] + y[0] * y[0] + y[1] * y[1], 1.0, 1e-14);
    }
  }
}

}  // namespace
