/*
 * Supplies the pieces of a geometry line search: a new direction d from the gradients g and gold,
 * a step along it, and the next step length from three energies. The conjugate directions share
 * one update chosen by a small rule, and the quadratic fits share one formula and differ only in
 * the fallback step. Nothing is kept between calls; the old direction is read from d and
 * overwritten there.
 */
#include "scf/line_search.hpp"

namespace scf {
namespace {

using foundation::CMat;
using foundation::Mat;

enum class Numerator { g_dg, g_g };       // g.(g-gold) or g.g
enum class Denominator { gold_gold, d_dg };  // gold.gold or d.(g-gold)

struct CgRule {
  Numerator N;
  Denominator D;
  bool reset;  // beta = max(N/D, 0)
};

constexpr CgRule kPolakRibiere{Numerator::g_dg, Denominator::gold_gold, false};
constexpr CgRule kPolakRibiereReset{Numerator::g_dg, Denominator::gold_gold, true};
constexpr CgRule kHestenesStiefel{Numerator::g_dg, Denominator::d_dg, false};
constexpr CgRule kDaiYuan{Numerator::g_g, Denominator::d_dg, false};
constexpr CgRule kFletcherReeves{Numerator::g_g, Denominator::gold_gold, false};

void conjugate_update(const CgRule& rule, int32_t n, CMat g, CMat gold, Mat d) {
  if (n <= 0) return;
  double N = 0.0, D = 0.0;
  for (int32_t i = 1; i <= n; ++i)
    for (int c = 1; c <= 3; ++c) {
      const double dg = g(c, i) - gold(c, i);
      N += rule.N == Numerator::g_dg ? g(c, i) * dg : g(c, i) * g(c, i);
      D += rule.D == Denominator::gold_gold ? gold(c, i) * gold(c, i) : d(c, i) * dg;
    }
  double beta = 0.0;
  if (D != 0.0) {
    beta = N / D;
    // With a single nonzero component, g = 1 and gold = 2, the Polak-Ribiere sums N = -1 and D = 4
    // give beta = -0.25, which reset turns into 0.
    if (rule.reset && !(beta > 0.0)) beta = 0.0;  // also a NaN
  }
  // A second pass, because D may need the old d of every atom. At D = 0 the result is plain
  // steepest descent.
  for (int32_t i = 1; i <= n; ++i)
    for (int c = 1; c <= 3; ++c) d(c, i) = D == 0.0 ? -g(c, i) : -g(c, i) + beta * d(c, i);
}

QuadFit parabola_fit(double tol, double c, double E0, double E1, double E2, double fallback) {
  const double curv = 2.0 * E2 + 2.0 * E0 - 4.0 * E1;
  // Written as a negation so that a NaN curvature also takes the fallback.
  if (!(tol < curv)) return {c * fallback, 0};
  // Minimum of the parabola through three points c apart, counted from the last one: c = 1 with
  // energies 9, 4, 1 gives 12 / 4 - 2 = 1.
  const double step = c * (3.0 * E0 + E2 - 4.0 * E1) / curv - 2.0 * c;
  return {step > 0.0 ? step : 0.0, 1};  // never backwards; a NaN gives 0
}

}  // namespace

void descent(int32_t n, CMat d, double s, Mat xsave, Mat x) {
  // All positions are saved before any of them moves, so a caller can go back.
  for (int32_t i = 1; i <= n; ++i)
    for (int c = 1; c <= 3; ++c) xsave(c, i) = x(c, i);
  for (int32_t i = 1; i <= n; ++i)
    for (int c = 1; c <= 3; ++c) x(c, i) = x(c, i) + s * d(c, i);
}

void steepestdescent(int32_t n, CMat g, CMat gold, Mat d) {
  (void)gold;
  for (int32_t i = 1; i <= n; ++i)
    for (int c = 1; c <= 3; ++c) d(c, i) = -g(c, i);
}

void polakribiere(int32_t n, CMat g, CMat gold, Mat d) { conjugate_update(kPolakRibiere, n, g, gold, d); }
void polakribiere_wreset(int32_t n, CMat g, CMat gold, Mat d) { conjugate_update(kPolakRibiereReset, n, g, gold, d); }
void hestenesstiefel(int32_t n, CMat g, CMat gold, Mat d) { conjugate_update(kHestenesStiefel, n, g, gold, d); }
void daiyuan(int32_t n, CMat g, CMat gold, Mat d) { conjugate_update(kDaiYuan, n, g, gold, d); }
void fletcherreeves(int32_t n, CMat g, CMat gold, Mat d) { conjugate_update(kFletcherReeves, n, g, gold, d); }

QuadFit findquadmin3rd(double tol, double c, double E0, double E1, double E2) {
  return parabola_fit(tol, c, E0, E1, E2, 1.0);
}
QuadFit findquadmin5th(double tol, double c, double E0, double E1, double E2) {
  return parabola_fit(tol, c, E0, E1, E2, 0.5);
}
QuadFit findquadmin9th(double tol, double c, double E0, double E1, double E2) {
  return parabola_fit(tol, c, E0, E1, E2, 0.25);
}
QuadFit findquadmin17th(double tol, double c, double E0, double E1, double E2) {
  return parabola_fit(tol, c, E0, E1, E2, 0.125);
}

}  // namespace scf
