// Overlap, kinetic, nuclear-attraction and moment integrals over two
// unnormalised Cartesian Gaussian primitives.
//
// Overlap (Obara-Saika form of the binomial expansion):
//   S = (pi/p)^(3/2) exp(-X) prod_k sum_i f_2i(l_k, l'_k, PA_k, PB_k) (2i-1)!! / (2p)^i.
// Kinetic energy from overlaps with the second primitive's powers moved by 2:
//   T = b(2(l'+m'+n')+3) S - 2b^2 sum_k S(l'_k+2) - 1/2 sum_k l'_k(l'_k-1) S(l'_k-2).
// Nuclear attraction: 2 pi/p exp(-X) sum_nu c_nu F_nu(p |P-C|^2).
#include <cmath>
#include <numbers>

#include "foundation/factorials.hpp"
#include "foundation/stop.hpp"
#include "integrals/boys.hpp"
#include "integrals/gaussian_product.hpp"
#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"

namespace integrals {
namespace {

// Reduces overlap, kinetic and moment integrals to overlapint: the latter two are sums of overlaps
// in which raised_overlap shifts the powers of the second primitive. Attraction takes its own path
// through attraction_sum, which combines a coefficient table with Boys values either computed
// there or supplied by the caller. Both paths start from the Gaussian product and return zero once
// its exponent exceeds kMaxExponent. No state is kept; the one order to respect is that the table
// for nuclattint_fast must be made beforehand, at the argument from makeargu.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
constexpr double kMaxExponent = 500.0;  // products below exp(-500) are zero
// Last index of the eight-entry tables c and F, so the six powers may add up to at most 7; two
// primitives of total power 3 reach 6.
constexpr int kMaxAttractionOrder = 7;

double attraction_sum(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                      const int32_t* lmnB, const double* C, const double* F_given) {
  const GaussianProduct g = gaussian_product(A, a, B, b);
  if (g.X > kMaxExponent) return 0.0;
  const double PC[3] = {g.P[0] - C[0], g.P[1] - C[1], g.P[2] - C[2]};
  const double T = g.p * (PC[0] * PC[0] + PC[1] * PC[1] + PC[2] * PC[2]);
  const int32_t L = lmnA[0] + lmnA[1] + lmnA[2] + lmnB[0] + lmnB[1] + lmnB[2];
  double c[8];
  makegggnutb(lmnA, lmnB, g.PA, g.PB, g.p, PC, c);
  double F_own[8];
  const double* F = F_given;
  // A null table means the Boys values are computed here at T. With a supplied table T goes
  // unused, so the caller must have used the same primitives and centre.
  if (F == nullptr) {
    makefnutb8(T, L, F_own);
    F = F_own;
  }
  if (L < 0) return 0.0;
  double s = 0.0;
  for (int32_t v = 0; v <= L && v <= kMaxAttractionOrder; ++v) s += c[v] * F[v];
  return kTwoPi / g.p * std::exp(-g.X) * s;
}

}  // namespace

double overlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                  const int32_t* lmnB) {
  // kineeneint asks for powers lowered by 2, which are negative for l' = 0 or 1. Returning zero
  // lets it evaluate all its terms without testing.
  for (int k = 0; k < 3; ++k)
    if (lmnA[k] < 0 || lmnB[k] < 0) return 0.0;
  const GaussianProduct g = gaussian_product(A, a, B, b);
  if (g.X > kMaxExponent) return 0.0;
  double prod = 1.0;
  for (int k = 0; k < 3; ++k) {
    double s = 0.0;
    // Odd powers integrate to zero about P, so only even ones are summed. Powers 1 and 2 add to 3,
    // and the integer division leaves i = 0 and 1.
    for (int32_t i = 0; i <= (lmnA[k] + lmnB[k]) / 2; ++i)
      s += fj(2 * i, lmnA[k], lmnB[k], g.PA[k], g.PB[k]) * foundation::dbfactrial(2 * i - 1) /
           powerfunc(2.0 * g.p, i);
    prod *= s;
  }
  return (kPi / g.p) * std::sqrt(kPi / g.p) * std::exp(-g.X) * prod;
}

