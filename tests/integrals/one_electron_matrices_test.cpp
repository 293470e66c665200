// One-electron matrices over contracted functions: published H2 values,
// normalisation, symmetry, translation, the one-centre rule, screening flags,
// ghost atoms and the charge-list attraction matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/units.hpp"
#include "integrals/gaussians_at_points.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "tests/integrals/h2_sto3g.hpp"
#include "support/molecule_fixture.hpp"

namespace in = integrals;
using fixture::Molecule;

namespace {

struct OneElectron {
  int32_t n = 0, nshell = 0;
  std::vector<int32_t> flags;
  std::vector<double> S, T, V, D;
  double s(int p, int q) const { return S[(p - 1) + n * (q - 1)]; }
  double t(int p, int q) const { return T[(p - 1) + n * (q - 1)]; }
  double v(int p, int q) const { return V[(p - 1) + n * (q - 1)]; }
  double d(int p, int q, int c) const { return D[(p - 1) + n * (q - 1) + n * n * (c - 1)]; }
  int32_t flag(int i, int j) const { return flags[(i - 1) + nshell * (j - 1)]; }
};

OneElectron compute(const Molecule& m, double ovlpcut = 1e20, const std::vector<int32_t>* charges = nullptr) {
  OneElectron r;
  r.n = m.nbas;
  r.nshell = m.nshell;
  const int64_t n = m.nbas;
  r.flags.assign(m.nshell * m.nshell, -1);
  r.S.assign(n * n, NAN);
  r.T.assign(n * n, NAN);
  r.V.assign(n * n, NAN);
  r.D.assign(3 * n * n, NAN);
  const foundation::CIVec Z(charges ? charges->data() : m.Z.data(), m.natom);
  in::calcmtrx(m.natom, Z, m.coords(), m.nbas, m.view(), ovlpcut, foundation::IMat(r.flags.data(), m.nshell, m.nshell),
               foundation::Mat(r.S.data(), n, n), foundation::Mat(r.T.data(), n, n), foundation::Mat(r.V.data(), n, n),
               foundation::Arr3(r.D.data(), n, n, 3));
  return r;
}

std::vector<double> attraction(const Molecule& m, const std::vector<int32_t>& charge) {
  std::vector<double> V(m.nbas * m.nbas, NAN);
  in::calcvout(m.natom, foundation::CIVec(charge.data(), m.natom), m.coords(), m.nbas, m.view(),
               foundation::Mat(V.data(), m.nbas, m.nbas));
  return V;
}

// Shell and slot of every basis function.
std::vector<std::pair<int, int>> slots(const Molecule& m) {
  std::vector<std::pair<int, int>> s;
  for (int i = 1; i <= m.nshell; ++i)
    for (int k = 1; k <= m.shells.shltyp[i - 1]; ++k) s.push_back({i, k});
  return s;
}

}  // namespace

TEST(OneElectronMatrices, TextbookHydrogenMolecule) {
  const Molecule m = fixture::build("STO-3G", {1, 1}, {0, 0, 0, 0, 0, 1.4 * foundation::kBohr});
  const OneElectron r = compute(m);
  EXPECT_NEAR(r.s(1, 2), h2::kS12, 1e-6);
  EXPECT_NEAR(r.t(1, 1) / foundation::kHartree, h2::kT11, 1e-6);
  const std::vector<double> VA = attraction(m, {1, 0});
  EXPECT_NEAR(VA[0] / foundation::kHartree, h2::kV11A, 1e-6);
}

TEST(OneElectronMatrices, SymmetricNormalisedAndCentredDipoles) {
  for (const char* name : {"6-31Gx", "6-31GxC"}) {
    const Molecule m = fixture::water(name);
    const OneElectron r = compute(m);
    for (int q = 1; q <= r.n; ++q) {
      EXPECT_NEAR(r.s(q, q), 1.0, 1e-5) << name << " " << q;
      EXPECT_GT(r.t(q, q), 0.0);
      EXPECT_LT(r.v(q, q), 0.0);
      for (int p = 1; p <= r.n; ++p) {
        EXPECT_EQ(r.s(p, q), r.s(q, p));
        EXPECT_EQ(r.t(p, q), r.t(q, p));
        EXPECT_EQ(r.v(p, q), r.v(q, p));
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(r.d(p, q, c), r.d(q, p, c));
      }
    }
    // |phi|^2 is even about its atom: <phi|r|phi> is the atom's position.
    const auto where = slots(m);
    for (int q = 1; q <= r.n; ++q) {
      const int atom = m.sh2a[where[q - 1].first - 1];
      for (int c = 1; c <= 3; ++c)
        EXPECT_NEAR(r.d(q, q, c), m.xyz[3 * (atom - 1) + c - 1] * r.s(q, q), 1e-12) << name << " " << q;
    }
  }
}

