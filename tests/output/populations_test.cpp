// Populations, spin contamination and moments: sum rules, closed-form cases
// and analytic second moments of normalised Gaussians.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "output/moments.h"
#include "output/moments.hpp"
#include "output/populations.h"
#include "output/populations.hpp"
#include "support/expect_stop.h"

namespace {

// An orthogonal matrix (n,n) from Givens rotations, column-major.
std::vector<double> orthogonal(int n, double seed) {
  std::vector<double> v(n * n, 0.0);
  for (int i = 0; i < n; ++i) v[i + n * i] = 1.0;
  for (int p = 0; p < n; ++p)
    for (int q = p + 1; q < n; ++q) {
      const double t = seed * (1 + p) + 0.37 * q;
      const double c = std::cos(t), s = std::sin(t);
      for (int r = 0; r < n; ++r) {
        const double a = v[r + n * p], b = v[r + n * q];
        v[r + n * p] = c * a - s * b;
        v[r + n * q] = s * a + c * b;
      }
    }
  return v;
}

// V diag(d) V^T.
std::vector<double> spectral(const std::vector<double>& v, const std::vector<double>& d) {
  const int n = static_cast<int>(d.size());
  std::vector<double> m(n * n, 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) m[i + n * j] += v[i + n * k] * d[k] * v[j + n * k];
  return m;
}

// A water-sized system: 3 atoms owning 5, 1 and 1 functions.
struct System {
  int32_t natom = 3, n = 7;
  int32_t zatom[3] = {8, 1, 1};
  int32_t nbfatm[3] = {5, 1, 1};
  int32_t bfoff[3] = {0, 5, 6};
  std::vector<double> v = orthogonal(7, 0.61);
  std::vector<double> d = {0.2, 0.5, 0.9, 1.0, 1.3, 1.8, 2.3};
  std::vector<double> s = spectral(v, d);
};

double trace_ps(const std::vector<double>& rho, const std::vector<double>& s, int n) {
  double t = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) t += (rho[i + n * j] + rho[n * n + i + n * j]) * s[j + n * i];
  return t;
}

TEST(Populations, ChargesSumToNuclearChargeMinusElectrons) {
  const System sys;
  const int n = sys.n;
  // Any symmetric density: a 5 alpha / 4 beta projector-like pair.
  std::vector<double> rho(2 * n * n);
  const auto u = orthogonal(n, 1.7);
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        double p = 0.0;
        for (int k = 0; k < 5 - s; ++k) p += u[i + n * k] * u[j + n * k] * 0.4;
        rho[s * n * n + i + n * j] = p;
      }
  const double expected = 10.0 - trace_ps(rho, sys.s, n);
  double qm[3], ql[3];
  output::mulliken(sys.natom, sys.zatom, sys.nbfatm, n, sys.bfoff, sys.s.data(), rho.data(), qm);
  output::lowdin(sys.natom, sys.zatom, sys.nbfatm, n, sys.bfoff, sys.s.data(), rho.data(), ql);
  EXPECT_NEAR(qm[0] + qm[1] + qm[2], expected, 1e-12);
  EXPECT_NEAR(ql[0] + ql[1] + ql[2], expected, 1e-12);
}

TEST(Populations, LowdinOfTheInverseOverlapGivesOneElectronPerFunction) {
  // P = S^-1 makes S^1/2 P S^1/2 the identity: every function holds exactly
  // one electron whatever S is, so q_A = Z_A - nbfatm(A).
  const System sys;
  const int n = sys.n;
  std::vector<double> inv_d(sys.d.size());
  for (size_t k = 0; k < inv_d.size(); ++k) inv_d[k] = 0.5 / sys.d[k];
  const auto half_inv = spectral(sys.v, inv_d);
  std::vector<double> rho(half_inv);
  rho.insert(rho.end(), half_inv.begin(), half_inv.end());
  double ql[3];
  output::lowdin(sys.natom, sys.zatom, sys.nbfatm, n, sys.bfoff, sys.s.data(), rho.data(), ql);
  EXPECT_NEAR(ql[0], 3.0, 1e-12);
  EXPECT_NEAR(ql[1], 0.0, 1e-12);
  EXPECT_NEAR(ql[2], 0.0, 1e-12);
}

TEST(Populations, AtomsWithoutFunctionsAndGhosts) {
  // Atom 2 has no functions (charge = Z), atom 3 is a ghost (charge = -population).
  const int32_t zatom[] = {1, 6, 0}, nbfatm[] = {1, 0, 1}, bfoff[] = {0, 1, 1};
  const double s[] = {1.0, 0.25, 0.25, 1.0};
  const double rho[] = {0.5, 0.1, 0.1, 0.2, 0.5, 0.1, 0.1, 0.2};
  double qm[3], ql[3];
  output::mulliken(3, zatom, nbfatm, 2, bfoff, s, rho, qm);
  output::lowdin(3, zatom, nbfatm, 2, bfoff, s, rho, ql);
  EXPECT_NEAR(qm[0], 1.0 - (1.0 + 0.2 * 0.25), 1e-15);
  EXPECT_EQ(qm[1], 6.0);
  EXPECT_NEAR(qm[2], -(0.4 + 0.2 * 0.25), 1e-15);
  EXPECT_EQ(ql[1], 6.0);
  EXPECT_NEAR(ql[0] + ql[2], 7.0 - 6.0 - (1.0 + 0.4 + 2 * 0.2 * 0.25), 1e-14);
}

