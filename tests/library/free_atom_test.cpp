// The free-atom density profile against the grid densities of the program and
// the electron-count sum rule, and the 4s/5s occupancy on orbitals whose
// order is known by construction.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "library/free_atom.hpp"
#include "model_system.hpp"
#include "scf/density_update.hpp"
#include "support/expect_stop.h"
#include "support/molecule_fixture.hpp"

namespace {

constexpr double kPi = 3.141592653589793;

std::vector<double> profile(const fixture::Molecule& m, const std::vector<double>& P, const std::vector<double>& x) {
  const int32_t npts = static_cast<int32_t>(x.size());
  std::vector<double> out(3 * x.size());
  plot_atom(&m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
            m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(), m.shells.ccoef.data(), P.data(),
            &npts, x.data(), out.data());
  return out;
}

struct ProfileCase {
  const char* name;
  const char* basis;
  std::vector<int32_t> Z;
  std::vector<double> xyz;
};

class PlotAtomProfile : public ::testing::TestWithParam<ProfileCase> {};

// Any symmetric spin densities: plot_atom equals list_basis + list_density on
// the same points, with one thread and with eight.
TEST_P(PlotAtomProfile, EqualsTheGridDensityAtAnyTeamSize) {
  const auto& c = GetParam();
  const auto m = fixture::build(c.basis, c.Z, c.xyz);
  const int64_t n = m.nbas;
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  std::vector<double> P(2 * n * n);
  for (int s = 0; s < 2; ++s)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i <= j; ++i) P[s * n * n + j * n + i] = P[s * n * n + i * n + j] = u(gen);
  std::vector<double> x;
  for (int i = 0; i <= 200; ++i) x.push_back(-3.0 + 0.03 * i + 1e-3);
  x.push_back(0.0);
  const int32_t ngrid = static_cast<int32_t>(x.size());
  std::vector<double> sxyz(3 * x.size(), 0.0), baslist(4 * x.size() * n), srho(8 * x.size());
  for (size_t i = 0; i < x.size(); ++i) sxyz[3 * i] = x[i];
  list_basis(&m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
             m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &ngrid,
             sxyz.data(), baslist.data());
  list_density(&m.nbas, P.data(), &ngrid, baslist.data(), srho.data());
  const int saved = omp_get_max_threads();
  for (int threads : {1, 8}) {
    omp_set_num_threads(threads);
    const auto out = profile(m, P, x);
    for (size_t i = 0; i < x.size(); ++i) {
      const double a = srho[8 * i], b = srho[8 * i + 1];
      const double scale = std::fabs(a) + std::fabs(b) + 1e-300;
      EXPECT_NEAR(out[i + x.size()], a, 1e-12 * scale) << "point " << i << " threads " << threads;
      EXPECT_NEAR(out[i + 2 * x.size()], b, 1e-12 * scale) << "point " << i;
      EXPECT_EQ(out[i], out[i + 2 * x.size()] + out[i + x.size()]);
    }
  }
  omp_set_num_threads(saved);
}

