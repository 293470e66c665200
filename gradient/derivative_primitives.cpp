// Centre derivatives of the one-electron primitives by the raise/lower rule,
// and the nucleus derivative of the attraction integral.
#include "gradient/derivative_primitives.hpp"

#include <cmath>
#include <numbers>

#include "foundation/stop.hpp"
#include "gradient/raise_lower.hpp"
#include "integrals/boys.hpp"
#include "integrals/gaussian_product.hpp"
#include "integrals/primitive_integrals.hpp"

namespace gradient {
namespace {

namespace in = integrals;

constexpr double kMaxExponent = 500.0;  // products below exp(-500) are zero
constexpr int32_t kMaxNucleusPower = 6;  // F_0..F_7 hold D + 1 orders

// Passes raise_lower the exponent that belongs to the differentiated centre, and a callback that
// evaluates the plain overlap for whatever shifted powers la and lb it is given. The kinetic,
// moment and attraction versions below follow the same pattern.
template <Centre X>
Triple overlap_derivative(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                          const int32_t* lmnB) {
  return raise_lower<X>(X == Centre::a ? a : b, lmnA, lmnB, [&](const int32_t* la, const int32_t* lb) {
    return in::overlapint(A, a, la, B, b, lb);
  });
}

template <Centre X>
Triple kinetic_derivative(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                          const int32_t* lmnB) {
  return raise_lower<X>(X == Centre::a ? a : b, lmnA, lmnB, [&](const int32_t* la, const int32_t* lb) {
    return in::kineeneint(A, a, la, B, b, lb);
  });
}

// The operator op is handed through unchanged: only the Gaussian on centre X is differentiated,
// not the coordinate being integrated.
template <Centre X>
Triple moment_derivative(in::Moment op, const double* A, double a, const int32_t* lmnA, const double* B, double b,
                         const int32_t* lmnB) {
  return raise_lower<X>(X == Centre::a ? a : b, lmnA, lmnB, [&](const int32_t* la, const int32_t* lb) {
    return in::moment_integral(op, A, a, la, B, b, lb);
  });
}

// The six attraction integrals share one Boys argument: one table of F_0..F_{L+1}
// serves them all.
template <Centre X>
Triple attraction_derivative(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                             const int32_t* lmnB, const double* C) {
  // L is the total power before shifting. Raising one power needs order L + 1, and F ends at F_7,
  // so L may be at most 6: two f functions give 3 + 3 = 6 and use all eight entries.
  const int32_t L = lmnA[0] + lmnA[1] + lmnA[2] + lmnB[0] + lmnB[1] + lmnB[2];
  double F[8];
  in::makefnutb8(in::makeargu(A, a, B, b, C), L + 1, F);
  return raise_lower<X>(X == Centre::a ? a : b, lmnA, lmnB, [&](const int32_t* la, const int32_t* lb) {
    return in::nuclattint_fast(A, a, la, B, b, lb, C, F);
  });
}

}  // namespace

// The differentiated centre is a template argument, so the choice between exponents a and b is
// settled at compile time for this and the following entry points.
Triple dxaoverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return overlap_derivative<Centre::a>(A, a, lmnA, B, b, lmnB);
}
Triple dxboverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return overlap_derivative<Centre::b>(A, a, lmnA, B, b, lmnB);
}
Triple dxakineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return kinetic_derivative<Centre::a>(A, a, lmnA, B, b, lmnB);
}
Triple dxbkineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return kinetic_derivative<Centre::b>(A, a, lmnA, B, b, lmnB);
}
Triple dxa_xint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return moment_derivative<Centre::a>(in::Moment::x, A, a, lmnA, B, b, lmnB);
}
Triple dxb_xint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return moment_derivative<Centre::b>(in::Moment::x, A, a, lmnA, B, b, lmnB);
}
Triple dxa_yint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return moment_derivative<Centre::a>(in::Moment::y, A, a, lmnA, B, b, lmnB);
}
Triple dxb_yint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return moment_derivative<Centre::b>(in::Moment::y, A, a, lmnA, B, b, lmnB);
}
Triple dxa_zint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return moment_derivative<Centre::a>(in::Moment::z, A, a, lmnA, B, b, lmnB);
}
Triple dxb_zint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return moment_derivative<Centre::b>(in::Moment::z, A, a, lmnA, B, b, lmnB);
}
Triple dxanuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                     const double* C) {
  return attraction_derivative<Centre::a>(A, a, lmnA, B, b, lmnB, C);
}
Triple dxbnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                     const double* C) {
  return attraction_derivative<Centre::b>(A, a, lmnA, B, b, lmnB, C);
}

// out_c = 2 pi/p exp(-mu) sum_nu [dG(c,nu) F_nu(T) + 2p PC_c G(nu) F_{nu+1}(T)],
// the second term being d/dC_c of F_nu(p |P-C|^2).
Triple dxcnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                     const double* C) {
  Triple out = {0.0, 0.0, 0.0};
  int32_t D = 0;
  for (int k = 0; k < 3; ++k) {
    // A negative power makes the result zero. This return comes before the limit on D is tested,
    // so such input never stops the run.
    if (lmnA[k] < 0 || lmnB[k] < 0) return out;
    D += lmnA[k] + lmnB[k];
  }
  // Must precede the tables below: at D = 6 the sum reads G[0..6], dG[0..20] and F[0..7], the last
  // of which fills F completely.
  if (D > kMaxNucleusPower) foundation::stop_with(" Too high angular momentum in dXCNuclAttInt. L=", D);
  const in::GaussianProduct g = in::gaussian_product(A, a, B, b);
  // Far-apart or very sharp functions leave early with zero, before any table is built; at the
  // limit the prefactor would be about 7e-218.
  if (g.X > kMaxExponent) return out;
  const double PC[3] = {g.P[0] - C[0], g.P[1] - C[1], g.P[2] - C[2]};
  // T is zero when the nucleus lies at the product centre P. PC is then zero too, so the second
  // term of the sum drops out and only the dG term remains.
  const double T = g.p * (PC[0] * PC[0] + PC[1] * PC[1] + PC[2] * PC[2]);
  double G[8], dG[3 * 8], F[8];
  in::makegggnutb(lmnA, lmnB, g.PA, g.PB, g.p, PC, G);
  makeddcgggnutb(lmnA, lmnB, g.PA, g.PB, g.p, PC, dG);
  // One order beyond D is needed because the sum reads F[v + 1] at v = D. Two s functions have D =
  // 0 and still use F_0 and F_1.
  in::makefnutb8(T, D + 1, F);
  // Neither p nor X depends on C, so this factor is not differentiated and serves all three
  // directions.
  const double prefactor = 2 * std::numbers::pi / g.p * std::exp(-g.X);
  for (int c = 0; c < 3; ++c) {
    double s = 0.0;
    // Product rule over the two places where C enters, G and the Boys argument. Since dF_v/dT =
    // -F_{v+1} and dT/dC_c = -2p PC_c, the signs cancel and the second term is added. The table dG
    // keeps the direction fastest, hence the index c + 3v.
    for (int32_t v = 0; v <= D; ++v) s += dG[c + 3 * v] * F[v] + 2.0 * g.p * PC[c] * G[v] * F[v + 1];
    out[c] = prefactor * s;
  }
  // No nuclear charge has been applied to these values.
  return out;
}

}  // namespace gradient
