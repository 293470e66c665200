// Second-derivative one-electron matrices: central differences of the
// first-derivative matrices of atom I in the position of atom J, the
// translational sum over J, the (J,I)/(I,J) transpose, the dispatch rules and
// the C interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gradient/one_electron_derivatives.hpp"
#include "secondderiv/second_derivative_matrices.hpp"
#include "secondderiv/second_derivative_primitives.hpp"
#include "secondderiv/secondderiv.h"
#include "tests/secondderiv/synthetic_molecule.hpp"

namespace sd = secondderiv;
using fixture::Molecule;

namespace {

constexpr double kStep = 1e-5;  // angstrom

// First derivatives for one atom. Direction i of matrix element (p,q), counted from 0, sits at i +
// 3(p + nq), so the direction runs fastest and q slowest.
struct First {
  std::vector<double> dS, dT, dV;  // (3,n,n)
};

First first(const Molecule& m, int32_t I, const std::vector<double>& xyz) {
  const int64_t n = m.nbas;
  First r;
  // NaN marks elements that gradmtrx leaves unwritten. A comparison with NaN is false, so
  // ASSERT_NEAR fails on such an element, whereas a zero fill could pass unnoticed.
  r.dS.assign(3 * n * n, NAN);
  r.dT = r.dV = r.dS;
  std::vector<double> dM(9 * n * n);
  gradient::gradmtrx(I, m.natom, m.charges(), foundation::CMat(xyz.data(), 3, m.natom), m.nbas, m.view(),
                     foundation::Arr3(r.dS.data(), 3, n, n), foundation::Arr3(r.dT.data(), 3, n, n),
                     foundation::Arr3(r.dV.data(), 3, n, n), foundation::Arr4(dM.data(), 3, n, n, 3));
  return r;
}

struct Second {
  std::vector<double> S, T, V;  // (9,n,n)
};

Second second(const Molecule& m, int32_t I, int32_t J) {
  const int64_t n = m.nbas;
  Second r;
  r.S.assign(9 * n * n, NAN);
  r.T = r.V = r.S;
  sd::scndmtrx(I, J, m.natom, m.charges(), m.coords(), m.nbas, m.view(), foundation::Arr3(r.S.data(), 9, n, n),
               foundation::Arr3(r.T.data(), 9, n, n), foundation::Arr3(r.V.data(), 9, n, n));
  return r;
}

// Sets the scale for the relative tolerances. A NaN entry is passed over, because std::max keeps
// its first argument when the comparison is false; the element checks catch NaN instead.
double largest(const std::vector<double>& v) {
  double a = 0.0;
  for (double x : v) a = std::max(a, std::fabs(x));
  return a;
}

// Element i + 3j of (I,J) is the difference quotient of element i of
// gradmtrx(I) in coordinate j of atom J.
void expect_matches_differences(const Molecule& m, double rel, const char* what) {
  const int64_t n = m.nbas;
  for (int32_t I = 1; I <= m.natom; ++I)
    for (int32_t J = 1; J <= m.natom; ++J) {
      const Second s = second(m, I, J);
      // S, T and V differ in size, so each gets its own tolerance from its largest element. A
      // matrix that is 0 throughout gets tolerance 0, and its quotients must then be exactly 0.
      const double tol[3] = {rel * largest(s.S), rel * largest(s.T), rel * largest(s.V)};
      for (int j = 0; j < 3; ++j) {
        std::vector<double> plus = m.xyz, minus = m.xyz;
        // Atom numbers count from 1 and xyz holds three coordinates per atom: j = 1 of atom 2 is
        // entry 4. Only J moves, taking its functions and its nucleus along, while the derivative
        // stays that of I.
        plus[j + 3 * (J - 1)] += kStep;
        minus[j + 3 * (J - 1)] -= kStep;
        const First a = first(m, I, plus), b = first(m, I, minus);
        for (int64_t pq = 0; pq < n * n; ++pq)
          for (int i = 0; i < 3; ++i) {
            const int64_t k = i + 3 * j + 9 * pq, f = i + 3 * pq;
            ASSERT_NEAR(s.S[k], (a.dS[f] - b.dS[f]) / (2 * kStep), tol[0]) << what << " S " << I << J << " k " << k;
            ASSERT_NEAR(s.T[k], (a.dT[f] - b.dT[f]) / (2 * kStep), tol[1]) << what << " T " << I << J << " k " << k;
            ASSERT_NEAR(s.V[k], (a.dV[f] - b.dV[f]) / (2 * kStep), tol[2]) << what << " V " << I << J << " k " << k;
          }
      }
    }
}

}  // namespace

TEST(SecondDerivativeMatrices, MatchDifferencesOfTheFirstDerivatives) {
  expect_matches_differences(synthetic::molecule(), 1e-6, "synthetic");
  expect_matches_differences(fixture::water("6-31GxC"), 1e-5, "water 6-31G*C");
}

