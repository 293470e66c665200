// The exchange-correlation matrix as the derivative of the exchange-correlation
// energy by the density matrix, its shell-pair mask and symmetry,
// the energy integrals and the electronic energy terms.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "basis_fixture.hpp"
#include "grid/xc_integration.h"
#include "grid/xc_integration.hpp"
#include "support/expect_stop.h"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;
using foundation::CVec;

// Water in 3-21G with an open-shell density built from random orthonormal-ish
// orbitals (only the lower triangle matters).
struct XcCase {
  grid_test::BasisOnGrid b{"3-21G", grid_test::water()};
  std::vector<double> rho, srho;

  XcCase() {
    const int64_t n = b.nbas;
    rho.assign(2 * n * n, 0.0);
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-0.3, 0.3);
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < 5 - s; ++k) {
        std::vector<double> c(n);
        for (double& x : c) x = u(gen);
        c[k] += 1.0;
        for (int64_t i = 0; i < n; ++i)
          for (int64_t j = 0; j < n; ++j) rho[i + n * j + n * n * s] += 0.9 * c[i] * c[j];
      }
    srho.assign(8 * b.mol.ngrid, 0.0);
    update();
  }

  void update() {
    grid::list_density(b.nbas, CArr3(rho.data(), b.nbas, b.nbas, 2), b.mol.ngrid,
                       CArr3(b.baslist.data(), 4, b.mol.ngrid, b.nbas), foundation::Mat(srho.data(), 8, b.mol.ngrid));
  }

  grid::XcMatrixInput input() const {
    grid::XcMatrixInput in = b.xc_input();
    in.srho = CMat(srho.data(), 8, b.mol.ngrid);
    return in;
  }

  double exc(const char* name, double xfrac) {
    double e[3];
    const foundation::Text<10> dfname(name);
    grid::energyexc(b.mol.ngrid, CVec(b.mol.wght.data(), b.mol.ngrid), CMat(srho.data(), 8, b.mol.ngrid),
                    dfname.field(), xfrac, e);
    return e[0];
  }

  std::vector<double> vxc(const char* name, double xfrac) {
    std::vector<double> v(2 * b.nbas * b.nbas, -1.0);
    const foundation::Text<10> dfname(name);
    grid::calcvxchcorr(input(), dfname.field(), xfrac, Arr3(v.data(), b.nbas, b.nbas, 2));
    return v;
  }
};

// vxc(i,j,s) = dE_xc/dP^s_ij: a change h of the stored lower element (j,i)
// changes the symmetric matrix at (i,j) and (j,i), so dE = 2 vxc(i,j) h off
// the diagonal and vxc(i,i) h on it.
TEST(XcMatrix, IsDerivativeOfEnergy) {
  XcCase c;
  const int64_t n = c.b.nbas;
  for (const auto& [name, xfrac] : {std::pair{"BLYP", 0.0}, std::pair{"B3LYP", 0.2}}) {
    const auto v = c.vxc(name, xfrac);
    const std::pair<int, int> elements[] = {{1, 1}, {5, 3}, {13, 4}, {12, 10}};
    for (int s = 0; s < 2; ++s)
      for (const auto& [j, i] : elements) {
        double& p = c.rho[(j - 1) + n * (i - 1) + n * n * s];
        const double p0 = p, h = 1e-4;
        p = p0 + h;
        c.update();
        const double ep = c.exc(name, xfrac);
        p = p0 - h;
        c.update();
        const double em = c.exc(name, xfrac);
        p = p0;
        const double fd = (ep - em) / (2 * h) / (i == j ? 1.0 : 2.0);
        const double an = v[(i - 1) + n * (j - 1) + n * n * s];
        EXPECT_NEAR(an, fd, 2e-7 * std::abs(fd) + 1e-9) << name << " spin " << s + 1 << " (" << i << "," << j << ")";
      }
    c.update();
  }
}

