// Primitive derivative integrals: every centre derivative against central
// differences of its underived primitive, the nucleus derivative and its
// tables against differences in C, closed forms and limits, and the
// repulsion derivatives with their translational rule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gradient/derivative_primitives.hpp"
#include "gradient/gradient.h"
#include "gradient/repulsion_derivatives.hpp"
#include "integrals/boys.hpp"
#include "integrals/gaussian_product.hpp"
#include "integrals/primitive_integrals.hpp"
#include "support/expect_stop.h"
#include "tests/integrals/primitive_eri.hpp"

namespace gr = gradient;
namespace in = integrals;

namespace {

// For values of order one the truncation error goes as h^2, about 1e-10, and rounding of about
// 1e-16 divided by 2h adds some 5e-12, so both stay well below the relative tolerance of 1e-7.
constexpr double kStep = 1e-5;  // angstrom

// The three points differ in every coordinate, so no component vanishes by symmetry and a swapped
// direction shows up.
const double kA[3] = {0.12, -0.31, 0.44}, kB[3] = {-0.52, 0.27, 0.05}, kC[3] = {0.33, 0.61, -0.48};
// Unequal exponents make an exchange of the two primitives visible.
constexpr double kAlpha = 1.3, kBeta = 0.7;

// Power pairs from s to f on either side.
const std::vector<std::array<int32_t, 6>> kPowers = {
    {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 1, 1, 1, 0, 0},
    {2, 0, 0, 0, 0, 1}, {1, 1, 1, 0, 2, 0}, {0, 0, 3, 0, 0, 0}, {1, 0, 2, 0, 1, 2}};

std::string captured(const std::function<void()>& body) {
  testing::internal::CaptureStdout();
  body();
  return testing::internal::GetCapturedStdout();
}

// Central difference of f(position) in direction c of `centre`.
template <class F>
double central(const double* centre, int c, const F& f) {
  // Both points are copies, so the caller's centre stays where it is and only coordinate c differs
  // between them.
  double plus[3] = {centre[0], centre[1], centre[2]}, minus[3] = {centre[0], centre[1], centre[2]};
  plus[c] += kStep;
  minus[c] -= kStep;
  return (f(plus) - f(minus)) / (2.0 * kStep);
}

using Underived = std::function<double(const double* A, const double* B, const int32_t* la, const int32_t* lb)>;
using Derivative = std::function<gr::Triple(const double* A, const double* B, const int32_t* la, const int32_t* lb)>;

// One integral with its derivatives with respect to the first centre (a) and the second (b),
// beside the underived value I. Exponents and nucleus are already bound, which leaves centres and
// powers as the only arguments and lets one loop serve all cases.
struct CentreCase {
  const char* name;
  Derivative a, b;
  Underived I;
};

// The adapters capture the function by value because the closures they return outlive this call
// inside the std::function members.
std::vector<CentreCase> centre_cases() {
  const auto pair = [](auto f) {
    return [f](const double* A, const double* B, const int32_t* la, const int32_t* lb) {
      return f(A, kAlpha, la, B, kBeta, lb);
    };
  };
  // Same binding with the nucleus kC appended, so it stays fixed while A or B is displaced.
  const auto at_C = [](auto f) {
    return [f](const double* A, const double* B, const int32_t* la, const int32_t* lb) {
      return f(A, kAlpha, la, B, kBeta, lb, kC);
    };
  };
  // The underived moment takes its direction as an argument, whereas the derivatives have one
  // function per direction; only the plain side needs op bound.
  const auto moment = [](in::Moment op) {
    return [op](const double* A, const double* B, const int32_t* la, const int32_t* lb) {
      return in::moment_integral(op, A, kAlpha, la, B, kBeta, lb);
    };
  };
  // The cast in the attraction case picks one signature of in::nuclattint, since an overloaded
  // name alone gives the auto parameter of at_C nothing to deduce from.
  return {
      {"overlap", pair(gr::dxaoverlapint), pair(gr::dxboverlapint), pair(in::overlapint)},
      {"kinetic", pair(gr::dxakineeneint), pair(gr::dxbkineeneint), pair(in::kineeneint)},
      {"x", pair(gr::dxa_xint), pair(gr::dxb_xint), moment(in::Moment::x)},
      {"y", pair(gr::dxa_yint), pair(gr::dxb_yint), moment(in::Moment::y)},
      {"z", pair(gr::dxa_zint), pair(gr::dxb_zint), moment(in::Moment::z)},
      {"attraction", at_C(gr::dxanuclattint), at_C(gr::dxbnuclattint),
       at_C(static_cast<double (*)(const double*, double, const int32_t*, const double*, double, const int32_t*,
                                   const double*)>(in::nuclattint))},
  };
}

// Largest component of a derivative, floored at 1e-3. With the factor 1e-7 the tolerance thus
// never drops below 1e-10, so a derivative that is zero or tiny in all directions is not held to
// an impossible relative accuracy.
double scale_of(double a, double b, double c) { return std::max({std::fabs(a), std::fabs(b), std::fabs(c), 1e-3}); }

}  // namespace