// Sum over J (translation of the whole molecule) vanishes; (J,I) is (I,J)
// with the two direction indices swapped.
TEST(SecondDerivativeMatrices, SumRuleAndPairTranspose) {
  const Molecule m = synthetic::molecule();
  const int64_t n = m.nbas;
  std::vector<std::vector<Second>> all(m.natom);
  for (int32_t I = 1; I <= m.natom; ++I)
    for (int32_t J = 1; J <= m.natom; ++J) all[I - 1].push_back(second(m, I, J));
  for (int32_t I = 0; I < m.natom; ++I) {
    // The sum cancels to near 0, so its own size is no measure of the error. The largest term over
    // J serves as the scale, kept apart for S, T and V.
    double scale[3] = {0, 0, 0};
    for (const Second& s : all[I]) {
      scale[0] = std::max(scale[0], largest(s.S));
      scale[1] = std::max(scale[1], largest(s.T));
      scale[2] = std::max(scale[2], largest(s.V));
    }
    for (int64_t k = 0; k < 9 * n * n; ++k) {
      double sum[3] = {0, 0, 0};
      for (const Second& s : all[I]) {
        sum[0] += s.S[k];
        sum[1] += s.T[k];
        sum[2] += s.V[k];
      }
      ASSERT_NEAR(sum[0], 0.0, 1e-10 * scale[0]) << "S atom " << I + 1 << " k " << k;
      ASSERT_NEAR(sum[1], 0.0, 1e-10 * scale[1]) << "T atom " << I + 1 << " k " << k;
      ASSERT_NEAR(sum[2], 0.0, 1e-10 * scale[2]) << "V atom " << I + 1 << " k " << k;
    }
    for (int32_t J = 0; J < m.natom; ++J) {
      const Second &ij = all[I][J], &ji = all[J][I];
      const double tol[3] = {1e-12 * largest(ij.S), 1e-12 * largest(ij.T), 1e-12 * largest(ij.V)};
      for (int64_t pq = 0; pq < n * n; ++pq)
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) {
            const int64_t a = i + 3 * j + 9 * pq, b = j + 3 * i + 9 * pq;
            ASSERT_NEAR(ij.S[a], ji.S[b], tol[0]) << I + 1 << "," << J + 1;
            ASSERT_NEAR(ij.T[a], ji.T[b], tol[1]) << I + 1 << "," << J + 1;
            ASSERT_NEAR(ij.V[a], ji.V[b], tol[2]) << I + 1 << "," << J + 1;
          }
    }
  }
}

// Pairs with no function on I or J have exactly zero overlap and kinetic
// blocks; their attraction block is the C-C term of I's own nucleus, present
// only when J = I (and zero for the ghost atom 3).
TEST(SecondDerivativeMatrices, PairsAwayFromBothAtoms) {
  const Molecule m = synthetic::molecule();
  const int64_t n = m.nbas;
  std::vector<int32_t> atom_of(n);
  // Each shell has seven slots in tp2pp holding function numbers from 1, and the shell type
  // doubles as the number of slots in use. Slot k = 3 of shell 2 is entry 2 + 7 = 9.
  for (int s = 1; s <= m.nshell; ++s)
    for (int k = 1; k <= m.shells.shltyp[s - 1]; ++k) atom_of[m.tp2pp[(k - 1) + 7 * (s - 1)] - 1] = m.sh2a[s - 1];
  const struct {
    int32_t I, J;
    bool attraction;
  } cases[] = {{1, 2, false}, {2, 2, true}, {3, 3, false}, {4, 1, false}};
  for (const auto& c : cases) {
    const Second s = second(m, c.I, c.J);
    bool some_attraction = false;
    for (int64_t q = 0; q < n; ++q)
      for (int64_t p = 0; p < n; ++p) {
        if (atom_of[p] == c.I || atom_of[p] == c.J || atom_of[q] == c.I || atom_of[q] == c.J) continue;
        for (int k = 0; k < 9; ++k) {
          const int64_t e = k + 9 * (p + n * q);
          // Equality without a tolerance: a small residue left by terms that nearly cancel would
          // fail here.
          EXPECT_EQ(s.S[e], 0.0);
          EXPECT_EQ(s.T[e], 0.0);
          if (!c.attraction) {
            EXPECT_EQ(s.V[e], 0.0) << c.I << "," << c.J;
          }
          some_attraction = some_attraction || s.V[e] != 0.0;
        }
      }
    // Single elements may vanish, so a nonzero value is asked only of the pairs taken together.
    // For (2,2) this also fails if the skip above leaves no function pair to look at.
    EXPECT_EQ(some_attraction, c.attraction) << c.I << "," << c.J;
  }
}

