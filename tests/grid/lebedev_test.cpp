// Lebedev rules: exactness to the stated degree (and failure one beyond),
// weights, unit norms, distinct points, the printed orbit parameters, and the
// slot tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "grid/lebedev.h"
#include "grid/lebedev.hpp"
#include "support/expect_stop.h"

namespace {

// The sizes lebedev() can build, in ascending order and without repeats. They drive the
// parameterised tests, and SlotTables checks the availability flags against them.
constexpr std::array<int, 32> kAvailable = {
    6,   14,  26,  38,  50,   74,   86,   110,  146,  170,  194,  230,  266,  302,  350,  434,
    590, 770, 974, 1202, 1454, 1730, 2030, 2354, 2702, 3074, 3470, 3890, 4334, 4802, 5294, 5810};

struct Rule {
  std::vector<double> x, y, z, w;
  explicit Rule(int n) : x(n), y(n), z(n), w(n) { grid::lebedev(n, x.data(), y.data(), z.data(), w.data()); }
};

// Maps a point count to the degree its rule integrates exactly, by scanning the slots: 6 points
// sit in slot 1 and give 3, 5810 points sit in slot 65 and give 131. A count found in no slot
// gives -1.
int degree_of(int points) {
  for (int slot = 1; slot <= 65; ++slot)
    if (grid::order_table(slot) == points) return grid::precision_table(slot);
  return -1;
}

// sum_k w_k P_l(u . r_k) for l = 0..lmax (Legendre recursion).
// Summed in long double so that the test sees the rule's error, not the
// rounding of a long sum.
std::vector<long double> legendre_sums(const Rule& r, const std::array<double, 3>& u, int lmax) {
  // lmax must be at least 1, because s[1] is written whatever lmax is.
  std::vector<long double> s(lmax + 1, 0.0L);
  for (size_t k = 0; k < r.w.size(); ++k) {
    // The coordinates are widened before they are multiplied, so the products are formed in long
    // double as well as the sums.
    const long double t = u[0] * static_cast<long double>(r.x[k]) + u[1] * static_cast<long double>(r.y[k]) +
                          u[2] * static_cast<long double>(r.z[k]);
    long double p0 = 1.0L, p1 = t;
    s[0] += r.w[k];
    s[1] += r.w[k] * t;
    for (int l = 2; l <= lmax; ++l) {
      // On entry p0 is P_(l-2) and p1 is P_(l-1). For t = 0.5 and l = 2 this gives (3 * 0.5 * 0.5
      // - 1 * 1) / 2 = -0.125, which is P_2(0.5).
      const long double p2 = ((2 * l - 1) * t * p1 - (l - 1) * p0) / l;
      s[l] += r.w[k] * p2;
      p0 = p1;
      p1 = p2;
    }
  }
  return s;
}

// The parameter is the number of points of the rule, not its slot or degree.
class LebedevRule : public ::testing::TestWithParam<int> {};

// By the addition theorem, sum_k w_k P_l(u.r_k) is a combination of all degree-l
// harmonics; for generic directions u it vanishes for every l >= 1 only when
// the rule is exact at degree l.  Degree p+1 is even (p is odd) and must fail.
TEST_P(LebedevRule, ExactToItsDegreeAndNotBeyond) {
  const int n = GetParam();
  const int p = degree_of(n);
  const Rule r(n);
  // Both are unit vectors, as P_l(u.r) needs. Their components are nonzero and differ in size, so
  // neither direction lies on a mirror plane of the octahedral group, where a sum might vanish by
  // symmetry.
  const std::array<std::array<double, 3>, 2> dirs = {
      std::array<double, 3>{0.3, -0.5, 0.8124038404635961},
      std::array<double, 3>{-0.7715167498104596, 0.1543033499620919, 0.6172133998483676}};
  for (const auto& u : dirs) {
    const auto s = legendre_sums(r, u, p + 1);
    // P_0 is 1, so s[0] is the plain sum of the weights: they are normalised to 1, not to 4 pi.
    EXPECT_NEAR(static_cast<double>(s[0]), 1.0, 2.3e-16);
    double worst = 0.0;
    for (int l = 1; l <= p; ++l) worst = std::max(worst, static_cast<double>(std::abs(s[l])));
    EXPECT_LT(worst, 1e-15) << n << " points";
    // The gap between the two bounds, 1e-15 for an exact degree and 1e-6 for a failing one, leaves
    // no doubt which side a sum is on.
    EXPECT_GT(static_cast<double>(std::abs(s[p + 1])), 1e-6) << n << " points";
  }
}

TEST_P(LebedevRule, UnitVectorsDistinctPoints) {
  const int n = GetParam();
  const Rule r(n);
  std::vector<std::tuple<double, double, double>> pts;
  for (int k = 0; k < n; ++k) {
    // The tolerance is just above the spacing of doubles at 1 (2.22e-16), so the norm may be off
    // by one step above 1 or two of the half-sized steps below it.
    EXPECT_NEAR(std::sqrt(r.x[k] * r.x[k] + r.y[k] * r.y[k] + r.z[k] * r.z[k]), 1.0, 2.3e-16);
    pts.emplace_back(r.x[k], r.y[k], r.z[k]);
  }
  // Sorting brings equal points next to each other, so one pass over neighbours finds a repeat.
  // The comparison is exact, and 0.0 equals -0.0 in it, so the sign of a zero cannot hide a
  // duplicate.
  std::sort(pts.begin(), pts.end());
  EXPECT_EQ(std::adjacent_find(pts.begin(), pts.end()), pts.end());
}

INSTANTIATE_TEST_SUITE_P(All, LebedevRule, ::testing::ValuesIn(kAvailable));

// The named procedures give the same rule as lebedev().
TEST(Lebedev, NamedRulesEqualDispatch) {
  // The named procedures are called through plain function pointers and compared without a
  // tolerance: coordinates, weights and point order must all agree exactly.
  const std::array<std::pair<int, void (*)(double*, double*, double*, double*)>, 4> named = {
      {{6, ld0006}, {194, ld0194}, {1202, ld1202}, {5810, ld5810}}};
  for (const auto& [n, fn] : named) {
    const Rule r(n);
    std::vector<double> x(n), y(n), z(n), w(n);
    fn(x.data(), y.data(), z.data(), w.data());
    EXPECT_EQ(x, r.x);
    EXPECT_EQ(y, r.y);
    EXPECT_EQ(z, r.z);
    EXPECT_EQ(w, r.w);
  }
}

// The orbit parameters of the four rules of the atomic grids, as published:
// the first point of an orbit is (a,a,b) for code 4, (a,b,0) for code 5 and
// (a,b,c) for code 6, and carries the orbit weight v.
TEST(Lebedev, PrintedOrbitsDigitForDigit) {
  // Codes 1 to 3 have no free parameter, so a and b are 0 for them. In code 5 the second
  // coordinate follows from a, and b is left 0 here and not compared.
  struct Orbit { int points, code; double a, b, v; };
  const Orbit orbits[] = {
      {6, 1, 0, 0, 0.1666666666666667},
      {38, 1, 0, 0, 0.009523809523809525}, {38, 3, 0, 0, 0.03214285714285714},
      {38, 5, 0.4597008433809831, 0, 0.02857142857142857},
      {86, 1, 0, 0, 0.01154401154401154}, {86, 3, 0, 0, 0.01194390908585628},
      {86, 4, 0.3696028464541502, 0, 0.0111105557106034},
      {86, 4, 0.6943540066026664, 0, 0.01187650129453714},
      {86, 5, 0.3742430390903412, 0, 0.01181230374690448},
      {194, 1, 0, 0, 0.001782340447244611}, {194, 2, 0, 0, 0.005716905949977102},
      {194, 3, 0, 0, 0.005573383178848738},
      {194, 4, 0.6712973442695226, 0, 0.005608704082587997},
      {194, 4, 0.2892465627575439, 0, 0.005158237711805383},
      {194, 4, 0.4446933178717437, 0, 0.005518771467273614},
      {194, 4, 0.1299335447650067, 0, 0.004106777028169394},
      {194, 5, 0.3457702197611283, 0, 0.005051846064614808},
      {194, 6, 0.159041710538353, 0.8360360154824589, 0.005530248916233094}};
  // Points per orbit, indexed by code; entry 0 is a filler because codes start at 1. The 38-point
  // rule is codes 1, 3 and 5: 6 + 8 + 24 = 38.
  const int size[] = {0, 6, 12, 8, 24, 24, 48};
  int current = 0, offset = 0;
  Rule r(6);
  // The entries of one rule must stand together and in storage order, because offset is the
  // running sum of the orbit sizes before them. For 38 points the orbits start at 0, 6 and 14.
  for (const Orbit& o : orbits) {
    if (o.points != current) {
      // current starts at 0, which is no rule's size, so the first entry comes through here too
      // and resets the offset.
      r = Rule(current = o.points);
      offset = 0;
    }
    SCOPED_TRACE(testing::Message() << o.points << " points, offset " << offset);
    for (int k = offset; k < offset + size[o.code]; ++k) EXPECT_EQ(r.w[k], o.v);
    if (o.code >= 4) {
      EXPECT_EQ(r.x[offset], o.a);
    }
    if (o.code == 4) {
      EXPECT_EQ(r.y[offset], o.a);
    }
    if (o.code == 6) {
      EXPECT_EQ(r.y[offset], o.b);
    }
    offset += size[o.code];
  }
  // Spot values of the 14- and 5810-point rules.
  const Rule r14(14);
  // Six axis points and eight cube points: 6 * 0.0666... + 8 * 0.075 = 0.4 + 0.6 = 1. Index 6 is
  // the first cube point.
  EXPECT_EQ(r14.w[0], 0.06666666666666667);
  EXPECT_EQ(r14.w[6], 0.075);
  const Rule big(5810);
  // Index 26 is the first point after the three parameter-free orbits of 6, 12 and 8 points.
  EXPECT_EQ(big.x[6 + 12 + 8], 0.01182361662400277);
  EXPECT_EQ(big.w[6 + 12 + 8], 3.926424538919212e-05);
  // The last orbit has 48 points, so it starts at 5762; its weight is read from its last point.
  EXPECT_EQ(big.x[5810 - 48], 0.6772135750395347);
  EXPECT_EQ(big.y[5810 - 48], 0.02919946135808105);
  EXPECT_EQ(big.w[5810 - 1], 0.0001905534498734563);
}

TEST(Lebedev, PointOrderOfSmallRules) {
  const Rule r6(6);
  const double axes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(r6.x[k], axes[k][0]);
    EXPECT_EQ(r6.y[k], axes[k][1]);
    EXPECT_EQ(r6.z[k], axes[k][2]);
  }
  // 38 points: axes, then (+-a,+-a,+-a) with x fastest, then the code-5 orbit
  // starting (a,b,0), (-a,b,0), (a,-b,0), (-a,-b,0), (b,a,0).
  const Rule r(38);
  // This is 1/sqrt(3). The comparisons below are exact, so its last digit matters.
  const double a = 0.5773502691896257;
  const double cube[8][3] = {{a, a, a},   {-a, a, a},   {a, -a, a},   {-a, -a, a},
                             {a, a, -a},  {-a, a, -a},  {a, -a, -a},  {-a, -a, -a}};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(r.x[6 + k], cube[k][0]);
    EXPECT_EQ(r.y[6 + k], cube[k][1]);
    EXPECT_EQ(r.z[6 + k], cube[k][2]);
  }
  // b5 is computed from a5 by the same formula the rule must use, since a result differing in the
  // last bit would fail EXPECT_EQ. The orbit starts at 14, after 6 axis and 8 cube points.
  const double a5 = 0.4597008433809831, b5 = std::sqrt(1.0 - a5 * a5);
  const double five[5][3] = {{a5, b5, 0}, {-a5, b5, 0}, {a5, -b5, 0}, {-a5, -b5, 0}, {b5, a5, 0}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(r.x[14 + k], five[k][0]);
    EXPECT_EQ(r.y[14 + k], five[k][1]);
    EXPECT_EQ(r.z[14 + k], five[k][2]);
  }
}