TEST(XcMatrix, MaskSymmetryThreadsAndSpins) {
  XcCase c;
  const int64_t n = c.b.nbas;
  // Shells 2 and 5 (on O and on H) are declared a negligible pair.
  c.b.shpairflag[(2 - 1) + c.b.nshell * (5 - 1)] = 0;
  c.b.shpairflag[(5 - 1) + c.b.nshell * (2 - 1)] = 0;
  const auto v = c.vxc("BLYP", 0.0);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 1; i <= n; ++i)
      for (int64_t j = 1; j <= n; ++j) {
        const double vij = v[(i - 1) + n * (j - 1) + n * n * s], vji = v[(j - 1) + n * (i - 1) + n * n * s];
        EXPECT_EQ(vij, vji);
        const int si = c.b.pp2tp[2 * (i - 1)], sj = c.b.pp2tp[2 * (j - 1)];
        if ((si == 2 && sj == 5) || (si == 5 && sj == 2)) {
          EXPECT_EQ(vij, 0.0);
        }
        if (i == j) {
          EXPECT_NE(vij, 0.0);
        }
      }
  // The result does not depend on the number of threads.
  const int saved = omp_get_max_threads();
  omp_set_num_threads(1);
  const auto serial = c.vxc("BLYP", 0.0);
  omp_set_num_threads(saved);
  EXPECT_EQ(serial, v);
  // Equal spin densities give equal spin blocks.
  for (int64_t k = 0; k < n * n; ++k) c.rho[n * n + k] = c.rho[k];
  c.update();
  const auto closed = c.vxc("B3LYP", 0.2);
  for (int64_t k = 0; k < n * n; ++k) EXPECT_EQ(closed[k], closed[n * n + k]);
  // ... and equal to the integral written out point by point.
  const int64_t ng = c.b.mol.ngrid;
  const double xfrac = 0.2;
  for (const auto& [i, j] : {std::pair{1, 1}, std::pair{3, 9}, std::pair{7, 12}}) {
    double sum = 0.0;
    for (int64_t g = 0; g < ng; ++g) {
      double v[5];
      grid::v_xc_b3lyp5(&c.srho[8 * g], &xfrac, v);
      const double* fi = &c.b.baslist[4 * (g + ng * (i - 1))];
      const double* fj = &c.b.baslist[4 * (g + ng * (j - 1))];
      double dot = 0.0;
      for (int k = 1; k <= 3; ++k)
        dot += (2 * v[2] * c.srho[8 * g + 1 + k] + v[4] * c.srho[8 * g + 4 + k]) * (fi[0] * fj[k] + fj[0] * fi[k]);
      sum += c.b.mol.wght[g] * (v[0] * fi[0] * fj[0] + dot);
    }
    EXPECT_NEAR(closed[(i - 1) + n * (j - 1)], sum, 1e-12 * (1 + std::abs(sum))) << i << "," << j;
  }
}

// The potential pass that also sums the energy: the same matrix, and the
// energy that energyexc gives for the same densities, whatever the threads.
// The basis values of the first 200 points are zeroed, so that their blocks
// have no functions while their densities stay: the energy still counts them.
// Tolerance 1e-13 relative: both sum the same point values in the same order.
TEST(XcMatrix, PotentialPassGivesEnergy) {
  XcCase c;
  const int64_t n = c.b.nbas, ng = c.b.mol.ngrid;
  for (int64_t f = 0; f < n; ++f) std::fill_n(&c.b.baslist[4 * ng * f], 4 * 200, 0.0);
  const grid::BlockPlan plan = grid::plan_blocks(c.input().baslist);
  ASSERT_TRUE(plan.functions(0).empty() && plan.functions(1).empty());
  for (const auto& [name, xfrac] : {std::pair{"BLYP", 0.0}, std::pair{"B3LYP", 0.2}, std::pair{"SVWN", 0.0},
                                    std::pair{"PFOP", 0.0}}) {
    const foundation::Text<10> dfname(name);
    double ref[3];
    grid::energyexc(c.b.mol.ngrid, CVec(c.b.mol.wght.data(), c.b.mol.ngrid), CMat(c.srho.data(), 8, c.b.mol.ngrid),
                    dfname.field(), xfrac, ref);
    const auto alone = c.vxc(name, xfrac);
    const int saved = omp_get_max_threads();
    for (const int threads : {1, saved}) {
      omp_set_num_threads(threads);
      std::vector<double> v(2 * n * n, -1.0);
      double exc[3] = {0, 0, 0};
      grid::calcvxchcorr(c.input(), plan, dfname.field(), xfrac, Arr3(v.data(), n, n, 2), exc);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(exc[k], ref[k], 1e-13 * std::abs(ref[0])) << name << " term " << k + 1 << ", " << threads;
      for (size_t i = 0; i < v.size(); ++i) ASSERT_NEAR(v[i], alone[i], 1e-13 * (1.0 + std::abs(alone[i]))) << name;
    }
    omp_set_num_threads(saved);
  }
}

// The Kohn-Sham cycle's one pass (densities made block by block just before
// the functional reads them) against list_density then calcvxchcorr: the
// same densities, matrix and energies to the bit, for an open shell and a
// closed one, with blocks that have no functions, at one and many threads.
TEST(XcMatrix, DensityAndPotentialInOnePassGiveTheSameBits) {
  XcCase c;
  const int64_t n = c.b.nbas, ng = c.b.mol.ngrid;
  for (int64_t f = 0; f < n; ++f) std::fill_n(&c.b.baslist[4 * ng * f], 4 * 200, 0.0);
  const grid::BlockPlan plan = grid::plan_blocks(c.input().baslist);
  ASSERT_TRUE(plan.functions(0).empty());
  const foundation::Text<10> dfname("B3LYP");
  for (const bool closed : {false, true}) {
    if (closed) std::copy_n(c.rho.begin(), n * n, c.rho.begin() + n * n);
    c.update();
    const std::vector<double> srho = c.srho;
    std::vector<double> ref(2 * n * n);
    double ref_exc[3];
    grid::calcvxchcorr(c.input(), plan, dfname.field(), 0.2, Arr3(ref.data(), n, n, 2), ref_exc);
    const int saved = omp_get_max_threads();
    for (const int threads : {1, saved}) {
      omp_set_num_threads(threads);
      std::fill(c.srho.begin(), c.srho.end(), -1.0);
      std::vector<double> v(2 * n * n, -1.0);
      double exc[3] = {0, 0, 0};
      grid::density_and_vxc(c.input(), plan, CArr3(c.rho.data(), n, n, 2), foundation::Mat(c.srho.data(), 8, ng),
                            dfname.field(), 0.2, Arr3(v.data(), n, n, 2), exc);
      EXPECT_EQ(c.srho, srho) << "closed " << closed << ", " << threads << " threads";
      EXPECT_EQ(v, ref) << "closed " << closed << ", " << threads << " threads";
      for (int k = 0; k < 3; ++k) EXPECT_EQ(exc[k], ref_exc[k]) << "term " << k + 1;
    }
    omp_set_num_threads(saved);
  }
}