// The dispatchers add the blocks whose centres lie on I and J, in the
// table's combinations; the C interface overwrites out.
TEST(SecondDerivativeMatrices, DispatchRules) {
  const double A[3] = {0.1, 0.2, -0.3}, B[3] = {-0.4, 0.0, 0.5}, C[3] = {0.7, -0.6, 0.2};
  const int32_t la[3] = {1, 0, 1}, lb[3] = {0, 1, 0};
  const double a = 0.9, b = 1.4;
  // Terms are added from 0 in list order. Since eq allows no tolerance, each list has to follow
  // the order in which the dispatcher adds; another order can change the last digits.
  const auto sum = [](std::initializer_list<sd::Block> blocks) {
    sd::Block s{};
    for (const sd::Block& x : blocks)
      for (int k = 0; k < 9; ++k) s[k] += x[k];
    return s;
  };
  const auto eq = [](const sd::Block& x, const sd::Block& y, const char* what) {
    for (int k = 0; k < 9; ++k) EXPECT_EQ(x[k], y[k]) << what << " " << k;
  };
  const sd::Block aa = sd::dxadxaoverlapint(A, a, la, B, b, lb), ab = sd::dxadxboverlapint(A, a, la, B, b, lb),
                  ba = sd::dxbdxaoverlapint(A, a, la, B, b, lb), bb = sd::dxbdxboverlapint(A, a, la, B, b, lb);
  eq(sd::dxdxoverlapint(1, 1, 1, 2, A, a, la, B, b, lb), aa, "AA");
  eq(sd::dxdxoverlapint(1, 2, 1, 2, A, a, la, B, b, lb), ab, "AB");
  eq(sd::dxdxoverlapint(2, 1, 1, 2, A, a, la, B, b, lb), ba, "BA");
  eq(sd::dxdxoverlapint(3, 1, 1, 2, A, a, la, B, b, lb), sd::Block{}, "none");
  // By translation these four blocks cancel up to rounding, so the comparison is mainly one of
  // residues and depends on the order of the terms.
  eq(sd::dxdxoverlapint(1, 1, 1, 1, A, a, la, B, b, lb), sum({aa, ab, ba, bb}), "all on one atom");
  const auto V = [&](auto f) { return f(A, a, la, B, b, lb, C); };
  const sd::Block vac = V(sd::dxadxcnuclattint), vca = V(sd::dxcdxanuclattint), vcc = V(sd::dxcdxcnuclattint),
                  vbc = V(sd::dxbdxcnuclattint), vbb = V(sd::dxbdxbnuclattint), vcb = V(sd::dxcdxbnuclattint);
  eq(sd::dxdxnuclattint(1, 3, 1, 2, 3, A, a, la, B, b, lb, C), vac, "AC");
  eq(sd::dxdxnuclattint(3, 3, 1, 2, 3, A, a, la, B, b, lb, C), vcc, "CC");
  // The fifth number is the atom of nucleus C. With B and C both on atom 2, each of the two
  // derivatives can fall on either centre, which gives 2 x 2 = 4 blocks.
  eq(sd::dxdxnuclattint(2, 2, 1, 2, 2, A, a, la, B, b, lb, C), sum({vbb, vbc, vcb, vcc}), "B and C on J = I");
  eq(sd::dxdxnuclattint(3, 1, 1, 2, 3, A, a, la, B, b, lb, C), vca, "CA");
  const int32_t I = 2, J = 2, P = 1, Q = 2, K = 2;
  // The nines would shift every element by 9 if the call added into out instead of overwriting it.
  double out[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
  dxdxnuclattint(&I, &J, &P, &Q, &K, A, &a, la, B, &b, lb, C, out);
  eq(sd::Block{out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], out[8]}, sum({vbb, vbc, vcb, vcc}),
     "C interface");
}

// The C entry point binds the same arrays as the typed one.
TEST(SecondDerivativeMatrices, CInterface) {
  const Molecule m = synthetic::molecule();
  const int64_t n = m.nbas;
  const Second ref = second(m, 2, 3);
  // These start at 0, while second() starts from NaN. An element left unset by both entry points
  // would therefore differ, since NaN equals nothing.
  std::vector<double> S(9 * n * n), T(9 * n * n), V(9 * n * n);
  const int32_t I = 2, J = 3;
  const basis::ShellArrays& sh = m.shells;
  scndmtrx(&I, &J, &m.natom, m.Z.data(), m.xyz.data(), &m.nbas, &m.nshell, sh.shltyp.data(), m.sh2a.data(),
           m.tp2pp.data(), sh.lmsh.data(), sh.kcntr.data(), sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(),
           sh.expnt.data(), sh.ccoef.data(), S.data(), T.data(), V.data());
  EXPECT_EQ(S, ref.S);
  EXPECT_EQ(T, ref.T);
  EXPECT_EQ(V, ref.V);
}
