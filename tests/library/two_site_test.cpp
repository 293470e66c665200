// The two-site model on H2/STO-3G against the textbook values and against the
// program's own in-core Hartree-Fock, and its closed formulas on synthetic
// integrals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "library/two_site.hpp"
#include "model_system.hpp"
#include "support/expect_stop.h"

namespace {

using foundation::CMat;
using library::CArr4;
using model_test::kHartree;

struct Model {
  std::vector<double> C = std::vector<double>(0), h = std::vector<double>(4), w = std::vector<double>(16);
  library::ModelEnergies e{};
};

// makeao with c = (1), calckfg, calcomega and lcao_hf on a two-function system.
Model run_model(model_test::System& m) {
  Model r;
  const int32_t na = 1;
  const double c = 1.0;
  r.C.assign(2 * m.nbas, 0.0);
  makeao(&na, &c, &m.nbas, m.S.data(), r.C.data());
  calckfg(&m.nbas, r.C.data(), m.T.data(), m.Vne.data(), r.h.data());
  calcomega(&m.nbas, r.C.data(), &m.NofPair, m.bapairmap.data(), m.Vint.data(), r.w.data());
  r.e = library::lcao_hf(CMat(r.h.data(), 2, 2), CArr4(r.w.data(), 2, 2, 2, 2));
  return r;
}

// Szabo and Ostlund, "Modern Quantum Chemistry", sections 3.5.2 and 4.2.1:
// E_hf = -1.1167 and E_ci = -1.1373 hartree at R = 1.4 bohr (psi4 FCI
// -1.137275944); the digits below are those of the program's own integrals.
TEST(TwoSiteModel, H2AtEquilibriumGivesTheTextbookEnergies) {
  auto m = model_test::h2(1.4);
  const Model r = run_model(m);
  EXPECT_NEAR((r.e.Ehf + m.enuc) / kHartree, -1.1167143, 1e-7);
  EXPECT_NEAR((r.e.Eci + m.enuc) / kHartree, -1.1372759, 1e-7);
  EXPECT_NEAR(r.e.W[0] / kHartree, -0.5782030, 1e-7);
  EXPECT_NEAR(r.e.W[1] / kHartree, 0.6702678, 1e-7);
  EXPECT_NEAR(r.e.t, 2.048448, 1e-6);
  // The site orbitals stay mirror images of each other.
  EXPECT_NEAR(r.C[0], r.C[3], 1e-14);
  EXPECT_NEAR(r.C[1], r.C[2], 1e-14);

  // The same integrals shell quartet by shell quartet.
  std::vector<double> wd(16);
  const int32_t natom = 0;
  const double ovlpcut = 0.0;
  calcomega_direct(&natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
                   m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                   m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &ovlpcut, r.C.data(),
                   wd.data());
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(wd[k], r.w[k], 1e-10) << k;

  // In the minimal basis the restricted model energy is the SCF energy.
  EXPECT_NEAR((r.e.Ehf + m.enuc) / kHartree, m.hf(1) / kHartree, 1e-8);
}

// At 3 bohr the restricted solution is unstable (|t| < 1): the
// spin-density-wave orbitals of splevel_sdw with q = X start an SCF that
// stays on the broken-symmetry solution, whose energy is E_sdw.
TEST(TwoSiteModel, StretchedH2BreaksSpinSymmetry) {
  auto m = model_test::h2(3.0);
  const Model r = run_model(m);
  EXPECT_NEAR(r.e.t, 0.4751417, 1e-7);
  EXPECT_NEAR((r.e.Esdw + m.enuc) / kHartree, -0.9510179, 1e-7);
  EXPECT_LT(r.e.Esdw, r.e.Ehf);

  const int64_t n = m.nbas;
  std::vector<double> eorb(2 * n), corb(2 * n * n);
  splevel_sdw(&m.nbas, r.C.data(), r.h.data(), r.w.data(), r.e.X, eorb.data(), corb.data());
  wavetorho(&m.nbas, eorb.data(), corb.data(), m.rho.data(), m.qmt.data());
  EXPECT_NEAR((r.e.Esdw + m.enuc) / kHartree, m.hf(2) / kHartree, 1e-8);
}

// Two functions with overlap s = 0.6: every sweep maps the overlap s to
// (s^3/4)/(1 - 3 s^2/4).
TEST(TwoSiteModel, OrthogonalizeSweepsFollowTheirRecursion) {
  const double s0 = 0.6;
  const double S[4] = {1.0, s0, s0, 1.0};
  const int32_t n = 2;
  double expected = s0;
  for (int sweeps = 1; sweeps <= 3; ++sweeps) expected = (expected * expected * expected / 4.0) / (1.0 - 0.75 * expected * expected);
  EXPECT_NEAR(expected, 2.6e-13, 0.1e-13);
  const int32_t na = 1;
  const double c = 1.0;
  double C[4];
  makeao(&na, &c, &n, S, C);
  const double s12 = C[0] * (C[2] + s0 * C[3]) + C[1] * (s0 * C[2] + C[3]);
  EXPECT_NEAR(s12, expected, 1e-15);
  EXPECT_DOUBLE_EQ(C[0], C[3]);
  EXPECT_DOUBLE_EQ(C[1], C[2]);
}

// Synthetic integrals of two equivalent orthonormal sites.
struct Sites {
  double h11, h12, U, V, A, K;
};
Model model_of(const Sites& s) {
  Model r;
  r.h = {s.h11, s.h12, s.h12, s.h11};
  const CMat h(r.h.data(), 2, 2);
  foundation::Arr4 w(r.w.data(), 2, 2, 2, 2);
  // (pq|rs) with the permutational symmetry of real orbitals and the site exchange 1 <-> 2.
  for (int p = 1; p <= 2; ++p)
    for (int q = 1; q <= 2; ++q)
      for (int t = 1; t <= 2; ++t)
        for (int u = 1; u <= 2; ++u) {
          const int ones = (p == 1) + (q == 1) + (t == 1) + (u == 1);
          double v;
          if (ones == 4 || ones == 0) v = s.U;
          else if (ones == 3 || ones == 1) v = s.A;
          else v = (p == q) ? s.V : s.K;
          w(p, q, t, u) = v;
        }
  r.e = library::lcao_hf(h, CArr4(r.w.data(), 2, 2, 2, 2));
  return r;
}

// Each row: integrals of two equivalent orthonormal sites, the t its
// F = h12 + A implies (NaN: none to compare) and what E_sdw must equal.
struct IdentityCase {
  const char* what;
  Sites sites;
  double t;
  bool esdw_is_ehf, esdw_is_d_minus_i;
};

TEST(TwoSiteModel, ClosedFormulasHoldTheirIdentities) {
  const double nan = std::nan("");
  const Sites g{-30.0, -5.0, 18.0, 12.0, 3.0, 2.0};
  const double KI = g.K + (g.U - g.V) / 2;
  const IdentityCase cases[] = {
      {"generic", g, nan, false, false},
      {"F = 0", {g.h11, -g.A, g.U, g.V, g.A, g.K}, 0.0, false, true},
      {"F = -(K + I)", {g.h11, -KI - g.A, g.U, g.V, g.A, g.K}, 1.0, true, false},
      {"strong coupling", {g.h11, -40.0, g.U, g.V, g.A, g.K}, nan, false, false},
  };
  for (const auto& c : cases) {
    const Sites& s = c.sites;
    const Model r = model_of(s);
    const double D = 2 * s.h11 + (s.U + s.V) / 2, I = (s.U - s.V) / 2, F = r.e.X[0];
    EXPECT_NEAR(F, s.h12 + s.A, 1e-12) << c.what;
    // E_hf - 2 W1 = -(sigma sigma|sigma sigma) = -((U+V)/2 + K + 2A).
    EXPECT_NEAR(r.e.Ehf - 2.0 * r.e.W[0], -((s.U + s.V) / 2 + s.K + 2 * s.A), 1e-12) << c.what;
    EXPECT_NEAR(r.e.Ehf - r.e.Eci, 2 * F + std::sqrt(I * I + 4 * F * F), 1e-12) << c.what;
    EXPECT_GE(r.e.Ehf - r.e.Eci, 0.0) << c.what;
    if (!std::isnan(c.t)) {
      EXPECT_NEAR(r.e.t, c.t, 1e-15) << c.what;
    }
    if (c.esdw_is_ehf) {
      EXPECT_NEAR(r.e.Esdw, r.e.Ehf, 1e-12) << c.what;
    }
    if (c.esdw_is_d_minus_i) {
      EXPECT_NEAR(r.e.Esdw, D - I, 1e-12) << c.what;
    }
  }
}

TEST(TwoSiteModel, SpinDensityWaveOrbitalsAtTheEndsOfTheMixing) {
  const int32_t n = 2;
  const double C[4] = {0.8, 0.1, 0.1, 0.8};  // not orthonormal: only the combinations matter here
  Model r = model_of({-30.0, -5.0, 18.0, 12.0, 3.0, 2.0});
  std::vector<double> eorb(4), corb(8);
  const double q0[3] = {0.0, 1.0, 2.0};  // m = 0: alpha on site 1, beta on site 2
  splevel_sdw(&n, C, r.h.data(), r.w.data(), q0, eorb.data(), corb.data());
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(corb[i], C[i], 1e-15);
    EXPECT_NEAR(corb[4 + i], C[2 + i], 1e-15);
    EXPECT_EQ(corb[2 + i], 0.0);
  }
  EXPECT_EQ(eorb[1], 0.0);
  const double qm1[3] = {-3.0, 1.0, 2.0};  // m = -1: sigma for both spins
  splevel_sdw(&n, C, r.h.data(), r.w.data(), qm1, eorb.data(), corb.data());
  for (int i = 0; i < 2; ++i) {
    const double sigma = (C[i] + C[2 + i]) / std::sqrt(2.0);
    EXPECT_NEAR(corb[i], sigma, 1e-15);
    EXPECT_NEAR(corb[4 + i], sigma, 1e-15);
  }
  // The closed-shell level of sigma: h_ss/2 + (ss|ss)/4 with both spins in sigma.
  EXPECT_NEAR(eorb[0], eorb[2], 1e-12);