TEST(XcMatrix, EmptyGridUnknownNames) {
  XcCase c;
  grid::XcMatrixInput in = c.input();
  in.ngrid = 0;
  std::vector<double> v(2 * c.b.nbas * c.b.nbas, -1.0);
  grid::calcvxchcorr_sub(in, grid::v_xc_blyp, 0.0, Arr3(v.data(), c.b.nbas, c.b.nbas, 2));
  for (double x : v) EXPECT_EQ(x, 0.0);
  const foundation::Text<10> svwn("SVWN      ");
  grid::calcvxchcorr(c.input(), svwn.field(), 0.0, Arr3(v.data(), c.b.nbas, c.b.nbas, 2));
  EXPECT_NE(v[0], 0.0);
  for (const char* bad : {"svwn", " SVWN", "HF"}) {
    const foundation::Text<10> name(bad);
    EXPECT_STOPS(grid::calcvxchcorr(c.input(), name.field(), 0.0, Arr3(v.data(), c.b.nbas, c.b.nbas, 2)),
                 "Wrong DFname in calcvXchCorr.");
    double e[3];
    EXPECT_STOPS(grid::energyexc(c.b.mol.ngrid, CVec(c.b.mol.wght.data(), c.b.mol.ngrid),
                                 CMat(c.srho.data(), 8, c.b.mol.ngrid), name.field(), 0.0, e),
                 "Wrong DFname in EnegyExc.");
  }
}

TEST(XcEnergy, GridSumsOfTheEnergyDensities) {
  XcCase c;
  const int32_t ng = c.b.mol.ngrid;
  double exc[3];
  const double xfrac = 0.2;
  energyexc(&ng, c.b.mol.wght.data(), c.srho.data(), "B3LYP     ", &xfrac, exc);
  double ref[3] = {0, 0, 0};
  for (int32_t g = 0; g < ng; ++g) {
    double e[3];
    grid::e_xc_b3lyp5(&c.srho[8 * g], &xfrac, e);
    for (int k = 0; k < 3; ++k) ref[k] += e[k] * c.b.mol.wght[g];
  }
  for (int k = 0; k < 3; ++k) EXPECT_EQ(exc[k], ref[k]);
  EXPECT_NEAR(exc[0], exc[1] + exc[2], 1e-12 * std::abs(exc[0]));
  const int32_t zero = 0;
  energyexc(&zero, c.b.mol.wght.data(), c.srho.data(), "SVWN      ", &xfrac, exc);
  EXPECT_EQ(exc[0] + exc[1] + exc[2], 0.0);
  double s = 5.0;
  integmain(&zero, nullptr, nullptr, &s);
  EXPECT_EQ(s, 0.0);
}

TEST(EnergyTerms, ClosedFormOverFullMatrices) {
  const int32_t n = 3;
  std::vector<double> t(9), vne(9), v(18), rho(18);
  for (int k = 0; k < 9; ++k) t[k] = 0.1 * k + 1, vne[k] = -0.3 * k;
  for (int k = 0; k < 18; ++k) v[k] = 0.05 * k * k - 1, rho[k] = std::sin(k + 1.0);  // not symmetric
  double eele[3];
  energyedx(&n, t.data(), vne.data(), v.data(), rho.data(), eele);
  double kin = 0, pot = 0;
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 9; ++k) {
      kin += t[k] * rho[9 * s + k];
      pot += rho[9 * s + k] * (vne[k] + 0.5 * v[9 * s + k]);
    }
  EXPECT_NEAR(eele[1], kin, 1e-14 * std::abs(kin));
  EXPECT_NEAR(eele[2], pot, 1e-14 * std::abs(pot));
  EXPECT_EQ(eele[0], eele[1] + eele[2]);
  std::vector<double> zero(18, 0.0);
  energyedx(&n, t.data(), vne.data(), v.data(), zero.data(), eele);
  EXPECT_EQ(eele[0] + eele[1] + eele[2], 0.0);
  const int32_t none = 0;
  eele[0] = eele[1] = eele[2] = 9.0;
  energyedx(&none, t.data(), vne.data(), v.data(), rho.data(), eele);
  EXPECT_EQ(eele[0] + eele[1] + eele[2], 0.0);
}

}  // namespace
