// Derivative one-electron matrices: central differences of calcmtrx over
// shells from s to f, the translational sum rules, the exact zeros of
// one-centre pairs, ghosts and free atoms, and the dispatch rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gradient/gradient.h"
#include "gradient/one_electron_derivatives.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "support/molecule_fixture.hpp"

namespace gr = gradient;
using fixture::Molecule;

namespace {

constexpr double kStep = 1e-5;  // angstrom

struct Matrices {
  int64_t n = 0;
  std::vector<double> S, T, V, D;  // (n,n) x3 and (n,n,3)
};

// Evaluates the basis of m at the geometry xyz, not at m.xyz, so that a caller can displace atoms
// while exponents, coefficients and charges stay the same. The shell-pair flags are local to the
// call and are not returned.
Matrices one_electron(const Molecule& m, const std::vector<double>& xyz) {
  Matrices r;
  r.n = m.nbas;
  const int64_t n = r.n;
  std::vector<int32_t> flags(m.nshell * m.nshell);
  r.S.resize(n * n);
  r.T.resize(n * n);
  r.V.resize(n * n);
  r.D.resize(3 * n * n);
  integrals::calcmtrx(m.natom, m.charges(), foundation::CMat(xyz.data(), 3, m.natom), m.nbas, m.view(), 1e20,
                      foundation::IMat(flags.data(), m.nshell, m.nshell), foundation::Mat(r.S.data(), n, n),
                      foundation::Mat(r.T.data(), n, n), foundation::Mat(r.V.data(), n, n),
                      foundation::Arr3(r.D.data(), n, n, 3));
  return r;
}

struct Derivatives {
  int64_t n = 0;
  std::vector<double> dS, dT, dV, dM;  // (3,n,n) x3 and (3,n,n,3)
  // The component runs fastest, then p, then q, all from 0: with n = 2, s(1, 0, 1) reads element 1
  // + 3 * (0 + 2 * 1) = 7.
  double s(int c, int64_t p, int64_t q) const { return dS[c + 3 * (p + n * q)]; }
  double t(int c, int64_t p, int64_t q) const { return dT[c + 3 * (p + n * q)]; }
  double v(int c, int64_t p, int64_t q) const { return dV[c + 3 * (p + n * q)]; }
  // The dipole direction d runs slowest: with n = 2, mom(0, 1, 1, 2) reads element 3 * (1 + 2 * (1
  // + 2 * 2)) = 33 of 36.
  double mom(int c, int64_t p, int64_t q, int d) const { return dM[c + 3 * (p + n * (q + n * d))]; }
};

// Calls gradmtrx for one atom, numbered from 1. A given charges list replaces only the nuclear
// charges; the shells still come from m, so a zero charge turns an atom into a ghost that keeps
// its basis functions.
Derivatives derivatives(const Molecule& m, int32_t iatom, const std::vector<int32_t>* charges = nullptr) {
  Derivatives r;
  r.n = m.nbas;
  const int64_t n = r.n;
  // NaN compares unequal to everything, itself included, so an element that gradmtrx leaves
  // unwritten fails the later checks instead of passing as a zero.
  r.dS.assign(3 * n * n, NAN);
  r.dT.assign(3 * n * n, NAN);
  r.dV.assign(3 * n * n, NAN);
  r.dM.assign(9 * n * n, NAN);
  const foundation::CIVec Z(charges ? charges->data() : m.Z.data(), m.natom);
  gr::gradmtrx(iatom, m.natom, Z, m.coords(), m.nbas, m.view(), foundation::Arr3(r.dS.data(), 3, n, n),
               foundation::Arr3(r.dT.data(), 3, n, n), foundation::Arr3(r.dV.data(), 3, n, n),
               foundation::Arr4(r.dM.data(), 3, n, n, 3));
  return r;
}

// Gives the scale for the tolerances. A NaN entry is passed over, because std::max keeps its first
// argument when the comparison is false; the element checks still catch it.
double largest(const std::vector<double>& v) {
  double a = 0.0;
  for (double x : v) a = std::max(a, std::fabs(x));
  return a;
}

// Distorted geometries (angstrom) with no vanishing component by symmetry.
Molecule water_distorted(const char* basis) {
  return fixture::build(basis, {8, 1, 1}, {0.02, -0.03, 0.11, 0.05, 0.79, -0.44, -0.07, -0.71, -0.50});
}
// Scandium hydroxide: f on Sc, six-function d, p on H with "xxC".
Molecule scandium_hydroxide() {
  return fixture::build("6-31GxxC", {21, 8, 1}, {0.0, 0.05, -0.02, 0.08, -0.03, 1.86, 0.71, 0.12, 2.31});
}

// Moves each atom along each axis by kStep both ways and compares every matrix element with the
// central difference. A failed ASSERT leaves only this function, so the calling test still goes on
// to its next molecule.
void expect_matches_differences(const Molecule& m, const char* what) {
  const int64_t n = m.nbas;
  for (int32_t I = 1; I <= m.natom; ++I) {
    const Derivatives d = derivatives(m, I);
    // One bound per matrix and atom, taken from its largest derivative: elements much smaller than
    // that are checked against the same absolute error, since the difference quotient cannot
    // resolve them relatively.
    const double tol[4] = {1e-6 * largest(d.dS), 1e-6 * largest(d.dT), 1e-6 * largest(d.dV), 1e-6 * largest(d.dM)};
    for (int c = 0; c < 3; ++c) {
      std::vector<double> plus = m.xyz, minus = m.xyz;
      plus[c + 3 * (I - 1)] += kStep;
      minus[c + 3 * (I - 1)] -= kStep;
      const Matrices a = one_electron(m, plus), b = one_electron(m, minus);
      const auto fd = [&](const std::vector<double>& x, const std::vector<double>& y, int64_t k) {
        return (x[k] - y[k]) / (2.0 * kStep);
      };
      for (int64_t q = 0; q < n; ++q)
        for (int64_t p = 0; p < n; ++p) {
          const int64_t k = p + n * q;
          ASSERT_NEAR(d.s(c, p, q), fd(a.S, b.S, k), tol[0]) << what << " S atom " << I << " c " << c << " " << p << "," << q;
          ASSERT_NEAR(d.t(c, p, q), fd(a.T, b.T, k), tol[1]) << what << " T atom " << I << " c " << c << " " << p << "," << q;
          ASSERT_NEAR(d.v(c, p, q), fd(a.V, b.V, k), tol[2]) << what << " V atom " << I << " c " << c << " " << p << "," << q;
          for (int e = 0; e < 3; ++e)
            ASSERT_NEAR(d.mom(c, p, q, e), fd(a.D, b.D, k + n * n * e), tol[3])
                << what << " dipole " << e << " atom " << I << " c " << c << " " << p << "," << q;
        }
    }
  }
}

}  // namespace

