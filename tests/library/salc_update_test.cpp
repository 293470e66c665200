// The SALC matrix and the SALC density updates: orthogonality, the sign lists
// against the shell tables, the restricted and unrestricted updates and every
// stop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "library/dimer_system.hpp"
#include "support/expect_stop.h"

namespace {

using library_test::DimerSystem;

struct BasisCase {
  const char* basis;
  int32_t n;
};

constexpr BasisCase kBases[] = {{"STO-3G", 10},  {"6-31G", 18},   {"6-31+G", 26},  {"6-31Gx", 28},
                                {"6-31GxC", 30}, {"6-31+Gx", 36}, {"6-31+GxC", 38}};

class SalcBasis : public ::testing::TestWithParam<BasisCase> {};

// U U^T = 1, and the functions whose SALC pair has the minus sign are exactly
// the z-odd functions of the built shell tables: (-1)^(L+|M|) = -1 (the r^2
// function, M = 10 of L = 2, is even).
TEST_P(SalcBasis, OrthogonalWithTheZOddSignsOfTheShellTables) {
  const BasisCase c = GetParam();
  const scf_test::Molecule mol({6, 6}, {0.0, 0.0, -0.6, 0.0, 0.0, 0.6}, c.basis, "HF");
  ASSERT_EQ(mol.nbas, c.n);
  const int64_t n = c.n, m = n / 2;
  std::vector<double> u(n * n, 7.0);
  makesalc(&c.n, u.data());
  foundation::CMat U(u.data(), n, n);
  for (int64_t i = 1; i <= n; ++i)
    for (int64_t j = 1; j <= n; ++j) {
      double sum = 0.0;
      for (int64_t k = 1; k <= n; ++k) sum += U(i, k) * U(j, k);
      EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1.0e-15) << i << ' ' << j;
    }
  foundation::CIMat pp2tp(mol.pp2tp.data(), 2, n);
  foundation::View<const int32_t, 3> lmsh(mol.shells.lmsh.data(), 2, 7, mol.nshell);
  for (int64_t p = 1; p <= m; ++p) {
    const int32_t L = lmsh(1, pp2tp(2, p), pp2tp(1, p)), M = lmsh(2, pp2tp(2, p), pp2tp(1, p));
    const bool odd = (L + std::abs(M)) % 2 == 1;
    EXPECT_EQ(U(p, p + m), odd ? -0.7071067811865475 : 0.7071067811865475) << "function " << p;
    EXPECT_EQ(U(p + m, p + m), -U(p, p + m));
    EXPECT_EQ(U(p, p), 0.7071067811865475);
    EXPECT_EQ(U(p + m, p), 0.7071067811865475);
  }
}

// Named by n ("n38" for 6-31+GxC).
INSTANTIATE_TEST_SUITE_P(Dimers, SalcBasis, ::testing::ValuesIn(kBases),
                         [](const auto& info) { return "n" + std::to_string(info.param.n); });

TEST(Makesalc, UnsupportedSizeWritesTheMessageAndLeavesZeros) {
  const int32_t n = 12;
  std::vector<double> u(n * n, 3.0);
  ::testing::internal::CaptureStdout();
  makesalc(&n, u.data());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Should not come here in makeSALC.\n");
  for (double v : u) EXPECT_EQ(v, 0.0);
}

// One update from the core-Hamiltonian start, with the beta block scaled.
struct UpdateCase {
  DimerSystem sys;
  std::vector<double> rhoold = std::vector<double>(sys.rho.size());
  double rmsd = -1.0, ratio = 0.6;

  explicit UpdateCase(double beta_scale = 0.9, int32_t z = 6, double bond = 1.2425, int32_t mult = 1)
      : sys(z, bond, "6-31G", "HF", mult) {
    sys.hf_start(library_test::Update::general);
    const int64_t n = sys.nbas;
    for (int64_t i = 0; i < n * n; ++i) sys.rho[n * n + i] *= beta_scale;
  }

  void run(void (*update)(const int32_t*, const double*, const double*, const double*, const double*,
                          const double*, const int32_t*, const double*, const double*, double*, double*, double*,
                          double*)) {
    update(&sys.nbas, sys.salc.data(), sys.S.data(), sys.T.data(), sys.Vne.data(), sys.gamma.data(), &sys.north,
           sys.X.data(), &ratio, rhoold.data(), sys.rho.data(), sys.qmt.data(), &rmsd);
  }

  void run_general() {
    updaterho(&sys.nbas, sys.S.data(), sys.T.data(), sys.Vne.data(), sys.gamma.data(), &sys.north, sys.X.data(),
              &ratio, rhoold.data(), sys.rho.data(), sys.qmt.data(), &rmsd);
  }

  double electrons(int s) const {
    const int64_t n = sys.nbas;
    double sum = 0.0;
    for (int64_t i = 0; i < n * n; ++i) sum += sys.rho[(s - 1) * n * n + i] * sys.S[i];
    return sum;
  }
};

