// Exchange-correlation pieces and functionals: potentials against finite
// differences of the energy densities, reference values of libxc, the stored
// constants, and the guards.
#include <gtest/gtest.h>
#include <xc.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "support/expect_stop.h"
#include "xc_test_support.hpp"

namespace {

using grid::ExcRoutine;
using grid::VxcRoutine;
using xc_test::Invariants;
using xc_test::record;

constexpr double kBohr = 0.5291772104, kHartree = 27.2113850785;

struct PiecePair {
  const char* name;
  void (*v)(const double*, double*);
  void (*e)(const double*, double*);
  bool gradients;  // depends on the gradient invariants
  double tol;      // relative agreement of potential and energy derivative
};

// OP's potential uses g'(beta) with six-digit coefficients: it matches the
// energy's derivative only to about 1e-5.
const PiecePair kPieces[] = {
    {"Slater", v_exch_s, e_exch_s, false, 1e-7}, {"B88", v_exch_b, e_exch_b, true, 1e-7},
    {"PF", v_exch_pf, e_exch_pf, true, 1e-7},    {"LYP", v_corr_lyp, e_corr_lyp, true, 1e-7},
    {"VWN5", v_corr_vwn5, e_corr_vwn5, false, 1e-7}, {"VWN3", v_corr_vwn3, e_corr_vwn3, false, 1e-7},
    {"PL", v_corr_pl, e_corr_pl, false, 1e-7},   {"OP", v_corr_op, e_corr_op, true, 2e-5}};

// Unpolarised and polarised, with and without gradients, from dense to thin
// (1/A^3, 1/A^8); PL's two branches are both visited (rs < 1 and rs > 1).
const Invariants kPoints[] = {
    {0.8, 0.8, 0, 0, 0},           {1.3, 0.4, 0, 0, 0},           {0.5, 0.5, 0.9, 0.9, 0.6},
    {2.1, 0.3, 5.0, 0.2, -0.4},    {0.01, 0.004, 3e-4, 5e-5, 1e-4}, {40.0, 25.0, 900.0, 400.0, 300.0},
    {0.05, 0.02, 0.002, 0.0015, 0.0}};

void check_against_differences(const char* name, void (*vf)(const double*, double*),
                               const xc_test::Energy& energy, bool gradients, double tol) {
  for (const Invariants& p : kPoints) {
    const auto r = record(p);
    double v[5];
    vf(r.data(), v);
    const bool has_gradient = p.gaa > 0.0;
    const int nterms = gradients && has_gradient ? 5 : 2;
    for (int k = 0; k < nterms; ++k) {
      const auto fd = xc_test::derivative(energy, p, k);
      const double scale = k < 2 ? std::abs(v[0]) + std::abs(v[1]) : std::abs(v[2]) + std::abs(v[3]) + std::abs(v[4]);
      EXPECT_NEAR(v[k], fd.value, tol * std::abs(fd.value) + 1e-9 * scale + fd.noise)
          << name << " term " << k + 1 << " at (" << p.ra << "," << p.rb << "," << p.gaa << ")";
    }
  }
}

TEST(XcPieces, PotentialIsDerivativeOfEnergy) {
  for (const PiecePair& pc : kPieces)
    check_against_differences(pc.name, pc.v, [&](const double* r) { double e; pc.e(r, &e); return e; },
                              pc.gradients, pc.tol);
}

struct Functional {
  const char* name;
  VxcRoutine v;
  ExcRoutine e;
  double xfrac, tol;
};

TEST(XcFunctionals, PotentialIsDerivativeOfEnergy) {
  const Functional fs[] = {{"SVWN", v_xc_svwn5, e_xc_svwn5, 0.0, 1e-7},   {"SVWN3", v_xc_svwn3, e_xc_svwn3, 0.0, 1e-7},
                           {"SPL", v_xc_spl, e_xc_spl, 0.0, 1e-7},        {"BLYP", v_xc_blyp, e_xc_blyp, 0.0, 1e-7},
                           {"B3LYP", v_xc_b3lyp5, e_xc_b3lyp5, 0.2, 1e-7}, {"B3LYP3", v_xc_b3lyp3, e_xc_b3lyp3, 0.2, 1e-7},
                           {"BOP", v_xc_bop, e_xc_bop, 0.0, 2e-5},        {"B1OP", v_xc_bop, e_xc_bop, 0.2, 2e-5},
                           {"PFOP", v_xc_pfop, e_xc_pfop, 0.0, 2e-5}};
  for (const Functional& f : fs) {
    for (const Invariants& p : kPoints) {
      const auto r = record(p);
      double v[5];
      f.v(r.data(), &f.xfrac, v);
      const int nterms = p.gaa > 0.0 ? 5 : 2;
      for (int k = 0; k < nterms; ++k) {
        const auto fd = xc_test::derivative(
            [&](const double* rr) { double e[3]; f.e(rr, &f.xfrac, e); return e[0]; }, p, k);
        const double scale = k < 2 ? std::abs(v[0]) + std::abs(v[1]) : std::abs(v[2]) + std::abs(v[3]) + std::abs(v[4]);
        EXPECT_NEAR(v[k], fd.value, f.tol * std::abs(fd.value) + 1e-9 * scale + fd.noise) << f.name << " term " << k + 1;
      }
    }
  }
}

// The OP potential differs from the exact derivative through its truncated
// g' coefficients: the difference is small but well above rounding.
TEST(XcPieces, OpPotentialUsesTruncatedCoefficients) {
  const Invariants p{0.5, 0.5, 0.9, 0.9, 0.6};
  const auto r = record(p);
  double v[5];
  v_corr_op(r.data(), v);
  const double fd = xc_test::derivative([](const double* rr) { double e; e_corr_op(rr, &e); return e; }, p, 0).value;
  EXPECT_GT(std::abs(v[0] - fd), 1e-9 * std::abs(fd));
  EXPECT_LT(std::abs(v[0] - fd), 2e-5 * std::abs(fd));
}

// The GL potential is a separate fit, not the derivative of the GL energy.
TEST(XcPieces, GlPotentialIsItsOwnFit) {
  for (const Invariants& p : {Invariants{0.8, 0.8, 0, 0, 0}, Invariants{1.3, 0.4, 0, 0, 0}}) {
    const auto r = record(p);
    double v[5];
    v_corr_gl(r.data(), v);
    const double fd = xc_test::derivative([](const double* rr) { double e; e_corr_gl(rr, &e); return e; }, p, 0).value;
    EXPECT_GT(std::abs(v[0] - fd), 1e-5 * std::abs(fd));
    EXPECT_LT(std::abs(v[0] - fd), 0.5 * std::abs(fd));  // same physics, same sign and size
  }
  // Polarised: mu * delta tends to the constant 2 * 0.036/1.6369638010457186 Ry
  // as the density falls, so the alpha/beta splitting of the potential stays.
  const double thin[8] = {2e-12, 1e-12, 0, 0, 0, 0, 0, 0};
  double v[5];
  v_corr_gl(thin, v);
  EXPECT_GT(std::abs(v[0] - v[1]), 1e-3);
}

// libxc as an independent implementation, in atomic units.  For VWN5 the
// spin-stiffness amplitude differs (-0.033773728 here, -1/(3 pi^2) in libxc),
// so polarised points agree only to about 1e-8.
struct LibxcCase {
  const char* name;
  int id;
  void (*e)(const double*, double*);
  void (*v)(const double*, double*);
  bool gga;
  double tol_unpolarised, tol_polarised;
};

TEST(XcPieces, AgreeWithLibxc) {
  const LibxcCase cases[] = {{"Slater", XC_LDA_X, e_exch_s, v_exch_s, false, 1e-10, 1e-10},
                             {"B88", XC_GGA_X_B88, e_exch_b, v_exch_b, true, 1e-10, 1e-10},
                             {"LYP", XC_GGA_C_LYP, e_corr_lyp, v_corr_lyp, true, 1e-10, 1e-10},
                             {"VWN5", XC_LDA_C_VWN, e_corr_vwn5, v_corr_vwn5, false, 1e-10, 1e-8},
                             {"VWN3 (RPA)", XC_LDA_C_VWN_RPA, e_corr_vwn3, v_corr_vwn3, false, 1e-10, 1e-10},
                             {"PZ81", XC_LDA_C_PZ, e_corr_pl, v_corr_pl, false, 1e-10, 1e-10}};
  for (const LibxcCase& c : cases) {
    xc_func_type func;
    ASSERT_EQ(xc_func_init(&func, c.id, XC_POLARIZED), 0);
    for (const Invariants& p : kPoints) {
      const auto r = record(p);
      const double a3 = kBohr * kBohr * kBohr, a8 = a3 * a3 * kBohr * kBohr;
      const double rho[2] = {p.ra * a3, p.rb * a3};
      const double sigma[3] = {p.gaa * a8, p.gab * a8, p.gbb * a8};
      double zk = 0, vrho[2] = {0, 0}, vsigma[3] = {0, 0, 0};
      if (c.gga)
        xc_gga_exc_vxc(&func, 1, rho, sigma, &zk, vrho, vsigma);
      else
        xc_lda_exc_vxc(&func, 1, rho, &zk, vrho);
      double e, v[5];
      c.e(r.data(), &e);
      c.v(r.data(), v);
      const double tol = p.ra == p.rb ? c.tol_unpolarised : c.tol_polarised;
      const double ref = zk * (rho[0] + rho[1]) * kHartree / a3;
      EXPECT_NEAR(e, ref, tol * std::abs(ref)) << c.name << " energy at " << p.ra << "," << p.rb;
      for (int s = 0; s < 2; ++s)
        EXPECT_NEAR(v[s], vrho[s] * kHartree, tol * (std::abs(v[0]) + std::abs(v[1]))) << c.name << " v" << s + 1;
      if (c.gga && p.gaa > 0.0) {
        const double a5 = kBohr * kBohr * kBohr * kBohr * kBohr;
        const double ref_g[3] = {vsigma[0] * kHartree * a5, vsigma[2] * kHartree * a5, vsigma[1] * kHartree * a5};
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(v[2 + k], ref_g[k], 1e-9 * (std::abs(v[2]) + std::abs(v[3]) + std::abs(v[4])))
              << c.name << " v" << k + 3;
      }
    }
    xc_func_end(&func);
  }
}

TEST(XcPieces, ExchangeConstants) {
  // The stored x = 1 values are the factors' own values.
  const double one[2] = {1.0, 1.0}, zero[2] = {0.0, 0.0};
  double k[2], dk[2];
  kofx_becke88(one, k, dk);
  EXPECT_NEAR(k[0], 1.8692689573160732, 4e-16);
  EXPECT_NEAR(dk[0], 0.01611317303958535, 1e-17);
  EXPECT_NEAR(k[0] - dk[0], 1.8531557842764879, 4e-16);
  kofx_pf(one, k, dk);
  EXPECT_NEAR(k[0], 1.8685499462913557, 4e-16);
  EXPECT_NEAR(dk[0], 0.014871471661784772, 1e-17);
  EXPECT_NEAR(k[0] - dk[0], 1.853678474629571, 4e-16);
  kofx_becke88(zero, k, dk);
  EXPECT_EQ(k[0], 1.8610514726982004);
  EXPECT_EQ(dk[0], 0.0);
  kofx_pf(zero, k, dk);
  EXPECT_NEAR(k[0], 1.8610514726982004, 4e-16);
  EXPECT_EQ(dk[0], 0.0);
  // K' against differences of K; PF peaks at x^2 = 144 b0/5 and falls beyond.
  for (double x : {0.3, 2.0, 15.0}) {
    const double xs[2] = {x, x}, xp[2] = {x + 1e-5, x + 1e-5}, xm[2] = {x - 1e-5, x - 1e-5};
    double kp[2], km[2], d[2];
    kofx_becke88(xp, kp, d);
    kofx_becke88(xm, km, d);
    kofx_becke88(xs, k, dk);
    EXPECT_NEAR(dk[0], (kp[0] - km[0]) / 2e-5, 1e-8);
    kofx_pf(xp, kp, d);
    kofx_pf(xm, km, d);
    kofx_pf(xs, k, dk);
    EXPECT_NEAR(dk[0], (kp[0] - km[0]) / 2e-5, 1e-8);
  }
  const double xmax = std::sqrt(144.0 * 4.557799872345596 / 5.0);
  const double at_max[2] = {xmax, 50.0};
  kofx_pf(at_max, k, dk);
  EXPECT_NEAR(dk[0], 0.0, 1e-15);
  EXPECT_LT(k[1], 0.5 * 1.8610514726982004);
  // Slater at rho_a = rho_b = 1/A^3.
  const double rec[8] = {1, 1, 0, 0, 0, 0, 0, 0};
  double e, v[5];
  e_exch_s(rec, &e);
  v_exch_s(rec, v);
  EXPECT_NEAR(e, -1.8610514726982004 * kBohr * kHartree, 1e-14);
  EXPECT_NEAR(v[0], 2.0 / 3.0 * e, 1e-14);
  EXPECT_EQ(v[0], v[1]);
  // Zero gradient: B88 and PF reduce to Slater.
  double eb, epf, vb[5];
  e_exch_b(rec, &eb);
  e_exch_pf(rec, &epf);
  v_exch_b(rec, vb);
  EXPECT_NEAR(eb, e, 1e-14);
  EXPECT_NEAR(epf, e, 1e-14);
  EXPECT_NEAR(vb[0], v[0], 1e-14);
  EXPECT_EQ(vb[2], 0.0);
}

TEST(XcPieces, VwnParameterSets) {
  struct Set { double a, x0, b, c, q; };
  const Set sets[] = {{0.0621814, -0.10498, 3.72744, 12.9352, 6.15199081975908},
                      {0.0310907, -0.325, 7.06042, 18.0578, 4.730926909560114},
                      {-0.033773728, -0.0047584, 1.13107, 13.0045, 7.123108917818118},
                      {0.0621814, -0.409286, 13.072, 42.7198, 0.0448998886415768},
                      {0.0310907, -0.743294, 20.1231, 101.578, 1.1716852777089715}};
  for (const Set& s : sets) {
    EXPECT_NEAR(std::sqrt(4 * s.c - s.b * s.b), s.q, 1e-15 * s.q * 1e2);
    for (double x : {0.2, 1.0, 3.0}) {
      const double h = 1e-6, xp = x + h, xm = x - h;
      const double fd = (ecvwn(&s.x0, &s.a, &s.b, &s.c, &xp) - ecvwn(&s.x0, &s.a, &s.b, &s.c, &xm)) / (2 * h);
      EXPECT_NEAR(ecdsh(&s.x0, &s.a, &s.b, &s.c, &x), fd, 1e-8);
    }
  }
}

struct Guard {
  const char* name;
  void (*v)(const double*, double*);
  void (*e)(const double*, double*);
};

const Guard kAllPieces[] = {{"Slater", v_exch_s, e_exch_s}, {"B88", v_exch_b, e_exch_b}, {"PF", v_exch_pf, e_exch_pf},
                            {"LYP", v_corr_lyp, e_corr_lyp}, {"OP", v_corr_op, e_corr_op},
                            {"VWN5", v_corr_vwn5, e_corr_vwn5}, {"VWN3", v_corr_vwn3, e_corr_vwn3},
                            {"PL", v_corr_pl, e_corr_pl},     {"GL", v_corr_gl, e_corr_gl}};

TEST(XcPieces, ClosedShellSymmetryAndSpinSwap) {
  const double closed[8] = {0.7, 0.7, 0.3, -0.2, 0.5, 0.3, -0.2, 0.5};
  const double ab[8] = {0.9, 0.2, 0.3, -0.2, 0.5, 0.1, 0.4, -0.3};
  const double ba[8] = {0.2, 0.9, 0.1, 0.4, -0.3, 0.3, -0.2, 0.5};
  for (const Guard& g : kAllPieces) {
    double v[5], w[5], e1, e2;
    g.v(closed, v);
    EXPECT_EQ(v[0], v[1]) << g.name;
    EXPECT_EQ(v[2], v[3]) << g.name;
    g.v(ab, v);
    g.v(ba, w);
    g.e(ab, &e1);
    g.e(ba, &e2);
    EXPECT_NEAR(e1, e2, 1e-14 * std::abs(e1)) << g.name;
    EXPECT_NEAR(v[0], w[1], 1e-13 * std::abs(v[0])) << g.name;
    EXPECT_NEAR(v[2], w[3], 1e-13 * std::abs(v[2]) + 1e-300) << g.name;
    EXPECT_NEAR(v[4], w[4], 1e-13 * std::abs(v[4]) + 1e-300) << g.name;
  }
}

TEST(XcPieces, GuardsAndEmptySpins) {
  // Below 1e-50 bohr^-3 in total the local correlations give zeros, whatever the gradients.
  const double tiny[8] = {3e-50, 3e-50, 1, 2, 3, 4, 5, 6};
  for (const Guard& g : {kAllPieces[5], kAllPieces[6], kAllPieces[7], kAllPieces[8]}) {
    double v[5] = {1, 1, 1, 1, 1}, e = 1;
    g.v(tiny, v);
    g.e(tiny, &e);
    EXPECT_EQ(e, 0.0) << g.name;
    for (double t : v) EXPECT_EQ(t, 0.0) << g.name;
  }
  // LYP below 1e-9 bohr^-3; evaluates just above.
  const double below[8] = {3.3e-9, 3.3e-9, 0.1, 0, 0, 0, 0, 0};
  const double above[8] = {3.5e-9, 3.5e-9, 0.1, 0, 0, 0, 0, 0};
  double e, v[5];
  e_corr_lyp(below, &e);
  EXPECT_EQ(e, 0.0);
  e_corr_lyp(above, &e);
  EXPECT_NE(e, 0.0);
  // LYP with rho_b = 0: no energy, alpha terms 1 and 3 vanish, beta terms do not.
  const double alpha_only[8] = {0.6, 0.0, 0.4, 0.1, 0.0, 0, 0, 0};
  e_corr_lyp(alpha_only, &e);
  v_corr_lyp(alpha_only, v);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_NE(v[1], 0.0);
  EXPECT_NE(v[3], 0.0);
  EXPECT_NE(v[4], 0.0);
  // OP: one spin exactly 0 gives zeros; between 0 and 1e-50 only the potential is cut.
  double w[5];
  e_corr_op(alpha_only, &e);
  v_corr_op(alpha_only, w);
  EXPECT_EQ(e, 0.0);
  for (double t : w) EXPECT_EQ(t, 0.0);
  const double sliver[8] = {0.6, 1e-60, 0.4, 0.1, 0, 0, 0, 0};
  v_corr_op(sliver, w);
  for (double t : w) EXPECT_EQ(t, 0.0);
  e_corr_op(sliver, &e);
  EXPECT_NE(e, 0.0);
  EXPECT_TRUE(std::isfinite(e));
  // Exchange of an empty alpha spin: only the beta terms.
  const double beta_only[8] = {0.0, 0.5, 0, 0, 0, 0.2, 0.1, 0.3};
  const double beta_only2[8] = {0.3, 0.5, 0.1, 0.2, 0.3, 0.2, 0.1, 0.3};
  v_exch_b(beta_only, v);
  v_exch_b(beta_only2, w);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_EQ(v[1], w[1]);
  EXPECT_EQ(v[3], w[3]);
  // Fully polarised points use the zeta = 1 constants: continuous with zeta -> 1.
  for (const Guard& g : {kAllPieces[5], kAllPieces[6], kAllPieces[7], kAllPieces[8]}) {
    const double full[8] = {0.6, 0.0, 0, 0, 0, 0, 0, 0};
    const double near[8] = {0.6, 1e-13, 0, 0, 0, 0, 0, 0};
    double ef, en, vf[5], vn[5];
    g.e(full, &ef);
    g.e(near, &en);
    g.v(full, vf);
    g.v(near, vn);
    EXPECT_NEAR(ef, en, 1e-8 * std::abs(ef)) << g.name;
    EXPECT_NEAR(vf[0], vn[0], 1e-8 * std::abs(vf[0])) << g.name;
  }
  // PL at rs = 1 takes the Pade branch: continuous there to the fit's accuracy.
  const double rho_rs1 = 0.238732414637843 / 0.14818471104959977;  // rs = 1 bohr
  const double at1[8] = {rho_rs1 / 2, rho_rs1 / 2, 0, 0, 0, 0, 0, 0};
  e_corr_pl(at1, &e);
  const double pade = -0.1423 / (1 + 1.0529 + 0.3334) * rho_rs1 * kHartree;
  EXPECT_NEAR(e, pade, 1e-12 * std::abs(pade));
}

TEST(XcPieces, NegativeDensityIsZeroNonFiniteStops) {
  const double neg[8] = {-1e-18, 0.4, 0, 0, 0, 0.1, 0, 0};
  const double zero[8] = {0.0, 0.4, 0, 0, 0, 0.1, 0, 0};
  for (const Guard& g : kAllPieces) {
    double v[5], w[5], e1, e2;
    g.v(neg, v);
    g.v(zero, w);
    g.e(neg, &e1);
    g.e(zero, &e2);
    EXPECT_EQ(e1, e2) << g.name;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(v[k], w[k]) << g.name;
    EXPECT_TRUE(std::isfinite(e1)) << g.name;
  }
  // Densities so small that rho^(4/3) underflows give finite values, with or
  // without gradients.
  for (const double tiny : {1e-250, 1e-300}) {
    const double flat[8] = {tiny, 0.4, 0, 0, 0, 0.1, 0, 0};
    const double steep[8] = {tiny, 0.4, 1e-3, 0, 0, 0.1, 0, 0};
    for (const Guard& g : kAllPieces)
      for (const double* rec : {flat, steep}) {
        double v[5], e;
        g.v(rec, v);
        g.e(rec, &e);
        EXPECT_TRUE(std::isfinite(e)) << g.name << " " << tiny;
        for (double t : v) EXPECT_TRUE(std::isfinite(t)) << g.name << " " << tiny;
      }
  }
  const double bad[8] = {NAN, 0.4, 0, 0, 0, 0, 0, 0};
  double e;
  EXPECT_STOPS(e_corr_lyp(bad, &e), "Non-finite density");
}

TEST(XcFunctionals, MixingRules) {
  const double rec[8] = {0.9, 0.4, 0.3, -0.2, 0.5, 0.1, 0.4, -0.3};
  const double x0 = 0.0, x02 = 0.2, x1 = 1.0;
  double v[5], w[5], e[3], f[3];
  // "OP": exact exchange only; the potential is the OP correlation's.
  double vc[5], ec;
  v_xc_bop(rec, &x1, v);
  v_corr_op(rec, vc);
  e_xc_bop(rec, &x1, e);
  e_corr_op(rec, &ec);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(v[k], vc[k]);
  EXPECT_EQ(e[1], 0.0);
  EXPECT_EQ(e[0], e[2]);
  EXPECT_EQ(e[2], ec);
  // BOP : B1OP : OP exchange 1 : 0.8 : 0, same correlation.
  e_xc_bop(rec, &x0, f);
  e_xc_bop(rec, &x02, e);
  EXPECT_NEAR(e[1], 0.8 * f[1], 1e-15 * std::abs(f[1]));
  EXPECT_EQ(e[2], f[2]);
  EXPECT_EQ(f[0], f[1] + f[2]);
  // B3LYP at zero gradient: exchange is 0.8 Slater; e1 = e2 + e3 to rounding.
  const double flat[8] = {0.9, 0.4, 0, 0, 0, 0, 0, 0};
  double es;
  e_exch_s(flat, &es);
  e_xc_b3lyp5(flat, &x02, e);
  EXPECT_NEAR(e[1], 0.8 * es, 1e-14 * std::abs(es));
  EXPECT_NEAR(e[0], e[1] + e[2], 1e-14 * std::abs(e[0]));
  // B3LYP potential = 0.72 B88 + (0.8 - 0.72) Slater + 0.19 VWN5 + 0.81 LYP.
  double vb[5], vs[5], vv[5], vl[5];
  v_exch_b(rec, vb);
  v_exch_s(rec, vs);
  v_corr_vwn5(rec, vv);
  v_corr_lyp(rec, vl);
  v_xc_b3lyp5(rec, &x02, v);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(v[k], ((0.72 * vb[k] + ((1.0 - 0.2) - 0.72) * vs[k]) + 0.18999999999999995 * vv[k]) + 0.81 * vl[k]);
  // Empty point: the exchange pieces give 0, the functional is the correlation alone.
  const double empty[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  v_xc_blyp(empty, &x0, v);
  for (double t : v) EXPECT_EQ(t, 0.0);
  (void)w;
}

// The routine that gives v and e together reads the point once and evaluates
// each piece once; its values must be those of the separate routines at every
// kind of point: closed and open shells, one spin empty, densities at the
// guards (1e-12, LYP's 1e-9 bohr^-3, OP's 1e-50 1/A^3, underflowing rho^(4/3)),
// large reduced gradients.  Each piece takes part in at least one functional.
// Tolerance 1e-13 relative to the largest term of the same kind (the two paths
// share their formulas, so they agree to the last digit in practice).
TEST(XcFunctionals, OneEvaluationGivesBothRoutinesValues) {
  const double points[][8] = {
      {0.8, 0.8, 0.3, -0.2, 0.5, 0.3, -0.2, 0.5},   {0.9, 0.2, 0.3, -0.2, 0.5, 0.1, 0.4, -0.3},
      {1.3, 0.4, 0, 0, 0, 0, 0, 0},                  {0.6, 0.0, 0.4, 0.1, 0.0, 0, 0, 0},
      {0.0, 0.5, 0, 0, 0, 0.2, 0.1, 0.3},            {1e-12, 1e-12, 1e-10, 0, 0, 0, 1e-10, 0},
      {2e-12, 1e-12, 0, 3e-11, 0, 1e-11, 0, 0},      {3.4e-9, 3.4e-9, 1e-3, 0, 0, 0, 1e-3, 0},
      {0.6, 1e-60, 0.4, 0.1, 0, 0, 0, 0},            {1e-250, 0.4, 1e-3, 0, 0, 0, 0.1, 0},
      {0.01, 0.004, 50, 20, 3, -10, 4, 30},          {5e-4, 5e-4, 30, -20, 10, 30, -20, 10},
      {40, 25, 900, 400, 300, -200, 100, 50},        {0, 0, 0, 0, 0, 0, 0, 0}};
  const std::pair<const char*, double> functionals[] = {
      {"SVWN", 0.0}, {"SVWN3", 0.0}, {"SPL", 0.0}, {"SGL", 0.0},    {"BLYP", 0.0},  {"BOP", 0.0},
      {"B1OP", 0.2}, {"OP", 1.0},    {"PFOP", 0.0}, {"B3LYP", 0.2}, {"B3LYP3", 0.2}};
  auto near = [](const double* a, const double* b, int n) {
    double scale = 0.0;
    for (int k = 0; k < n; ++k) scale = std::max(scale, std::abs(a[k]));
    for (int k = 0; k < n; ++k)
      if (std::abs(a[k] - b[k]) > 1e-13 * scale) return false;
    return true;
  };
  for (const auto& [name, xfrac] : functionals) {
    const grid::XcRoutines r = grid::select_functional(name);
    ASSERT_NE(r.ve, nullptr) << name;
    for (const double* rec : points) {
      double v[5], e[3], v2[5], e2[3];
      r.v(rec, &xfrac, v);
      r.e(rec, &xfrac, e);
      r.ve(rec, &xfrac, v2, e2);
      EXPECT_TRUE(near(v, v2, 2) && near(v + 2, v2 + 2, 3)) << name << " potential at " << rec[0] << "," << rec[1];
      EXPECT_TRUE(near(e, e2, 3)) << name << " energy at " << rec[0] << "," << rec[1];
    }
  }
  const double bad[8] = {0.4, INFINITY, 0, 0, 0, 0, 0, 0};
  double v[5], e[3], xfrac = 0.2;
  EXPECT_STOPS(grid::select_functional("B3LYP").ve(bad, &xfrac, v, e), "Non-finite density");
}

TEST(XcFunctionals, SelectionByName) {
  struct Case { const char* name; VxcRoutine v; };
  const Case cases[] = {{"SVWN      ", grid::v_xc_svwn5}, {"SVWN5", grid::v_xc_svwn5}, {"SVWN3", grid::v_xc_svwn3}, {"SPL", grid::v_xc_spl},
                        {"SGL", grid::v_xc_sgl},          {"BLYP", grid::v_xc_blyp},   {"B3LYP", grid::v_xc_b3lyp5}, {"B3LYP5", grid::v_xc_b3lyp5},
                        {"B3LYP3", grid::v_xc_b3lyp3},    {"BOP", grid::v_xc_bop},     {"B1OP", grid::v_xc_bop},     {"OP", grid::v_xc_bop},
                        {"PFOP", grid::v_xc_pfop}};
  for (const Case& c : cases) EXPECT_EQ(grid::select_functional(c.name).v, c.v) << c.name;
  for (const char* bad : {"svwn", " SVWN", "HF", ""}) {
    const grid::XcRoutines r = grid::select_functional(bad);
    EXPECT_TRUE(r.v == nullptr && r.e == nullptr && r.ve == nullptr) << bad;
  }
}

}  // namespace
