// Values and derivatives of primitive Gaussians at points:
//   f = Y exp(-a r^2),  df/dx_i = (dY/dx_i - 2a x_i Y) E,
//   d2f/dx_i dx_j = (d2Y/dx_i dx_j - 2a (x_i dY/dx_j + x_j dY/dx_i)
//                    + (4a^2 x_i x_j - 2a delta_ij) Y) E,   E = exp(-a r^2).
#include "integrals/gaussians_at_points.hpp"

#include <cmath>

#include "foundation/stop.hpp"
#include "integrals/primitive_integrals.hpp"
#include "integrals/solid_harmonics.hpp"

namespace integrals {
namespace {

namespace hm = harmonics;

// norm divides this by 8 a^(2l+3); for l = 0 the square root is (pi / 2a)^(3/2), the integral of
// exp(-2a r^2) over all space.
constexpr double kPiCubed = 31.006276680299816;
// Compared with a |r-A|^2, so the radius kept shrinks as the exponent grows: a = 4 keeps points up
// to a distance of 5. The tests use >, so exactly 100 is still evaluated, and a NaN goes on into
// the result.
constexpr double kCutoff = 100.0;  // exp(-100) is below any use of the value

struct Point {
  double d[3];   // r - A
  double ar2;    // a |r - A|^2
};

// d points from the centre to r, so derivatives in d are derivatives in r; those with respect to A
// have the opposite sign.
Point offset(double a, const double* A, const double* r) {
  Point p{{r[0] - A[0], r[1] - A[1], r[2] - A[2]}, 0.0};
  p.ar2 = a * (p.d[0] * p.d[0] + p.d[1] * p.d[1] + p.d[2] * p.d[2]);
  return p;
}

double norm(const hm::Entry& e, double a) {
  return 1.0 / std::sqrt(e.c * std::sqrt(kPiCubed / (8.0 * powerfunc(a, 2 * e.l + 3))));
}

// l is tested before the lookup, so a label above f gets its own message whether or not hm::find
// knows it. The final dereference relies on stop_with not returning.
const hm::Entry& entry_for_pgf(int32_t l, int32_t m) {
  if (l < 0 || l > 3) foundation::stop_with("l exceed in subr_pgf. l =", l);
  const hm::Entry* e = hm::find(l, m);
  if (e == nullptr) foundation::stop_with("m exceed in subr_pgf. (l,m)=", l, m);
  return *e;
}

// Product rule on Y exp(-a r^2), with neither cutoff nor norm, which are left to the callers. For
// Y = x, a = 0.5 at d = (1, 0, 0) the x slope is (1 - 2 * 0.5 * 1 * 1) E = 0, the crest of x
// exp(-x^2 / 2).
void value_and_gradient(hm::PolyFn Y, double a, const Point& p, double& f, double* g) {
  const hm::Poly y = Y(p.d[0], p.d[1], p.d[2]);
  const double E = std::exp(-p.ar2);
  f = y.v * E;
  for (int i = 0; i < 3; ++i) g[i] = (y.g[i] - 2.0 * a * p.d[i] * y.v) * E;
}

// Y is a template argument, so each instance is tied to one polynomial and does no label lookup.
template <hm::PolyFn Y>
void unnormalised(double a, const double* A, const double* r, double* out) {
  const Point p = offset(a, A, r);
  if (p.ar2 > kCutoff) {
    for (int i = 0; i < 4; ++i) out[i] = 0.0;
    return;
  }
  value_and_gradient(Y, a, p, out[0], out + 1);
}

}  // namespace

double pgf_normalisation(int32_t l, int32_t m, double a) { return norm(entry_for_pgf(l, m), a); }

// The cutoff comes before the lookup, so a far point costs no table search and its label is not
// checked.
double pgf(int32_t l, int32_t m, double a, const double* A, const double* r) {
  const Point p = offset(a, A, r);
  if (p.ar2 > kCutoff) return 0.0;
  const hm::Entry& e = entry_for_pgf(l, m);
  return norm(e, a) * (e.eval(p.d[0], p.d[1], p.d[2]).v * std::exp(-p.ar2));
}

void pgfgrad(int32_t l, int32_t m, double a, const double* A, const double* r, double& value, double* grad) {
  const Point p = offset(a, A, r);
  // Cleared before the cutoff test, so the early return leaves zeros and not the caller's old
  // contents.
  value = 0.0;
  for (int i = 0; i < 3; ++i) grad[i] = 0.0;
  if (p.ar2 > kCutoff) return;
  const hm::Entry& e = entry_for_pgf(l, m);
  value_and_gradient(e.eval, a, p, value, grad);
  // N does not depend on r, so one factor scales the value and the gradient alike.
  const double n = norm(e, a);
  value *= n;
  for (int i = 0; i < 3; ++i) grad[i] *= n;
}

void gradpgf(int32_t l, int32_t m, double a, const double* A, const double* r, double* grad) {
  double value;
  pgfgrad(l, m, a, A, r, value, grad);
}

void djdipgf(int32_t l, int32_t m, double a, const double* A, const double* r, double* d2) {
  const Point p = offset(a, A, r);
  for (int i = 0; i < 9; ++i) d2[i] = 0.0;
  if (p.ar2 > kCutoff) return;
  // Looks the label up directly, without the l <= 3 test of entry_for_pgf, so whatever hm::find
  // knows is accepted here.
  const hm::Entry* e = hm::find(l, m);
  if (e == nullptr) foundation::stop_with("(l,m) exceed in subr_djdiPgf. (l,m)=", l, m);
  const hm::Poly y = e->eval(p.d[0], p.d[1], p.d[2]);
  const double scale = norm(*e, a) * std::exp(-p.ar2);
  // Position of d2Y/dx_i dx_j in Poly::h (xx, yy, zz, xy, xz, yz).
  constexpr int kHess[3][3] = {{0, 3, 4}, {3, 1, 5}, {4, 5, 2}};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const double xi = p.d[i], xj = p.d[j];
      const double delta = i == j ? 1.0 : 0.0;
      // For Y = 1 only the last bracket is left: at the centre with a = 1 the diagonal is -2 and
      // the rest 0, before scaling. Swapping i and j leaves the expression unchanged.
      d2[i + 3 * j] = (y.h[kHess[i][j]] - 2.0 * a * (xi * y.g[j] + xj * y.g[i]) +
                       (4.0 * a * a * (xi * xj) - 2.0 * a * delta) * y.v) *
                      scale;
    }
}