TEST(OneElectronMatrices, TranslationShiftsOnlyTheDipoles) {
  Molecule m = fixture::water("6-31Gx");
  const OneElectron a = compute(m);
  const double t[3] = {0.83, -1.27, 2.4};
  for (int i = 0; i < m.natom; ++i)
    for (int c = 0; c < 3; ++c) m.xyz[3 * i + c] += t[c];
  const OneElectron b = compute(m);
  const auto where = slots(m);
  for (int q = 1; q <= a.n; ++q)
    for (int p = 1; p <= a.n; ++p) {
      const bool one_centre = m.sh2a[where[p - 1].first - 1] == m.sh2a[where[q - 1].first - 1];
      if (one_centre) {  // evaluated at the origin, whatever the position
        EXPECT_EQ(b.s(p, q), a.s(p, q));
        EXPECT_EQ(b.t(p, q), a.t(p, q));
      }
      EXPECT_NEAR(b.s(p, q), a.s(p, q), 1e-12);
      EXPECT_NEAR(b.t(p, q), a.t(p, q), 1e-9 * (1.0 + std::fabs(a.t(p, q))));
      EXPECT_NEAR(b.v(p, q), a.v(p, q), 1e-9 * (1.0 + std::fabs(a.v(p, q))));
      for (int c = 1; c <= 3; ++c) EXPECT_NEAR(b.d(p, q, c), a.d(p, q, c) + t[c - 1] * a.s(p, q), 1e-11);
    }
}

TEST(OneElectronMatrices, OneCentreRule) {
  // 6-31GxC water: O has s (1), sp (2..5), sp (6..9), d with r^2 (10..15).
  const Molecule m = fixture::water("6-31GxC");
  const OneElectron r = compute(m);
  EXPECT_EQ(r.s(3, 5), 0.0);  // p_y, p_x of one sp shell
  EXPECT_EQ(r.t(3, 5), 0.0);
  EXPECT_EQ(r.s(4, 9), 0.0);  // p_z, p_x of the two sp shells
  EXPECT_EQ(r.s(1, 12), 0.0);  // s and the z^2 function
  EXPECT_EQ(r.t(1, 12), 0.0);
  EXPECT_EQ(r.s(10, 15), 0.0);  // xy and r^2
  EXPECT_NE(r.s(1, 15), 0.0);  // s and r^2 keep their overlap
  EXPECT_NE(r.t(6, 15), 0.0);
  EXPECT_NE(r.s(2, 6), 0.0);  // two s functions
  EXPECT_NE(r.s(5, 9), 0.0);  // two p_x functions
  // Only the other nuclei attract a label-different pair on one atom.
  const std::vector<double> own = attraction(m, {8, 0, 0});
  EXPECT_EQ(own[(3 - 1) + r.n * (5 - 1)], 0.0);
  EXPECT_NE(own[(1 - 1) + r.n * (15 - 1)], 0.0);
  EXPECT_EQ(own[(1 - 1) + r.n * (4 - 1)], 0.0);
  EXPECT_NE(r.v(1, 4), 0.0);  // s, p_z: the hydrogens pull along z
}

TEST(OneElectronMatrices, ScreeningFlags) {
  const Molecule m = fixture::build("6-31G", {1, 1, 1}, {0, 0, 0, 0, 0, 0.74, 0, 0, 6.0});
  const OneElectron all = compute(m, 1e20);
  for (int32_t f : all.flags) EXPECT_EQ(f, 1);
  const OneElectron none = compute(m, -1.0);
  for (int32_t f : none.flags) EXPECT_EQ(f, 0);
  EXPECT_EQ(none.S, all.S);
  EXPECT_EQ(none.V, all.V);
  // Tight cutoff: flag = [a_i a_j |A_i - A_j|^2 / (a_i + a_j) <= cut] on the last exponents.
  const double cut = 2.0;
  const OneElectron some = compute(m, cut);
  const auto b = m.view();
  int kept = 0, dropped = 0;
  for (int i = 1; i <= m.nshell; ++i)
    for (int j = 1; j <= m.nshell; ++j) {
      const double ai = b.expnt(b.kcntr(i), i), aj = b.expnt(b.kcntr(j), j);
      double d2 = 0.0;
      for (int c = 0; c < 3; ++c) {
        const double x = m.xyz[3 * (b.sh2a(i) - 1) + c] - m.xyz[3 * (b.sh2a(j) - 1) + c];
        d2 += x * x;
      }
      const int32_t expect = ai * aj * d2 / (ai + aj) <= cut ? 1 : 0;
      EXPECT_EQ(some.flag(i, j), expect) << i << " " << j;
      (expect ? kept : dropped)++;
    }
  EXPECT_GT(kept, 0);
  EXPECT_GT(dropped, 0);
}