  // An orbital energy of 1 makes P equal D.
  const double e[4] = {1.0, 0.0, 1.0, 0.0};
  std::vector<double> D(8), P(8);
  wavetorho(&n, e, corb.data(), D.data(), P.data());
  EXPECT_EQ(D, P);
  const int32_t na = 1;
  const double c = 1.0, cmix = 0.3, S[4] = {1.0, 0.5, 0.5, 1.0};
  const double e1[2] = {1.0, 1.0};
  makesdw(&na, e1, &c, &n, S, &cmix, D.data(), P.data());
  EXPECT_EQ(D, P);
  // Alpha leans to site 1, beta to site 2, each normalised.
  EXPECT_GT(D[0], D[3]);
  EXPECT_LT(D[4], D[7]);
  EXPECT_NEAR(D[0] + 2 * 0.5 * D[1] + D[3], 1.0, 1e-14);
}

TEST(TwoSiteModel, DroppedPairsCountAsZero) {
  auto m = model_test::h2(1.4);
  const Model full = run_model(m);
  // Drop the pair (2,1): only (11|11), (22|22), (11|22) and (22|11) remain.
  std::vector<int32_t> map = m.bapairmap;
  map[m.pq2i[1] - 1] = 0;
  std::vector<double> w(16);
  calcomega(&m.nbas, full.C.data(), &m.NofPair, map.data(), m.Vint.data(), w.data());
  std::vector<double> kept(16, 0.0);
  const CMat C(full.C.data(), 2, 2);
  foundation::Arr4 wk(kept.data(), 2, 2, 2, 2);
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 2; ++b) {
      const int32_t pa = m.bapairmap[m.pq2i[(a - 1) * 3] - 1], pb = m.bapairmap[m.pq2i[(b - 1) * 3] - 1];
      const auto at = foundation::ij2mn(m.NofPair, pa, pb);
      const double v = m.Vint[(at.k - 1) * m.NofPair + at.m - 1];
      for (int s = 1; s <= 2; ++s)
        for (int r = 1; r <= 2; ++r)
          for (int q = 1; q <= 2; ++q)
            for (int p = 1; p <= 2; ++p) wk(p, q, r, s) += C(a, p) * C(a, q) * C(b, r) * C(b, s) * v;
    }
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(w[k], kept[k], 1e-12) << k;
}

