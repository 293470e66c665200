// Lebedev-Laikov rules built from their orbit tables (one table-driven builder
// for all 32 rules) and the slot tables of the rule family.
#include "grid/lebedev.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "foundation/stop.hpp"
#include "grid/lebedev.h"

namespace grid {
namespace {

#include "grid/lebedev/lebedev_orbits.inc"

// Point counts of the 65 slots of the published family; slot r has degree 2r+1.
constexpr std::array<int, 65> kSlotPoints = {
    6,    14,   26,   38,   50,   74,   86,   110,  146,  170,  194,  230,  266,
    302,  350,  386,  434,  482,  530,  590,  650,  698,  770,  830,  890,  974,
    1046, 1118, 1202, 1274, 1358, 1454, 1538, 1622, 1730, 1814, 1910, 2030, 2126,
    2222, 2354, 2450, 2558, 2702, 2810, 2930, 3074, 3182, 3314, 3470, 3590, 3722,
    3890, 4010, 4154, 4334, 4466, 4610, 4802, 4934, 5090, 5294, 5438, 5606, 5810};

// Writes every sign choice of the nonzero coordinates of (t0,t1,t2): the sign
// of the first nonzero coordinate changes fastest, + before -.
int expand_signs(double t0, double t1, double t2, double v, double* x, double* y, double* z,
                 double* w) {
  const std::array<double, 3> t{t0, t1, t2};
  // nz lists the positions of the nonzero coordinates. Zeros are left out because flipping their
  // sign would produce the same point twice.
  std::array<int, 3> nz{};
  int n = 0;
  for (int c = 0; c < 3; ++c)
    if (t[c] != 0.0) nz[n++] = c;
  // Each nonzero coordinate doubles the count: (a,0,0) gives 2 points, (0,a,a) 4 and (a,a,a) 8.
  const int count = 1 << n;
  for (int m = 0; m < count; ++m) {
    std::array<double, 3> p = t;
    // Bit j of m negates the j-th nonzero coordinate. For (0,a,a), m = 1 gives (0,-a,a) and m = 2
    // gives (0,a,-a). Changing this loop would reorder the points of every grid.
    for (int j = 0; j < n; ++j)
      if (m & (1 << j)) p[nz[j]] = -p[nz[j]];
    x[m] = p[0];
    y[m] = p[1];
    z[m] = p[2];
    w[m] = v;
  }
  return count;
}

}  // namespace

// Each put adds one arrangement of the coordinates with all its signs; k is both the running count
// and the offset of the next free element. With nonzero parameters, codes 1 to 6 give 6, 12, 8,
// 24, 24 and 48 points.
int gen_oh(int code, double& a, double& b, double v, double* x, double* y, double* z, double* w) {
  int k = 0;
  auto put = [&](double t0, double t1, double t2) {
    k += expand_signs(t0, t1, t2, v, x + k, y + k, z + k, w + k);
  };
  switch (code) {
    case 1:
      a = 1.0;
      put(a, 0.0, 0.0), put(0.0, a, 0.0), put(0.0, 0.0, a);
      break;
    case 2:
      a = 0.7071067811865476;  // sqrt(1/2)
      put(0.0, a, a), put(a, 0.0, a), put(a, a, 0.0);
      break;
    case 3:
      a = 0.5773502691896257;  // sqrt(1/3)
      put(a, a, a);
      break;
    case 4:
      // Puts the point on the unit sphere, 2a^2 + b^2 = 1: a = 0.5 gives b = 0.7071. An a above
      // sqrt(1/2) would make the root NaN.
      b = std::sqrt(1.0 - 2.0 * a * a);
      put(a, a, b), put(a, b, a), put(b, a, a);
      break;
    case 5:
      // Here one coordinate is zero and a^2 + b^2 = 1, so a = 0.6 gives b = 0.8.
      b = std::sqrt(1.0 - a * a);
      put(a, b, 0.0), put(b, a, 0.0), put(a, 0.0, b), put(b, 0.0, a), put(0.0, a, b), put(0.0, b, a);
      break;
    case 6: {
      // The only code that reads both a and b; the third coordinate follows from them and is not
      // handed back.
      const double c = std::sqrt(1.0 - a * a - b * b);
      put(a, b, c), put(a, c, b), put(b, a, c), put(b, c, a), put(c, a, b), put(c, b, a);
      break;
    }
    default:
      foundation::stop(" \n GEN_OH - Fatal error!\n   Illegal value of CODE.");
  }
  return k;
}

void lebedev(int order, double* x, double* y, double* z, double* w) {
  for (const LebedevRule& rule : kLebedevRules) {
    if (rule.points != order) continue;
    int num = 0;
    for (int o = rule.first; o < rule.first + rule.count; ++o) {
      const LebedevOrbit& orb = kLebedevOrbits[o];
      // Copies, because gen_oh writes the derived parameter through its references and the orbit
      // table must stay as it is.
      double a = orb.a, b = orb.b;
      // num is advanced by the returned count, so an orbit of 6 points makes the next one start at
      // element 6.
      num += gen_oh(orb.code, a, b, orb.v, x + num, y + num, z + num, w + num);
    }
    return;
  }
  foundation::stop(" \n LD_BY_ORDER - Fatal error!\n   Unexpected value of ORDER.");
}

int available_table(int rule) {
  if (rule < 1 || rule > 65) return -1;
  // Slots 1 to 15 are built, then 17, 20, 23 and so on up to 65, which makes 15 + 17 = 32 rules.
  return (rule <= 15 || (rule >= 17 && (rule - 17) % 3 == 0)) ? 1 : 0;
}

int order_table(int rule) {
  if (rule < 1) foundation::stop(" \n ORDER_TABLE - Fatal error!\n   RULE < 1.");
  if (rule > 65) foundation::stop(" \n ORDER_TABLE - Fatal error!\n   RULE_MAX < RULE.");
  return kSlotPoints[rule - 1];
}

int precision_table(int rule) {
  if (rule < 1) foundation::stop(" \n PRECISION_TABLE - Fatal error!\n   RULE < 1.");
  if (rule > 65) foundation::stop(" \n PRECISION_TABLE - Fatal error!\n   RULE_MAX < RULE.");
  return 2 * rule + 1;
}

void xyz_to_tp(double x, double y, double z, double& theta, double& phi) {
  theta = std::acos(z) * 180.0 / std::numbers::pi;
  const double f = std::sqrt(x * x + y * y);
  // On the z axis f is 0 and x is 0, so acos(x) gives the 90 degrees without a division by zero.
  double azimuth = f > 0.0 ? std::acos(x / f) : std::acos(x);
  // acos covers only 0 to 180 degrees, so the sign of y selects the half: (0,-1,0) gives -90. With
  // y = 0 and x = -1 the result stays +180.
  if (y < 0.0) azimuth = -azimuth;
  phi = azimuth * 180.0 / std::numbers::pi;
}

}  // namespace grid

extern "C" {

void lebedev(const int32_t* order, double* x, double* y, double* z, double* w) {
  grid::lebedev(*order, x, y, z, w);
}

void gen_oh(const int32_t* code, int32_t* num, double* a, double* b, const double* v, double* x,
            double* y, double* z, double* w) {
  *num += grid::gen_oh(*code, *a, *b, *v, x, y, z, w);
}

int32_t available_table(const int32_t* rule) { return grid::available_table(*rule); }
int32_t order_table(const int32_t* rule) { return grid::order_table(*rule); }
int32_t precision_table(const int32_t* rule) { return grid::precision_table(*rule); }

void xyz_to_tp(const double* x, const double* y, const double* z, double* theta, double* phi) {
  grid::xyz_to_tp(*x, *y, *z, *theta, *phi);
}

}  // extern "C"