INSTANTIATE_TEST_SUITE_P(Molecules, PlotAtomProfile,
                         ::testing::Values(ProfileCase{"Water", "6-31GxC", {8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692}},
                                           ProfileCase{"Iron", "6-31G", {26}, {0.0, 0.0, 0.0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
  const char* name;
  int32_t Z, mult, nalpha, nbeta;
};

class PlotAtomCount : public ::testing::TestWithParam<CountCase> {};

// The SCF density of a spherical atom integrates to its electron count along
// one axis: the integral of 4 pi x^2 rho(x) over x > 0, on a logarithmic grid
// (x = e^u, trapezoidal in u).
TEST_P(PlotAtomCount, RadialIntegralGivesTheElectronCount) {
  const auto& c = GetParam();
  auto a = model_test::atom(c.Z, "6-31G", c.mult);
  a.hf(1, 1e-9);
  const auto m = fixture::build("6-31G", {c.Z}, {0.0, 0.0, 0.0});
  const double u0 = std::log(1e-7), u1 = std::log(30.0);
  const int npts = 4000;
  const double du = (u1 - u0) / (npts - 1);
  std::vector<double> x(npts);
  for (int i = 0; i < npts; ++i) x[i] = std::exp(u0 + du * i);
  const auto out = profile(m, a.rho, x);
  double count[2] = {0.0, 0.0};
  for (int i = 0; i < npts; ++i) {
    const double w = (i == 0 || i == npts - 1 ? 0.5 : 1.0) * du * 4.0 * kPi * x[i] * x[i] * x[i];
    count[0] += w * out[npts + i];
    count[1] += w * out[2 * npts + i];
  }
  EXPECT_NEAR(count[0], c.nalpha, 1e-6);
  EXPECT_NEAR(count[1], c.nbeta, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Atoms, PlotAtomCount,
                         ::testing::Values(CountCase{"He", 2, 1, 1, 1}, CountCase{"Ne", 10, 1, 5, 5},
                                           CountCase{"Ar", 18, 1, 9, 9}, CountCase{"QuartetN", 7, 4, 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// H/STO-3G: rho(0) = N^2 with the contracted 1s normalised to one electron.
TEST(PlotAtom, HydrogenDensityAtTheNucleus) {
  const auto m = fixture::build("STO-3G", {1}, {0.0, 0.0, 0.0});
  const std::vector<double> P = {1.0, 0.0};
  const auto out = profile(m, P, {0.0});
  EXPECT_NEAR(out[0], 2.663528, 1e-6);
  EXPECT_EQ(out[2], 0.0);
}

// ---- occupancy ----

// An n-function problem with S = 1 and a diagonal Fock matrix: the orbital of
// level k is the basis function whose diagonal element is the k-th lowest.
struct Diagonal {
  int32_t n;
  std::vector<double> S, h1, h2, G, P;
  explicit Diagonal(const std::vector<double>& diag)
      : n(static_cast<int32_t>(diag.size())), S(n * n, 0.0), h1(n * n, 0.0), h2(n * n, 0.0), G(2 * n * n, 0.0),
        P(2 * n * n, 0.0) {
    for (int32_t i = 0; i < n; ++i) {
      S[i * n + i] = 1.0;
      h1[i * n + i] = 0.5 * diag[i];
      h2[i * n + i] = 0.5 * diag[i];
    }
  }
  void electrons(int32_t alpha, int32_t beta) {  // tr(P_s S) = N_s
    P[0] = alpha;
    P[n * n] = beta;
  }
  std::vector<int32_t> occupancy(const char* basis, int32_t z) {
    std::vector<int32_t> occ(4, -1);
    const std::string name = foundation::padded(basis, 20);
    ::occupancy(name.data(), &z, &n, S.data(), h1.data(), h2.data(), G.data(), P.data(), occ.data());
    return occ;
  }
};

// Function i has energy i, except those moved to level `at`.
std::vector<double> ladder(int32_t n, int32_t function, int32_t level) {
  std::vector<double> d(n);
  std::iota(d.begin(), d.end(), 1.0);
  d[function - 1] = level + 0.5;  // between the functions of levels `level` and `level + 1`
  return d;
}

TEST(Occupancy, LevelsAndOccupationFollowTheFinders) {
  // Fe: function 10 (the 4s marker) placed at level 12 of 20.
  Diagonal fe(ladder(20, 10, 12));
  fe.electrons(12, 11);
  EXPECT_EQ(fe.occupancy("STO-3G", 26), (std::vector<int32_t>{1, 12, 0, 12}));
  // The 6-31G finder also reads function 14; the 4s orbital is the same.
  EXPECT_EQ(fe.occupancy("6-31G", 26), (std::vector<int32_t>{1, 12, 0, 12}));
  // Mo/STO-3G: 4s marker 10 at level 10, 5s marker 19 at level 21.
  Diagonal mo(ladder(24, 19, 21));
  mo.electrons(21, 20);
  EXPECT_EQ(mo.occupancy("STO-3G", 42), (std::vector<int32_t>{1, 21, 0, 21}));
  // A 5s level at or below the 4s level leaves both spins at (0, 0).
  Diagonal low(ladder(24, 10, 23));
  low.electrons(24, 24);
  EXPECT_EQ(low.occupancy("STO-3G", 42), (std::vector<int32_t>{0, 0, 0, 0}));
  // Outside the two transition rows nothing is reported.
  EXPECT_EQ(fe.occupancy("STO-3G", 30), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(fe.occupancy("STO-3G", 20), (std::vector<int32_t>{0, 0, 0, 0}));
}

// The real Fe/6-31G core Hamiltonian: the level is the finder's on the
// program's own orbital levels, occupied iff N_s >= k.
TEST(Occupancy, IronCoreHamiltonianMatchesTheOrbitalLevels) {
  auto fe = model_test::atom(26, "6-31G", 5);
  const int64_t n = fe.nbas;
  std::vector<double> zero(2 * n * n, 0.0), eorb(2 * n), corb(2 * n * n);
  const scf::FockParts f{foundation::CMat(fe.S.data(), n, n), foundation::CMat(fe.T.data(), n, n),
                         foundation::CMat(fe.Vne.data(), n, n), foundation::CArr3(zero.data(), n, n, 2),
                         static_cast<int32_t>(n), foundation::CMat(fe.X.data(), n, n)};
  scf::splevel_ghqr(f, foundation::Mat(eorb.data(), n, 2), foundation::Arr3(corb.data(), n, n, 2));
  const int32_t k = scf::find4s_631g(n, foundation::CMat(corb.data(), n, n), foundation::CMat(fe.S.data(), n, n));
  ASSERT_GE(k, 10);
  std::vector<double> P(2 * n * n, 0.0);
  P[0] = k / fe.S[0];
  P[n * n] = (k - 1) / fe.S[0];
  std::vector<int32_t> occ(4);
  const std::string name = foundation::padded("6-31G", 20);
  const int32_t z = 26, nb = static_cast<int32_t>(n);
  occupancy(name.data(), &z, &nb, fe.S.data(), fe.T.data(), fe.Vne.data(), zero.data(), P.data(), occ.data());
  EXPECT_EQ(occ, (std::vector<int32_t>{1, k, 0, k}));
}

TEST(Occupancy, StopsAndShortCuts) {
  // Z <= 18 returns zeros before reading any matrix.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Diagonal argon(std::vector<double>(4, nan));
  EXPECT_EQ(argon.occupancy("STO-3G", 18), (std::vector<int32_t>{0, 0, 0, 0}));
  Diagonal broken(ladder(20, 10, 12));
  broken.h1[5 * 20 + 3] = broken.h1[3 * 20 + 5] = nan;
  EXPECT_STOPS(broken.occupancy("STO-3G", 26), "NaN is detected in occupancy.");
  Diagonal mo(ladder(24, 19, 21));
  EXPECT_STOPS(mo.occupancy("6-31G", 42), "Should not come here in occupancy.");
}

}  // namespace