TEST(Populations, LowdinOfOneFunctionUsesTheScalarRoot) {
  const int32_t z = 1, nbf = 1, off = 0, n = 1, natom = 1;
  const double s = 1.0, rho[] = {0.5, 0.25};
  double q = 0.0;
  lowdin(&natom, &z, &nbf, &n, &off, &s, rho, &q);
  EXPECT_NEAR(q, 0.25, 1e-15);
}

TEST(Populations, LowdinStopsWhenTheEigensolverFails) {
  const int32_t zatom[] = {1, 1}, nbfatm[] = {1, 1}, bfoff[] = {0, 1};
  const double s[] = {1.0, std::nan(""), std::nan(""), 1.0};
  const double rho[8] = {};
  double q[2];
  EXPECT_STOPS(output::lowdin(2, zatom, nbfatm, 2, bfoff, s, rho, q), "HOQRVD is failed in Lowdin. ILL = ");
}

TEST(SpinContamination, ClosedShellAndDoublet) {
  // Orthonormal orbitals over a non-orthogonal basis: C = S^-1/2 U.
  const System sys;
  const int n = sys.n;
  std::vector<double> inv_sqrt(sys.d.size());
  for (size_t k = 0; k < inv_sqrt.size(); ++k) inv_sqrt[k] = 1.0 / std::sqrt(sys.d[k]);
  const auto x = spectral(sys.v, inv_sqrt);
  const auto u = orthogonal(n, 0.9);
  std::vector<double> c(n * n, 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) c[i + n * j] += x[i + n * k] * u[k + n * j];
  std::vector<double> corb(c);
  corb.insert(corb.end(), c.begin(), c.end());
  double s2 = -1, s2exact = -1;
  output::calcs2uhf(4, 4, n, sys.s.data(), corb.data(), s2, s2exact);
  EXPECT_EQ(s2exact, 0.0);
  EXPECT_NEAR(s2, 0.0, 1e-12);
  // Doublet: the beta orbital 1 is alpha orbital 1 rotated towards the virtual
  // orbital 3 by t, so its overlap with the occupied alpha space is cos t.
  const double t = 0.3;
  for (int i = 0; i < n; ++i) {
    corb[n * n + i] = std::cos(t) * c[i] + std::sin(t) * c[i + 2 * n];
  }
  output::calcs2uhf(2, 1, n, sys.s.data(), corb.data(), s2, s2exact);
  EXPECT_EQ(s2exact, 0.75);
  EXPECT_NEAR(s2, 0.75 + std::sin(t) * std::sin(t), 1e-12);
  EXPECT_GE(s2, 0.75);
}

TEST(Quadrupole, TracelessWithPrincipalValuesAndNuclearPart) {
  const int32_t zatom[] = {8, 1, 1};
  const double xyz[] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692};
  const int32_t n = 2;
  std::vector<double> qpli(n * n * 9);
  const double base[6] = {0.7, 0.9, 1.1, 0.05, -0.02, 0.03};  // xx yy zz xy xz yz
  const int ii[6] = {0, 1, 2, 1, 2, 2}, jj[6] = {0, 1, 2, 0, 0, 1};
  for (int k = 0; k < 6; ++k)
    for (int mu = 0; mu < n; ++mu)
      for (int nu = 0; nu < n; ++nu) {
        const double v = base[k] * (1.0 + 0.1 * (mu + nu));
        qpli[mu + n * nu + n * n * (ii[k] + 3 * jj[k])] = v;
        qpli[mu + n * nu + n * n * (jj[k] + 3 * ii[k])] = v;
      }
  const double rho[] = {1.0, 0.2, 0.2, 0.8, 1.0, 0.2, 0.2, 0.8};
  double m[9], q[9], principal[3], nuc[9];
  output::quadrapole(3, zatom, xyz, n, qpli.data(), rho, m, q, principal);
  output::nucl_quadrapole(3, zatom, xyz, nuc);
  EXPECT_NEAR(q[0] + q[4] + q[8], 0.0, 1e-12);
  EXPECT_NEAR(principal[0] + principal[1] + principal[2], 0.0, 1e-12);
  EXPECT_GE(principal[0], principal[1]);
  EXPECT_GE(principal[1], principal[2]);
  double frob = 0.0;
  for (double v : q) frob += v * v;
  EXPECT_NEAR(principal[0] * principal[0] + principal[1] * principal[1] + principal[2] * principal[2], frob, 1e-10);
  // zz element by hand: nuclear part minus the density-weighted integrals.
  double ezz = 0.0;
  for (int mu = 0; mu < n; ++mu)
    for (int nu = 0; nu < n; ++nu) ezz -= (rho[mu + n * nu] + rho[4 + mu + n * nu]) * qpli[mu + n * nu + n * n * 8];
  EXPECT_NEAR(nuc[8], 8 * 0.1173 * 0.1173 + 2 * 0.4692 * 0.4692, 1e-14);
  EXPECT_NEAR(m[8], nuc[8] + ezz, 1e-13);
  EXPECT_NEAR(q[3], 1.5 * m[3], 1e-15);
  // Without basis functions M is the nuclear part alone.
  output::quadrapole(3, zatom, xyz, 0, nullptr, nullptr, m, q, principal);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(m[k], nuc[k]);
}