TEST(GradMatrices, MatchDifferencesOfTheMatrices) {
  expect_matches_differences(water_distorted("6-31Gxx"), "water 6-31G**");
  expect_matches_differences(scandium_hydroxide(), "ScOH 6-31G**C");
}

TEST(GradMatrices, TranslationalSumRules) {
  const Molecule m = scandium_hydroxide();
  const int64_t n = m.nbas;
  const Matrices ref = one_electron(m, m.xyz);
  std::vector<Derivatives> d;
  for (int32_t I = 1; I <= m.natom; ++I) d.push_back(derivatives(m, I));
  // The derivatives with respect to atom 1, the scandium, set the scale for the sums over all
  // atoms.
  const double scale[3] = {largest(d[0].dS), largest(d[0].dT), largest(d[0].dV)};
  for (int64_t q = 0; q < n; ++q)
    for (int64_t p = 0; p < n; ++p)
      for (int c = 0; c < 3; ++c) {
        double s = 0, t = 0, v = 0, mom[3] = {0, 0, 0};
        // Adding the derivatives of every atom is the derivative for a rigid shift of the
        // molecule, which leaves overlap, kinetic energy and nuclear attraction unchanged because
        // functions and nuclei move together.
        for (const Derivatives& x : d) {
          s += x.s(c, p, q);
          t += x.t(c, p, q);
          v += x.v(c, p, q);
          for (int e = 0; e < 3; ++e) mom[e] += x.mom(c, p, q, e);
        }
        ASSERT_NEAR(s, 0.0, 1e-11 * scale[0]) << p << "," << q;
        ASSERT_NEAR(t, 0.0, 1e-11 * scale[1]) << p << "," << q;
        ASSERT_NEAR(v, 0.0, 1e-11 * scale[2]) << p << "," << q;
        // Moving everything by delta along c adds delta S_pq to the c moment.
        for (int e = 0; e < 3; ++e) ASSERT_NEAR(mom[e], e == c ? ref.S[p + n * q] : 0.0, 1e-11) << p << "," << q;
      }
}