// Plain functions around the template, all of type PgfgradFn, so that kMembers can hold their
// addresses.
void pgfgrad_00(double a, const double* A, const double* r, double* out) { unnormalised<hm::s_00>(a, A, r, out); }
void pgfgrad_1p1(double a, const double* A, const double* r, double* out) { unnormalised<hm::p_1p1>(a, A, r, out); }
void pgfgrad_1m1(double a, const double* A, const double* r, double* out) { unnormalised<hm::p_1m1>(a, A, r, out); }
void pgfgrad_1z0(double a, const double* A, const double* r, double* out) { unnormalised<hm::p_1z0>(a, A, r, out); }
void pgfgrad_2m2(double a, const double* A, const double* r, double* out) { unnormalised<hm::d_2m2>(a, A, r, out); }
void pgfgrad_2m1(double a, const double* A, const double* r, double* out) { unnormalised<hm::d_2m1>(a, A, r, out); }
void pgfgrad_2z0(double a, const double* A, const double* r, double* out) { unnormalised<hm::d_2z0>(a, A, r, out); }
void pgfgrad_2p1(double a, const double* A, const double* r, double* out) { unnormalised<hm::d_2p1>(a, A, r, out); }
void pgfgrad_2p2(double a, const double* A, const double* r, double* out) { unnormalised<hm::d_2p2>(a, A, r, out); }
// Goes with the label m = 10, the d function that slot_pair does not count as orthogonal to an s
// function on the same atom.
void pgfgrad_2px(double a, const double* A, const double* r, double* out) { unnormalised<hm::d_2px>(a, A, r, out); }
void pgfgrad_3m3(double a, const double* A, const double* r, double* out) { unnormalised<hm::f_3m3>(a, A, r, out); }
void pgfgrad_3m2(double a, const double* A, const double* r, double* out) { unnormalised<hm::f_3m2>(a, A, r, out); }
void pgfgrad_3m1(double a, const double* A, const double* r, double* out) { unnormalised<hm::f_3m1>(a, A, r, out); }
void pgfgrad_3z0(double a, const double* A, const double* r, double* out) { unnormalised<hm::f_3z0>(a, A, r, out); }
void pgfgrad_3p1(double a, const double* A, const double* r, double* out) { unnormalised<hm::f_3p1>(a, A, r, out); }
void pgfgrad_3p2(double a, const double* A, const double* r, double* out) { unnormalised<hm::f_3p2>(a, A, r, out); }
void pgfgrad_3p3(double a, const double* A, const double* r, double* out) { unnormalised<hm::f_3p3>(a, A, r, out); }

// Matches l and m exactly and does not stop on a miss, so the caller must test for nullptr before
// calling. The pointer depends on the label only and can be reused for every point.
PgfgradFn pgfgrad_member(int32_t l, int32_t m) {
  struct Member {
    int32_t l, m;
    PgfgradFn fn;
  };
  static constexpr Member kMembers[] = {
      {0, 0, pgfgrad_00},   {1, 1, pgfgrad_1p1},  {1, -1, pgfgrad_1m1}, {1, 0, pgfgrad_1z0},
      {2, -2, pgfgrad_2m2}, {2, -1, pgfgrad_2m1}, {2, 0, pgfgrad_2z0},  {2, 1, pgfgrad_2p1},
      {2, 2, pgfgrad_2p2},  {2, 10, pgfgrad_2px}, {3, -3, pgfgrad_3m3}, {3, -2, pgfgrad_3m2},
      {3, -1, pgfgrad_3m1}, {3, 0, pgfgrad_3z0},  {3, 1, pgfgrad_3p1},  {3, 2, pgfgrad_3p2},
      {3, 3, pgfgrad_3p3},
  };
  for (const Member& e : kMembers)
    if (e.l == l && e.m == m) return e.fn;
  return nullptr;
}

}  // namespace integrals