TEST(Lebedev, GenOhThroughTheInterface) {
  std::vector<double> x(48), y(48), z(48), w(48);
  // num is the 1-based number of the next point and is advanced by the call: code 4 adds 24 (1 to
  // 25), then code 1 adds 6 (25 to 31).
  int32_t code = 4, num = 1;
  double a = 0.3, b = 0.0, v = 0.5;
  gen_oh(&code, &num, &a, &b, &v, x.data(), y.data(), z.data(), w.data());
  EXPECT_EQ(num, 25);
  // For code 4 the procedure returns b through its argument, fixed by 2a^2 + b^2 = 1, and leaves a
  // as given. Code 1 instead overwrites a with 1.
  EXPECT_EQ(b, std::sqrt(1.0 - 2.0 * 0.3 * 0.3));
  // 1 - 2 * 0.3 * 0.3 may round differently from the literal 0.82, hence the few units in the last
  // place allowed here but not on the line before.
  EXPECT_DOUBLE_EQ(b, std::sqrt(0.82));
  EXPECT_EQ(a, 0.3);
  code = 1;
  gen_oh(&code, &num, &a, &b, &v, x.data(), y.data(), z.data(), w.data());
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(num, 31);
  code = 7;
  EXPECT_STOPS(gen_oh(&code, &num, &a, &b, &v, x.data(), y.data(), z.data(), w.data()),
               "GEN_OH - Fatal error!");
}