TEST(DerivativePrimitives, CentreDerivativesMatchDifferences) {
  for (const CentreCase& cc : centre_cases())
    for (const auto& pw : kPowers) {
      // The six powers split in the middle: {2, 0, 0, 0, 0, 1} is x^2 on A and z on B.
      const int32_t* la = pw.data();
      const int32_t* lb = pw.data() + 3;
      const gr::Triple da = cc.a(kA, kB, la, lb), db = cc.b(kA, kB, la, lb);
      for (int c = 0; c < 3; ++c) {
        // One centre moves while the other is held. The derivatives with respect to A and B are
        // checked separately because they need not cancel: for the attraction the nucleus takes
        // the remainder.
        const double fa = central(kA, c, [&](const double* A) { return cc.I(A, kB, la, lb); });
        const double fb = central(kB, c, [&](const double* B) { return cc.I(kA, B, la, lb); });
        EXPECT_NEAR(da[c], fa, 1e-7 * scale_of(da[0], da[1], da[2])) << cc.name << " a " << c;
        EXPECT_NEAR(db[c], fb, 1e-7 * scale_of(db[0], db[1], db[2])) << cc.name << " b " << c;
      }
    }
}

// Differentiating a Gaussian of power l with respect to its centre gives 2 a times the integral
// with l + 1 minus l times the one with l - 1. For l = 0 the second term drops out, so the product
// below is the whole derivative.
TEST(DerivativePrimitives, SPrimitiveHasOnlyTheRaisedTerm) {
  const int32_t s[3] = {0, 0, 0};
  const gr::Triple d = gr::dxaoverlapint(kA, kAlpha, s, kB, kBeta, s);
  for (int c = 0; c < 3; ++c) {
    int32_t raised[3] = {0, 0, 0};
    raised[c] = 1;
    EXPECT_EQ(d[c], 2.0 * kAlpha * in::overlapint(kA, kAlpha, raised, kB, kBeta, s));
  }
}

TEST(DerivativePrimitives, NucleusDerivativeMatchesDifferences) {
  for (const auto& pw : kPowers) {
    const int32_t* la = pw.data();
    const int32_t* lb = pw.data() + 3;
    const gr::Triple d = gr::dxcnuclattint(kA, kAlpha, la, kB, kBeta, lb, kC);
    for (int c = 0; c < 3; ++c) {
      // Only the nucleus is displaced here; both primitives keep their centres.
      const double f = central(kC, c, [&](const double* C) { return in::nuclattint(kA, kAlpha, la, kB, kBeta, lb, C); });
      EXPECT_NEAR(d[c], f, 1e-7 * scale_of(d[0], d[1], d[2])) << la[0] << la[1] << la[2] << lb[0] << lb[1] << lb[2];
    }
  }
  // The total power 6 (f with f), the largest the tables allow.
  const int32_t f1[3] = {1, 1, 1}, f2[3] = {0, 0, 3};
  // The z powers add to 1 + 3 = 4, more than in x or y, so z is the direction compared.
  const gr::Triple d = gr::dxcnuclattint(kA, kAlpha, f1, kB, kBeta, f2, kC);
  const double fz = central(kC, 2, [&](const double* C) { return in::nuclattint(kA, kAlpha, f1, kB, kBeta, f2, C); });
  EXPECT_NEAR(d[2], fz, 1e-7 * scale_of(d[0], d[1], d[2]));
}

