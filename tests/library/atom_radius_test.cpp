// The outermost-orbital radius: closed forms for one Gaussian, the hydrogen
// atom in two bases, and the 1/r matrix against a quadrature on points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "library/free_atom.hpp"
#include "model_system.hpp"
#include "support/expect_stop.h"
#include "support/molecule_fixture.hpp"

namespace {

constexpr double kPi = 3.141592653589793;

std::vector<double> rinv(const fixture::Molecule& m) {
  std::vector<double> R(int64_t{m.nbas} * m.nbas, -1.0);
  const int32_t natom = 0;
  calcrinv(&natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
           m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
           m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), R.data());
  return R;
}

// One normalised s primitive exp(-a r^2) on a hand-made shell table.
struct OnePrimitive {
  int32_t nshell = 1, nbas = 1, shltyp = 1, sh2a = 1, kcntr = 1, tp2pp[7] = {1}, lmsh[14] = {0}, ncart[7] = {1},
          lmncart[63] = {0};
  double cfcart[21] = {1.0}, expnt[6], ccoef[42] = {1.0}, xyz[3];
  OnePrimitive(double a, double z) : expnt{a}, xyz{0.0, 0.0, z} {}
  double rinv() const {
    const int32_t natom = 1;
    double R = 0.0;
    calcrinv(&natom, xyz, &nbas, &nshell, &shltyp, &sh2a, tp2pp, lmsh, &kcntr, ncart, lmncart, cfcart, expnt, ccoef,
             &R);
    return R;
  }
};

TEST(Radius, OneGaussianHasItsClosedForms) {
  for (double a : {0.3, 2.0, 45.0}) {
    const double one = 1.0, R = OnePrimitive(a, 0.0).rinv();
    const int32_t n = 1;
    double r = 0.0;
    radius_imi(&n, &one, &R, &r);
    EXPECT_NEAR(r, std::sqrt(kPi / (8.0 * a)), 1e-12 * r) << a;
    // Centred at distance D from the origin: <1/r> = erf(sqrt(2a) D) / D.
    const double D = 0.7;
    EXPECT_NEAR(OnePrimitive(a, D).rinv(), std::erf(std::sqrt(2.0 * a) * D) / D, 1e-12) << a;
  }
}

// The exact hydrogen 1s has r = a0; the finite bases fall short of it.
TEST(Radius, HydrogenAtomInTwoBases) {
  for (const auto& [basis, expected] : {std::pair<const char*, double>{"STO-3G", 0.4314131}, {"6-31G", 0.5249255}}) {
    auto h = model_test::atom(1, basis, 2);
    h.hf(1);
    const int64_t n = h.nbas;
    std::vector<double> O(2 * n * n, -1.0);
    outmostao(&h.nbas, h.S.data(), h.T.data(), h.Vne.data(), h.gamma.data(), h.rho.data(), O.data());
    const auto m = fixture::build(basis, {1}, {0.0, 0.0, 0.0});
    const auto R = rinv(m);
    double r = 0.0;
    radius_imi(&h.nbas, O.data(), R.data(), &r);
    EXPECT_NEAR(r, expected, 1e-6) << basis;
    // No beta electron: a zero block and an infinite radius.
    radius_imi(&h.nbas, O.data() + n * n, R.data(), &r);
    EXPECT_EQ(r, std::numeric_limits<double>::infinity()) << basis;
    for (int64_t k = 0; k < n * n; ++k) EXPECT_EQ(O[n * n + k], 0.0);
  }
}

// Gauss-Legendre nodes and weights on [-1, 1].
void gauss_legendre(int n, std::vector<double>& x, std::vector<double>& w) {
  x.resize(n);
  w.resize(n);
  for (int i = 0; i < n; ++i) {
    double z = std::cos(kPi * (i + 0.75) / (n + 0.5)), dp = 0.0;
    for (int it = 0; it < 100; ++it) {
      double p0 = 1.0, p1 = z;
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      dp = n * (z * p1 - p0) / (z * z - 1.0);
      const double dz = p1 / dp;
      z -= dz;
      if (std::fabs(dz) < 1e-16) break;
    }
    x[i] = z;
    w[i] = 2.0 / ((1.0 - z * z) * dp * dp);
  }
}