TEST(GradMatrices, FreeAtomHasOnlyTheMomentTerm) {
  const Molecule m = fixture::build("6-31GxC", {8}, {0.3, -0.2, 0.1});
  const int64_t n = m.nbas;
  const Matrices e = one_electron(m, m.xyz);
  const Derivatives d = derivatives(m, 1);
  // These zeros are exact, not just small: with both functions and the only nucleus on the moving
  // atom, no difference of rounded terms may be left over.
  for (double v : d.dS) EXPECT_EQ(v, 0.0);
  for (double v : d.dT) EXPECT_EQ(v, 0.0);
  for (double v : d.dV) EXPECT_EQ(v, 0.0);
  for (int64_t q = 0; q < n; ++q)
    for (int64_t p = 0; p < n; ++p)
      for (int c = 0; c < 3; ++c)
        for (int f = 0; f < 3; ++f) EXPECT_NEAR(d.mom(c, p, q, f), c == f ? e.S[p + n * q] : 0.0, 1e-12);
}

TEST(GradMatrices, PairsAwayFromTheAtomMoveOnlyWithItsNucleus) {
  // Atom 3 is a ghost: pairs without a function on it do not change at all;
  // pairs with both functions on atom 1 keep S and T.
  const Molecule m = water_distorted("6-31Gx");
  // Only gradmtrx sees the zero charge. The molecule was built with hydrogen as atom 3, so
  // functions on it still exist and the conditions on atom_of below have pairs to separate.
  const std::vector<int32_t> ghost = {8, 1, 0};
  const int64_t n = m.nbas;
  const Derivatives d3 = derivatives(m, 3, &ghost), d1 = derivatives(m, 1, &ghost);
  std::vector<int32_t> atom_of(n);
  for (int s = 1; s <= m.nshell; ++s)
    for (int k = 1; k <= m.shells.shltyp[s - 1]; ++k) atom_of[m.tp2pp[(k - 1) + 7 * (s - 1)] - 1] = m.sh2a[s - 1];
  for (int64_t q = 0; q < n; ++q)
    for (int64_t p = 0; p < n; ++p)
      for (int c = 0; c < 3; ++c) {
        // V belongs in this list only because atom 3 has no charge; a charged nucleus would change
        // the attraction even for functions on other atoms.
        if (atom_of[p] != 3 && atom_of[q] != 3) {
          EXPECT_EQ(d3.s(c, p, q), 0.0);
          EXPECT_EQ(d3.t(c, p, q), 0.0);
          EXPECT_EQ(d3.v(c, p, q), 0.0);
          for (int e = 0; e < 3; ++e) EXPECT_EQ(d3.mom(c, p, q, e), 0.0);
        }
        // V and the moments are left out on purpose: the attraction to the charged atom 2 changes
        // when atom 1 moves away from it, and the moments shift by the overlap.
        if (atom_of[p] == 1 && atom_of[q] == 1) {
          EXPECT_EQ(d1.s(c, p, q), 0.0);
          EXPECT_EQ(d1.t(c, p, q), 0.0);
        }
      }
}