TEST(TwoSiteModel, GuardsStop) {
  const int32_t n = 4, two = 2, too_many = 3, none = 0;
  const double c[3] = {1.0, 0.0, 0.0}, S[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, e[6] = {};
  double C[8], D[32], P[32];
  EXPECT_STOPS(makeao(&too_many, c, &n, S, C), "makeAO");
  EXPECT_STOPS(makeao(&none, c, &n, S, C), "makeAO. na, n = 0 4");
  const double cmix = 0.5;
  EXPECT_STOPS(makesdw(&too_many, e, c, &n, S, &cmix, D, P), "makeSDW");
  const double h[4] = {}, w[16] = {}, Cs[4] = {1, 0, 0, 1};
  double eorb[4], corb[8];
  const double beyond[3] = {1.5, 0.5, 0.5}, nan_mix[3] = {1.0, 0.0, 0.0};
  EXPECT_STOPS(splevel_sdw(&two, Cs, h, w, beyond, eorb, corb), "outside [-1,1]");
  EXPECT_STOPS(splevel_sdw(&two, Cs, h, w, nan_mix, eorb, corb), "splevel_SDW");
  // Rounding just beyond -1 counts as -1.
  const double edge[3] = {-(1.0 + 5e-13), 0.5, 0.5};
  splevel_sdw(&two, Cs, h, w, edge, eorb, corb);
  EXPECT_NEAR(corb[0], 1.0 / std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(corb[4], 1.0 / std::sqrt(2.0), 1e-15);
}

}  // namespace