TEST(DerivativePrimitives, NucleusDerivativeOfTwoSPrimitives) {
  const int32_t s[3] = {0, 0, 0};
  const in::GaussianProduct g = in::gaussian_product(kA, kAlpha, kB, kBeta);
  const double PC[3] = {g.P[0] - kC[0], g.P[1] - kC[1], g.P[2] - kC[2]};
  double F[8];
  // The argument is T = p |PC|^2. Since F0' = -F1 and dT/dC = -2 p PC, the two minus signs cancel,
  // and the derivative of (2 pi / p) e^-X F0(T) carries a plus sign and needs only F[1].
  in::makefnutb8(g.p * (PC[0] * PC[0] + PC[1] * PC[1] + PC[2] * PC[2]), 1, F);
  const gr::Triple d = gr::dxcnuclattint(kA, kAlpha, s, kB, kBeta, s, kC);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(d[c], 2.0 * M_PI / g.p * std::exp(-g.X) * 2.0 * g.p * PC[c] * F[1], 1e-15);
}

TEST(DerivativePrimitives, FarApartPairsAreExactlyZero) {
  // mu = a b |AB|^2 / (a+b) = 0.5 |AB|^2 for a = b = 1, on either side of 500.
  const int32_t p[3] = {1, 0, 0};
  const double A[3] = {0, 0, 0};
  // At |AB| = sqrt(1000), mu is exactly 500. Adding 1e-9 raises it by about 3e-8 and taking off
  // 1e-6 lowers it by about 3e-5, so the two distances bracket the cutoff closely.
  const double above[3] = {std::sqrt(1000.0) + 1e-9, 0, 0}, below[3] = {std::sqrt(1000.0) - 1e-6, 0, 0};
  // sqrt(250) is half of sqrt(1000), which puts C beside the midpoint of the pair, and the offset
  // of 0.3 in y keeps the derivative from vanishing by symmetry.
  const double C[3] = {std::sqrt(250.0), 0.3, 0.0};
  for (double v : gr::dxcnuclattint(A, 1.0, p, above, 1.0, p, C)) EXPECT_EQ(v, 0.0);
  const gr::Triple near = gr::dxcnuclattint(A, 1.0, p, below, 1.0, p, C);
  // e^-500 is about 7e-218, still well inside the range of a double, so a zero here would come
  // from the cutoff and not from underflow.
  EXPECT_GT(std::fabs(near[0]) + std::fabs(near[1]) + std::fabs(near[2]), 0.0);
  for (double v : gr::dxaoverlapint(A, 1.0, p, above, 1.0, p)) EXPECT_EQ(v, 0.0);
}

TEST(DerivativePrimitives, EqualCoordinatesGiveNoCancellationNoise) {
  // A and B share x: the x derivative of an s pair's attraction with C on that
  // plane vanishes exactly.
  const int32_t s[3] = {0, 0, 0};
  // The weighted mean (a A + b B) / p of two equal coordinates can miss 0.3 by a rounding bit. The
  // exact comparison therefore demands that the product centre has precisely the shared x.
  const double A[3] = {0.3, 0.1, 0.2}, B[3] = {0.3, -0.4, 0.9}, C[3] = {0.3, 0.5, -0.2};
  EXPECT_EQ(gr::dxcnuclattint(A, 1.1, s, B, 0.6, s, C)[0], 0.0);
}

TEST(DerivativePrimitives, TooHighTotalPowerStops) {
  // The powers add to 3 + 4 = 7, one more than the largest total.
  const int32_t f[3] = {0, 0, 3}, g[3] = {0, 1, 3};
  EXPECT_STOPS(gr::dxcnuclattint(kA, kAlpha, f, kB, kBeta, g, kC), "dXCNuclAttInt");
}