// The leading integers are the moving atom, the atoms of the two functions and, for the
// attraction, the atom of the nucleus. A, B and C stay at distinct positions throughout, so the
// zeros expected here come from the atom numbers and not from the geometry.
TEST(GradMatrices, DispatchRules) {
  const double A[3] = {0.1, 0.2, -0.3}, B[3] = {-0.4, 0.0, 0.5}, C[3] = {0.7, -0.6, 0.2};
  const int32_t la[3] = {1, 0, 1}, lb[3] = {0, 1, 0};
  const double a = 0.9, b = 1.4;
  const auto eq = [](const gr::Triple& x, const gr::Triple& y) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(x[c], y[c]);
  };
  const auto sum = [](gr::Triple x, const gr::Triple& y) {
    for (int c = 0; c < 3; ++c) x[c] += y[c];
    return x;
  };
  const gr::Triple zero = {0, 0, 0};
  const gr::Triple sa = gr::dxaoverlapint(A, a, la, B, b, lb), sb = gr::dxboverlapint(A, a, la, B, b, lb);
  eq(gr::dxoverlapint(1, 1, 2, A, a, la, B, b, lb), sa);
  eq(gr::dxoverlapint(2, 1, 2, A, a, la, B, b, lb), sb);
  eq(gr::dxoverlapint(1, 1, 1, A, a, la, B, b, lb), zero);
  eq(gr::dxkineeneint(3, 1, 2, A, a, la, B, b, lb), zero);
  // Unlike the overlap with the same atom numbers, this integral is not zero when both functions
  // move; the two one-sided derivatives are added.
  eq(gr::dx_yint(1, 1, 1, A, a, la, B, b, lb),
     sum(gr::dxa_yint(A, a, la, B, b, lb), gr::dxb_yint(A, a, la, B, b, lb)));
  const gr::Triple va = gr::dxanuclattint(A, a, la, B, b, lb, C), vb = gr::dxbnuclattint(A, a, la, B, b, lb, C),
                   vc = gr::dxcnuclattint(A, a, la, B, b, lb, C);
  // With functions and nucleus all on the moving atom the result is zero. Otherwise the
  // derivatives of exactly those centres that sit on it are added: moving atom 1 with the numbers
  // 1, 2, 1 gives va + vc.
  eq(gr::dxnuclattint(1, 1, 1, 1, A, a, la, B, b, lb, C), zero);
  eq(gr::dxnuclattint(1, 1, 1, 2, A, a, la, B, b, lb, C), sum(va, vb));
  eq(gr::dxnuclattint(1, 1, 2, 1, A, a, la, B, b, lb, C), sum(va, vc));
  eq(gr::dxnuclattint(2, 1, 2, 2, A, a, la, B, b, lb, C), sum(vb, vc));
  eq(gr::dxnuclattint(3, 1, 2, 3, A, a, la, B, b, lb, C), vc);
  eq(gr::dxnuclattint(3, 1, 2, 1, A, a, la, B, b, lb, C), zero);
}

TEST(GradMatrices, CInterfaceMatchesTheTypedCall) {
  const Molecule m = water_distorted("6-31Gx");
  const int64_t n = m.nbas;
  const Derivatives d = derivatives(m, 2);
  // These buffers start at zero while those behind d start as NaN, so the exact vector comparisons
  // below also fail if either call skips an element that the other writes.
  std::vector<double> dS(3 * n * n), dT(3 * n * n), dV(3 * n * n), dM(9 * n * n);
  const int32_t iatom = 2;
  ::gradmtrx(&iatom, &m.natom, m.Z.data(), m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
             m.tp2pp.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
             m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), dS.data(),
             dT.data(), dV.data(), dM.data());
  EXPECT_EQ(dS, d.dS);
  EXPECT_EQ(dT, d.dT);
  EXPECT_EQ(dV, d.dV);
  EXPECT_EQ(dM, d.dM);
}