TEST(Lebedev, UnknownOrderStops) {
  std::vector<double> x(6000), y(6000), z(6000), w(6000);
  // 386 falls between the sizes 350 and 434 that can be built, and 5811 is one past the largest.
  for (int n : {386, 0, 5811})
    EXPECT_STOPS(grid::lebedev(n, x.data(), y.data(), z.data(), w.data()), "Unexpected value of ORDER.");
}

TEST(Lebedev, SlotTables) {
  int built = 0;
  for (int slot = 1; slot <= 65; ++slot) {
    const int avail = grid::available_table(slot);
    // The sizes in kAvailable are distinct, so the count is 0 or 1, and the flag must be 1 exactly
    // for the slots whose size is listed.
    EXPECT_EQ(avail, std::count(kAvailable.begin(), kAvailable.end(), grid::order_table(slot)) ? 1 : 0);
    built += avail;
    EXPECT_EQ(grid::precision_table(slot), 2 * slot + 1);
  }
  EXPECT_EQ(built, 32);
  EXPECT_EQ(grid::available_table(16), 0);
  EXPECT_EQ(grid::available_table(18), 0);
  // Outside slots 1 to 65 this table answers -1, while the order and precision tables stop the
  // program.
  EXPECT_EQ(grid::available_table(0), -1);
  EXPECT_EQ(grid::available_table(66), -1);
  EXPECT_EQ(grid::order_table(1), 6);
  EXPECT_EQ(grid::order_table(65), 5810);
  EXPECT_EQ(grid::precision_table(65), 131);
  EXPECT_STOPS(grid::order_table(0), "RULE < 1.");
  EXPECT_STOPS(grid::order_table(66), "RULE_MAX < RULE.");
  EXPECT_STOPS(grid::precision_table(0), "PRECISION_TABLE - Fatal error!");
  EXPECT_STOPS(grid::precision_table(66), "RULE_MAX < RULE.");
}

TEST(Lebedev, PolarAngles) {
  // Angles are in degrees: theta from the +z axis, phi the azimuth from +x, with -y at -90 and -x
  // at 180. On the z axis, where the azimuth is undefined, phi is expected to be 90, also when y
  // is -0.0.
  struct Case { double x, y, z, theta, phi; };
  const Case cases[] = {{0, 0, 1, 0, 90},   {0, 0, -1, 180, 90},  {1, 0, 0, 90, 0},
                        {0, -1, 0, 90, -90}, {-1, 0, 0, 90, 180}, {0.5, 0.5, std::sqrt(0.5), 45, 45},
                        {0, -0.0, 1, 0, 90}};
  for (const Case& c : cases) {
    double t = 0, p = 0;
    xyz_to_tp(&c.x, &c.y, &c.z, &t, &p);
    EXPECT_NEAR(t, c.theta, 1e-12);
    EXPECT_NEAR(p, c.phi, 1e-12);
  }
}

}  // namespace