// The restricted update gives both spins the alpha density, occupied with the
// alpha count (6; beta enters with 5.4); rmsd compares total densities.
TEST(SalcUpdate, RestrictedCopiesAlphaIntoBeta) {
  UpdateCase c;
  const std::vector<double> before = c.sys.rho;
  c.run(updaterho_c2);
  const int64_t n = c.sys.nbas, nn = n * n;
  EXPECT_EQ(c.rhoold, before);
  double sum = 0.0;
  for (int64_t i = 0; i < nn; ++i) {
    EXPECT_EQ(c.sys.rho[i], c.sys.rho[nn + i]);
    EXPECT_EQ(c.sys.qmt[i], c.sys.qmt[nn + i]);
    const double d = c.sys.rho[i] + c.sys.rho[nn + i] - before[i] - before[nn + i];
    sum += d * d;
  }
  EXPECT_NEAR(c.rmsd, std::sqrt(sum / static_cast<double>(nn)), 1e-15);
  EXPECT_NEAR(c.electrons(1), 6.0, 1e-10);
  EXPECT_NEAR(c.electrons(2), 6.0, 1e-10);
}

// On a symmetric dimer both updates match the general update: _b2 spin by
// spin with each spin's own count (B2 triplet, 6 and 4), _c2 with the alpha
// block of C2 (the beta block scaled, still 6 electrons).
TEST(SalcUpdate, MatchesTheGeneralUpdateOnASymmetricDimer) {
  UpdateCase general(1.0, 5, 1.59, 3), b2(1.0, 5, 1.59, 3);
  general.run_general();
  b2.run(updaterho_b2);
  const int64_t nn = int64_t{general.sys.nbas} * general.sys.nbas;
  for (int64_t i = 0; i < 2 * nn; ++i) {
    EXPECT_NEAR(b2.sys.rho[i], general.sys.rho[i], 1e-10);
    EXPECT_NEAR(b2.sys.qmt[i], general.sys.qmt[i], 1e-8);
  }
  EXPECT_NEAR(b2.rmsd, general.rmsd, 1e-12);
  EXPECT_NEAR(b2.electrons(2), 4.0, 1e-9);
  UpdateCase c_general(0.98), c2(0.98);
  c_general.run_general();
  c2.run(updaterho_c2);
  for (int64_t i = 0; i < 2 * nn; ++i) EXPECT_NEAR(c2.sys.rho[i], c_general.sys.rho[i % nn], 1e-10);
}

TEST(SalcUpdate, OrderOneLeavesTheDensity) {
  const int32_t n = 1;
  double salc = 1.0, S = 1.0, T = -3.0, V = -2.0, gamma[2] = {0.5, 0.5}, X = 1.0, ratio = 1.0;
  double rhoold[2] = {0, 0}, rho[2] = {1.0, 0.5}, qmt[2] = {-4.0, -2.0}, rmsd = 5.0;
  updaterho_c2(&n, &salc, &S, &T, &V, gamma, &n, &X, &ratio, rhoold, rho, qmt, &rmsd);
  EXPECT_EQ(rhoold[0], 1.0);
  EXPECT_EQ(rhoold[1], 0.5);
  EXPECT_EQ(rho[1], 0.5);
  EXPECT_EQ(qmt[0], -4.0);
  EXPECT_EQ(rmsd, 0.0);
}

// A non-finite element of the beta Fock block: the restricted update reads
// alpha only and goes on; the unrestricted one stops in the beta thread.
TEST(SalcUpdate, BetaNaNStopsOnlyTheUnrestrictedUpdate) {
  UpdateCase c2;
  const int64_t nn = int64_t{c2.sys.nbas} * c2.sys.nbas;
  c2.sys.gamma[nn + 5] = std::numeric_limits<double>::quiet_NaN();
  c2.run(updaterho_c2);
  EXPECT_TRUE(std::isfinite(c2.rmsd));
  UpdateCase b2;
  b2.sys.gamma[nn + 5] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_STOPS(b2.run(updaterho_b2), "NaN is detected in updaterho_GHQR. 6 1 ");
}

TEST(SalcUpdateStops, EveryGuardStops) {
  UpdateCase reduced;
  reduced.sys.north -= 1;
  EXPECT_STOPS(reduced.run(updaterho_c2), "Invalid orthogonalization. 17 ");
  UpdateCase zero;  // the all-zero salc of an unsupported n
  zero.sys.salc.assign(zero.sys.salc.size(), 0.0);
  EXPECT_STOPS(zero.run(updaterho_b2), "GHQRVD failed in updaterho_GHQR.");
  UpdateCase crowded;
  for (double& v : crowded.sys.rho) v *= 4.0;  // 24 electrons per spin in 18 functions
  EXPECT_STOPS(crowded.run(updaterho_c2), "Basis set is not large enough. 18 24");
  // Atom 2 off the z axis: the blocks are coupled for real.
  DimerSystem tilted(6, 1.2425, "STO-3G", "HF", 1, 0.3);
  EXPECT_STOPS(tilted.hf_start(library_test::Update::c2), "Coupled symmetry blocks in updaterho_GHQR. 10 0.");
  DimerSystem triplet(5, 1.59, "STO-3G", "HF", 3);
  EXPECT_STOPS(triplet.hf_start(library_test::Update::c2), "Unequal spin counts in hf_ini_C2. 6 4");
}

}  // namespace