TEST(DerivativeTables, OneDirectionTableIsTheNegatedPcDerivative) {
  constexpr double PA = 0.31, PB = -0.57, p = 1.9, PC = 0.83;
  // The ranges end at 4 + 3 = 7, the last order an eight-entry table can hold.
  for (int l1 = 0; l1 <= 4; ++l1)
    for (int l2 = 0; l2 <= 3; ++l2) {
      double dG[8], Gp[8], Gm[8];
      // The output is captured so that it can be compared: l1 = 4 must print exactly one notice
      // and lower powers nothing.
      const std::string notice = captured([&] { gr::makeddcgitb(l1, l2, PA, PB, p, PC, dG); });
      EXPECT_EQ(notice, l1 == 4 ? " Slow in makeddcGiTb. Please implement for l>=4.\n" : "");
      captured([&] {
        in::makegitb(l1, l2, PA, PB, p, PC + kStep, Gp);
        in::makegitb(l1, l2, PA, PB, p, PC - kStep, Gm);
      });
      // The order-zero entry of the underived table does not depend on PC, so its derivative is
      // exactly zero.
      EXPECT_EQ(dG[0], 0.0);
      for (int v = 0; v < 8; ++v) {
        // PC is P - C, so moving C by +h moves PC by -h; the minus sign turns the slope in PC into
        // the derivative in C.
        const double expected = -(Gp[v] - Gm[v]) / (2.0 * kStep);
        EXPECT_NEAR(dG[v], expected, 1e-7 * (1.0 + std::fabs(expected))) << l1 << l2 << " nu " << v;
        // dG starts uninitialised, so this also requires the unused orders to be written as zeros.
        if (v > l1 + l2) {
          EXPECT_EQ(dG[v], 0.0);
        }
      }
      // The same as the sum of its single terms.
      double sum[8] = {};
      // A term (i, r, u) belongs to order i - 2r - u: for example i = 3, r = 0, u = 1 adds to
      // entry 2. Several terms can share an entry, hence the accumulation.
      for (int i = 0; i <= l1 + l2; ++i)
        for (int r = 0; r <= i / 2; ++r)
          for (int u = 0; u <= (i - 2 * r) / 2; ++u) sum[i - 2 * r - u] += gr::ddcgiru(i, r, u, l1, l2, PA, PB, p, PC);
      for (int v = 0; v < 8; ++v) EXPECT_NEAR(dG[v], sum[v], 1e-13 * (1.0 + std::fabs(sum[v])));
    }
}

TEST(DerivativeTables, ClosedFormsOfLowPowers) {
  double dG[8];
  gr::makeddcgitb(1, 1, 0.5, -0.5, 2.7, 0.25, dG);
  // For two p powers entry 1 is PA + PB = 0 and entry 2 is -2 PC = -0.5; neither contains p.
  const double expected[8] = {0, 0, -0.5, 0, 0, 0, 0, 0};
  for (int v = 0; v < 8; ++v) EXPECT_EQ(dG[v], expected[v]) << v;
  // The power of PC in this term is 2 - 0 - 2 = 0, so it is constant in PC.
  EXPECT_EQ(gr::ddcgiru(2, 0, 1, 1, 1, 0.5, -0.5, 2.7, 0.25), 0.0);  // i - 2r = 2u
  // An f power against s: dG = (0, 3 PB^2 + 6 eps, -6 PB PC - 6 eps, 3 PC^2), and
  // the same with PA for the f power on the first primitive.
  const double PA = 0.5, PB = -0.5, PC = 0.25, eps = 0.25 / 2.7;
  for (const bool first : {false, true}) {
    const double X = first ? PA : PB;
    first ? gr::makeddcgitb(3, 0, PA, PB, 2.7, PC, dG) : gr::makeddcgitb(0, 3, PA, PB, 2.7, PC, dG);
    // Entry 1 is 0.75 + 0.5556 = 1.3056 on either side because X is squared. Entry 2 changes with
    // the sign of X, 0.1944 for PB and -1.3056 for PA, so using the wrong distance shows.
    const double f[8] = {0, 3 * X * X + 6 * eps, -6 * X * PC - 6 * eps, 3 * PC * PC, 0, 0, 0, 0};
    for (int v = 0; v < 8; ++v) EXPECT_NEAR(dG[v], f[v], 1e-15) << first << " " << v;
  }
}