// C/6-31G(d) with six d functions at the origin: R against a product
// quadrature (logarithmic radial grid, Gauss-Legendre in cos theta, uniform
// in phi) of the basis values that list_basis gives.
TEST(Radius, CalcrinvMatchesQuadrature) {
  const auto m = fixture::build("6-31GxC", {6}, {0.0, 0.0, 0.0});
  const int64_t n = m.nbas;
  const auto R = rinv(m);
  double largest = 0.0;
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j) {
      EXPECT_EQ(R[i * n + j], R[j * n + i]);
      largest = std::max(largest, std::fabs(R[i * n + j]));
    }
  std::vector<double> ct, wt;
  gauss_legendre(10, ct, wt);
  const int nphi = 12, nrad = 600;
  const double u0 = std::log(1e-6), u1 = std::log(12.0), du = (u1 - u0) / (nrad - 1);
  std::vector<double> pts, wq;
  for (int k = 0; k < nrad; ++k) {
    const double r = std::exp(u0 + du * k);
    const double wr = (k == 0 || k == nrad - 1 ? 0.5 : 1.0) * du * r * r;  // r^3 du / r
    for (size_t t = 0; t < ct.size(); ++t)
      for (int p = 0; p < nphi; ++p) {
        const double st = std::sqrt(1.0 - ct[t] * ct[t]), phi = 2.0 * kPi * p / nphi;
        pts.insert(pts.end(), {r * st * std::cos(phi), r * st * std::sin(phi), r * ct[t]});
        wq.push_back(wr * wt[t] * 2.0 * kPi / nphi);
      }
  }
  const int32_t ngrid = static_cast<int32_t>(wq.size());
  std::vector<double> baslist(4 * wq.size() * n);
  list_basis(&m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
             m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &ngrid,
             pts.data(), baslist.data());
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j <= i; ++j) {
      double sum = 0.0;
      for (int64_t p = 0; p < ngrid; ++p) sum += wq[p] * baslist[4 * (i * ngrid + p)] * baslist[4 * (j * ngrid + p)];
      EXPECT_NEAR(R[j * n + i], sum, 1e-6 * largest) << i << "," << j;
    }
  // The operator sits at the origin, not on the atom.
  const auto moved = fixture::build("6-31GxC", {6}, {0.0, 0.0, 0.4});
  EXPECT_LT(rinv(moved)[0], R[0] - 1e-3);
}

TEST(Radius, OutmostaoEdges) {
  // One function: P itself.
  const int32_t one = 1;
  const double S1 = 1.0, h1 = -1.0, h2 = 0.0, G1[2] = {0.0, 0.0}, P1[2] = {0.8, 0.3};
  double O1[2];
  outmostao(&one, &S1, &h1, &h2, G1, P1, O1);
  EXPECT_EQ(O1[0], 0.8);
  EXPECT_EQ(O1[1], 0.3);
  // More electrons than orbitals, and a NaN in the Fock matrix.
  const int32_t two = 2;
  const double S[4] = {1, 0, 0, 1}, h[4] = {-2, 0, 0, -1}, z[4] = {}, G[8] = {};
  const double P[8] = {3, 0, 0, 0, 1, 0, 0, 0};
  double O[8];
  EXPECT_STOPS(outmostao(&two, S, h, z, G, P, O), "Basis set is not large enough in outmostAO.");
  const double hnan[4] = {-2, 0, 0, std::numeric_limits<double>::quiet_NaN()};
  const double P2[8] = {1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_STOPS(outmostao(&two, S, hnan, z, G, P2, O), "NaN is detected in outmostAO.");
  outmostao(&two, S, h, z, G, P2, O);
  EXPECT_NEAR(O[0], 1.0, 1e-15);  // the lowest orbital is function 1
  EXPECT_NEAR(O[3], 0.0, 1e-15);
}

}  // namespace