TEST(SecondMoments, AnalyticIntegralsOfNormalisedGaussians) {
  // s (alpha 0.8) on atom 1, s (beta 1.3) and p (0.6) on atom 2: functions 1..5.
  const double a[3] = {0.1, -0.2, 0.3}, b[3] = {1.0, 0.5, -0.4};
  const double xyz[] = {a[0], a[1], a[2], b[0], b[1], b[2]};
  const int32_t natom = 2, n = 5, nshell = 3;
  const int32_t shltyp[] = {1, 1, 3}, sh2a[] = {1, 2, 2}, kcntr[] = {1, 1, 1};
  int32_t tp2pp[21] = {}, lmsh[42] = {}, ncart[21] = {}, lmncart[189] = {};
  double cfcart[63] = {}, expnt[18] = {}, ccoef[126] = {};
  tp2pp[0] = 1;
  tp2pp[7] = 2;
  expnt[0] = 0.8;
  expnt[6] = 1.3;
  expnt[12] = 0.6;
  for (int s = 0; s < 3; ++s) {
    ncart[7 * s] = 1;
    cfcart[21 * s] = 1.0;
    ccoef[42 * s] = 1.0;
  }
  for (int k = 0; k < 3; ++k) {  // p slots x, y, z
    tp2pp[14 + k] = 3 + k;
    lmsh[28 + 2 * k] = 1;
    ncart[14 + k] = 1;
    cfcart[42 + 3 * k] = 1.0;
    ccoef[84 + 6 * k] = 1.0;
    lmncart[126 + 9 * k + k] = 1;
  }
  std::vector<double> q(n * n * 9, -99.0);
  calcqpli(&natom, xyz, &n, &nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef,
           q.data());
  auto at = [&](int mu, int nu, int i, int j) { return q[(mu - 1) + n * (nu - 1) + n * n * ((i - 1) + 3 * (j - 1))]; };
  const double tol = 1e-12;
  EXPECT_NEAR(at(1, 1, 1, 1), a[0] * a[0] + 1 / (4 * 0.8), tol);
  EXPECT_NEAR(at(1, 1, 1, 2), a[0] * a[1], tol);
  EXPECT_NEAR(at(1, 1, 3, 3), a[2] * a[2] + 1 / (4 * 0.8), tol);
  // Two s functions: S_AB (P_i P_j + delta_ij / 2p).
  const double p = 0.8 + 1.3, ab2 = 0.81 + 0.49 + 0.49;
  const double sab = std::pow(2 * std::sqrt(0.8 * 1.3) / p, 1.5) * std::exp(-0.8 * 1.3 / p * ab2);
  double pc[3];
  for (int k = 0; k < 3; ++k) pc[k] = (0.8 * a[k] + 1.3 * b[k]) / p;
  EXPECT_NEAR(at(1, 2, 1, 1), sab * (pc[0] * pc[0] + 1 / (2 * p)), tol);
  EXPECT_NEAR(at(2, 1, 2, 3), sab * pc[1] * pc[2], tol);
  // The p functions about their own centre.
  EXPECT_NEAR(at(3, 3, 1, 1), b[0] * b[0] + 3 / (4 * 0.6), tol);
  EXPECT_NEAR(at(3, 3, 2, 2), b[1] * b[1] + 1 / (4 * 0.6), tol);
  EXPECT_NEAR(at(3, 4, 1, 2), 1 / (4 * 0.6), tol);
  EXPECT_NEAR(at(4, 3, 2, 1), 1 / (4 * 0.6), tol);
  // Every element written, both index pairs symmetric.
  for (int mu = 1; mu <= n; ++mu)
    for (int nu = 1; nu <= n; ++nu)
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
          EXPECT_NE(at(mu, nu, i, j), -99.0);
          EXPECT_EQ(at(mu, nu, i, j), at(nu, mu, j, i));
          EXPECT_EQ(at(mu, nu, i, j), at(mu, nu, j, i));
        }
}

}  // namespace