TEST(DerivativeTables, HighPowersStoreOnlyOrdersUpToSeven) {
  // Two slots beyond the eight orders hold a sentinel. Powers 5 + 4 would reach order 9, and an
  // unbounded write would overwrite them.
  double dG[10];
  for (double& v : dG) v = 42.0;
  captured([&] { gr::makeddcgitb(5, 4, 0.2, -0.3, 1.1, 0.4, dG); });
  EXPECT_EQ(dG[8], 42.0);
  EXPECT_EQ(dG[9], 42.0);
}

TEST(DerivativeTables, ProductTableMatchesDifferences) {
  // The powers per direction add to 1, 2 and 3, so each direction contributes a table of different
  // length to the product.
  const int32_t la[3] = {1, 0, 2}, lb[3] = {0, 2, 1};
  const double PA[3] = {0.2, -0.1, 0.35}, PB[3] = {-0.4, 0.3, -0.15}, PC[3] = {0.5, -0.7, 0.25};
  const double p = 1.7;
  double dG[24];
  gr::makeddcgggnutb(la, lb, PA, PB, p, PC, dG);
  for (int c = 0; c < 3; ++c) {
    // Shifting only PC[c] leaves the other two direction factors unchanged, which is the product
    // rule that column c of dG must reproduce. The direction runs fastest: element c + 3 v.
    double plus[3] = {PC[0], PC[1], PC[2]}, minus[3] = {PC[0], PC[1], PC[2]}, Gp[8], Gm[8];
    plus[c] += kStep;
    minus[c] -= kStep;
    in::makegggnutb(la, lb, PA, PB, p, plus, Gp);
    in::makegggnutb(la, lb, PA, PB, p, minus, Gm);
    for (int v = 0; v < 8; ++v) {
      const double expected = -(Gp[v] - Gm[v]) / (2.0 * kStep);
      EXPECT_NEAR(dG[c + 3 * v], expected, 1e-7 * (1.0 + std::fabs(expected))) << c << " " << v;
    }
  }
}

namespace {

// Total powers 1, 2, 0 and 3 on four distinct centres with distinct exponents, so confusing any
// two centres changes the result.
struct Quartet {
  double centre[4][3] = {{0.1, -0.2, 0.3}, {-0.4, 0.5, 0.0}, {0.6, 0.2, -0.5}, {-0.1, -0.6, 0.4}};
  double exponent[4] = {1.2, 0.8, 0.6, 1.5};
  int32_t lmn[4][3] = {{1, 0, 0}, {0, 1, 1}, {0, 0, 0}, {2, 0, 1}};
};

double repulsion(const Quartet& q) {
  return test_eri::primitive(q.centre[0], q.exponent[0], q.lmn[0], q.centre[1], q.exponent[1], q.lmn[1], q.centre[2],
                             q.exponent[2], q.lmn[2], q.centre[3], q.exponent[3], q.lmn[3]);
}

// Runs f on the documented inputs of the underived integral of q.
gr::Triple with_inputs(const Quartet& q, const std::function<gr::Triple(const gr::RepulsionPrimitive&)>& f) {
  const double* A = q.centre[0];
  const double* B = q.centre[1];
  const double* C = q.centre[2];
  const double* D = q.centre[3];
  const double a = q.exponent[0], b = q.exponent[1], c = q.exponent[2], d = q.exponent[3];
  const in::PairQuantities pq = in::makepqnew(A, a, B, b, C, c, D, d);
  // Sum of the Gaussian product exponents of both pairs, here 0.48 * 0.83 + 0.4286 * 1.94 = 1.23.
  const double X = a * b * in::squared_distance(A, B) / pq.p + c * d * in::squared_distance(C, D) / pq.q;
  double F[16], Ct[3][16];
  // The powers of the quartet add to 6 and a derivative raises that by one, so orders up to 7
  // matter; 15 fills the array.
  in::makefnutb(in::calcargu(A, a, B, b, C, c, D, d), 15, F);
  for (int k = 0; k < 3; ++k)
    in::makecitb(q.lmn[0][k], q.lmn[1][k], pq.PA[k], pq.PB[k], pq.p, q.lmn[2][k], q.lmn[3][k], pq.QC[k], pq.QD[k],
                 pq.q, pq.PQ[k], Ct[k]);
  const gr::RepulsionPrimitive r{{q.lmn[0], q.lmn[1], q.lmn[2], q.lmn[3]},
                                 {a, b, c, d},
                                 pq.PA, pq.PB, pq.p, pq.QC, pq.QD, pq.q, pq.PQ, X, {Ct[0], Ct[1], Ct[2]}, F};
  // f runs while pq, F and Ct are still in scope, so r may point into them.
  return f(r);
}

}  // namespace