TEST(OneElectronMatrices, GhostAtomAndChargeLists) {
  // Water plus a ghost hydrogen basis: its nucleus attracts nothing.
  const Molecule m = fixture::build("6-31G", {8, 1, 1, 1},
                                    {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692, 1.5, 0.3, 0.2});
  const Molecule real = fixture::water("6-31G");
  const std::vector<int32_t> ghost_charges = {8, 1, 1, 0};
  const OneElectron g = compute(m, 1e20, &ghost_charges);
  const OneElectron w = compute(real);
  for (int q = 1; q <= w.n; ++q)
    for (int p = 1; p <= w.n; ++p) {
      EXPECT_NEAR(g.v(p, q), w.v(p, q), 1e-10 * (1.0 + std::fabs(w.v(p, q))));
      EXPECT_EQ(g.s(p, q), w.s(p, q));
    }
  EXPECT_NE(g.s(w.n + 1, 1), 0.0);  // the ghost's functions take part
  for (double v : attraction(m, {0, 0, 0, 0})) EXPECT_EQ(v, 0.0);
  const std::vector<double> full = attraction(m, ghost_charges);
  for (size_t e = 0; e < full.size(); ++e) EXPECT_NEAR(full[e], g.V[e], 1e-12 * (1.0 + std::fabs(g.V[e])));
  // Linear in the charges: the single-nucleus matrices add up.
  const std::vector<double> o = attraction(m, {8, 0, 0, 0}), h = attraction(m, {0, 1, 1, 0});
  for (size_t e = 0; e < full.size(); ++e) EXPECT_NEAR(o[e] + h[e], full[e], 1e-10 * (1.0 + std::fabs(full[e])));
}

// The contracted functions of the shell tables are the functions that the grid
// code evaluates: sum_a c(a) pgf(L, M, a) with the slot's (L, M).
TEST(OneElectronMatrices, BasisFunctionsAreTheGaussiansAtPoints) {
  for (const char* name : {"6-31GxC", "6-31Gx"}) {
    const Molecule m = fixture::build(name, {30}, {0.2, -0.1, 0.3});  // Zn: s, p, d and f shells
    const auto b = m.view();
    const double points[3][3] = {{0.5, 0.1, 0.2}, {-0.1, 0.4, 0.6}, {0.25, -0.35, 0.0}};
    for (int i = 1; i <= m.nshell; ++i)
      for (int k = 1; k <= b.shltyp(i); ++k)
        for (const auto& r : points) {
          const double x = r[0] - 0.2, y = r[1] + 0.1, z = r[2] - 0.3;
          double cart = 0.0, harmonic = 0.0;
          for (int a = 1; a <= b.kcntr(i); ++a) {
            const double e = b.expnt(a, i);
            double poly = 0.0;
            for (int t = 1; t <= b.ncart(k, i); ++t)
              poly += b.cfcart(t, k, i) * std::pow(x, b.lmncart(1, t, k, i)) * std::pow(y, b.lmncart(2, t, k, i)) *
                      std::pow(z, b.lmncart(3, t, k, i));
            cart += b.ccoef(a, k, i) * in::primitive_norm(e, b.lmsh(1, k, i)) * poly *
                    std::exp(-e * (x * x + y * y + z * z));
            harmonic += b.ccoef(a, k, i) * in::pgf(b.lmsh(1, k, i), b.lmsh(2, k, i), e, m.xyz.data(), r);
          }
          EXPECT_NEAR(cart, harmonic, 1e-10 * (1.0 + std::fabs(cart))) << name << " shell " << i << " slot " << k;
        }
  }
}