double raised_overlap(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                      const int32_t* lmnB, int dl, int dm, int dn) {
  // The shifted powers go into a local copy, so lmnB stays intact for the other terms; a shift may
  // be negative.
  const int32_t raised[3] = {lmnB[0] + dl, lmnB[1] + dm, lmnB[2] + dn};
  return overlapint(A, a, lmnA, B, b, raised);
}

double kineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                  const int32_t* lmnB) {
  const auto S = [&](int dl, int dm, int dn) { return raised_overlap(A, a, lmnA, B, b, lmnB, dl, dm, dn); };
  const int32_t l = lmnB[0], m = lmnB[1], n = lmnB[2];
  // The derivatives act on the second primitive only. For l = m = n = 0 this leaves 3b S minus the
  // 2b^2 terms; for l = 2 the lowered x overlap enters with weight 0.5*2*1 = 1.
  return b * (2 * (l + m + n) + 3) * S(0, 0, 0) - 2.0 * b * b * (S(2, 0, 0) + S(0, 2, 0) + S(0, 0, 2)) -
         0.5 * (l * (l - 1) * S(-2, 0, 0) + m * (m - 1) * S(0, -2, 0) + n * (n - 1) * S(0, 0, -2));
}

double nuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                  const int32_t* lmnB, const double* C) {
  return attraction_sum(A, a, lmnA, B, b, lmnB, C, nullptr);
}

double nuclattint_fast(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                       const int32_t* lmnB, const double* C, const double* F) {
  return attraction_sum(A, a, lmnA, B, b, lmnB, C, F);
}

double makeargu(const double* A, double a, const double* B, double b, const double* C) {
  const GaussianProduct g = gaussian_product(A, a, B, b);
  return g.p * squared_distance(g.P, C);
}

// Moments use x = (x - B_x) + B_x, so each is a short sum of raised overlaps.
double moment_integral(Moment op, const double* A, double a, const int32_t* lmnA, const double* B,
                       double b, const int32_t* lmnB) {
  const auto S = [&](int dl, int dm, int dn) { return raised_overlap(A, a, lmnA, B, b, lmnB, dl, dm, dn); };
  // Expands x_k^2 as (x_k-B_k)^2 + 2 B_k (x_k-B_k) + B_k^2. The comparisons turn into 0 or 1 and
  // so select the axis to raise.
  const auto second = [&](int k) {
    const int e1[3] = {k == 0, k == 1, k == 2};
    return S(2 * e1[0], 2 * e1[1], 2 * e1[2]) + 2.0 * B[k] * S(e1[0], e1[1], e1[2]) + B[k] * B[k] * S(0, 0, 0);
  };
  // Multiplies out ((x_j-B_j)+B_j)((x_k-B_k)+B_k), which gives four overlaps.
  const auto mixed = [&](int j, int k) {
    const int ej[3] = {j == 0, j == 1, j == 2}, ek[3] = {k == 0, k == 1, k == 2};
    return S(ej[0] + ek[0], ej[1] + ek[1], ej[2] + ek[2]) + B[k] * S(ej[0], ej[1], ej[2]) +
           B[j] * S(ek[0], ek[1], ek[2]) + B[j] * B[k] * S(0, 0, 0);
  };
  switch (op) {
    case Moment::x: return S(1, 0, 0) + B[0] * S(0, 0, 0);
    case Moment::y: return S(0, 1, 0) + B[1] * S(0, 0, 0);
    case Moment::z: return S(0, 0, 1) + B[2] * S(0, 0, 0);
    case Moment::xx: return second(0);
    case Moment::yy: return second(1);
    case Moment::zz: return second(2);
    case Moment::xy: return mixed(0, 1);
    case Moment::xz: return mixed(0, 2);
    case Moment::yz: return mixed(1, 2);
    case Moment::r2: return second(0) + second(1) + second(2);
  }
  // Reached only when op matches none of the cases above.
  foundation::stop("internal error in moment_integral");
}

int32_t overlap01(double ovlpcut, const double* A, double a, const double* B, double b) {
  // Equality keeps the pair. With a = b = 1 and centres 2 apart the exponent is 4/2 = 2, so a
  // cutoff of 2 gives 1 and a cutoff of 1.9 gives 0.
  return ovlpcut < a * b * squared_distance(A, B) / (a + b) ? 0 : 1;
}

}  // namespace integrals