TEST(RepulsionDerivatives, EachCentreMatchesDifferences) {
  const Quartet q;
  // Entry k differentiates with respect to q.centre[k]; the loop relies on this order.
  gr::Triple (*const centre[4])(const gr::RepulsionPrimitive&) = {gr::dxaelecrepint, gr::dxbelecrepint,
                                                                  gr::dxcelecrepint, gr::dxdelecrepint};
  for (int k = 0; k < 4; ++k) {
    const gr::Triple d = with_inputs(q, centre[k]);
    for (int c = 0; c < 3; ++c) {
      const double f = central(q.centre[k], c, [&](const double* X) {
        Quartet moved = q;
        for (int m = 0; m < 3; ++m) moved.centre[k][m] = X[m];
        return repulsion(moved);
      });
      EXPECT_NEAR(d[c], f, 1e-7 * scale_of(d[0], d[1], d[2])) << "centre " << k << " direction " << c;
    }
  }
}

TEST(RepulsionDerivatives, AtomDerivativeSumsTheCentresOnTheAtom) {
  const Quartet q;
  gr::Triple each[4];
  gr::Triple (*const centre[4])(const gr::RepulsionPrimitive&) = {gr::dxaelecrepint, gr::dxbelecrepint,
                                                                  gr::dxcelecrepint, gr::dxdelecrepint};
  for (int k = 0; k < 4; ++k) each[k] = with_inputs(q, centre[k]);
  const auto on = [&](std::array<int32_t, 4> atoms) {
    return with_inputs(q, [&](const gr::RepulsionPrimitive& r) { return gr::dxelecrepint(7, atoms.data(), r); });
  };
  // Atom 7 sits on the second centre, then on the first and third, then on all but the third.
  const gr::Triple one = on({1, 7, 2, 3}), two = on({7, 1, 7, 2}), three = on({7, 7, 1, 7});
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(one[c], each[1][c]);
    EXPECT_NEAR(two[c], each[0][c] + each[2][c], 1e-15);
    // Three centres on the atom: minus the fourth, equal to their sum.
    EXPECT_EQ(three[c], -each[2][c]);
    // This compares two independent routes through the translational rule, so rounding is allowed
    // for, unlike the exact check above.
    EXPECT_NEAR(three[c], each[0][c] + each[1][c] + each[3][c], 1e-8 * scale_of(each[2][0], each[2][1], each[2][2]));
  }
  // With no centre on the atom nothing moves, and with all four on it the quartet moves rigidly;
  // both must give exact zeros, not small remainders.
  for (const auto& atoms : {std::array<int32_t, 4>{1, 2, 3, 4}, std::array<int32_t, 4>{7, 7, 7, 7}})
    for (double v : on(atoms)) EXPECT_EQ(v, 0.0);
}

TEST(DerivativePrimitives, CInterfaceWritesTheTriple) {
  const int32_t la[3] = {1, 0, 1}, lb[3] = {0, 2, 0};
  const double a = kAlpha, b = kBeta;
  // NaN compares unequal to everything, so a component left unwritten fails.
  double out[3] = {NAN, NAN, NAN};
  ::dxbnuclattint(kA, &a, la, kB, &b, lb, kC, out);
  const gr::Triple expected = gr::dxbnuclattint(kA, kAlpha, la, kB, kBeta, lb, kC);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(out[c], expected[c]);
  ::dxa_zint(kA, &a, la, kB, &b, lb, out);
  const gr::Triple z = gr::dxa_zint(kA, kAlpha, la, kB, kBeta, lb);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(out[c], z[c]);
}
