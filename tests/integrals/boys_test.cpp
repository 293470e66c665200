// Boys function tables against mpmath reference values (tests/data/
// boys_reference.txt, written by tools/make_boys_reference.py) and the branch
// rules of the small-T limit, the upward and the downward recursion.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "integrals/boys.hpp"

using integrals::makefnutb;
using integrals::makefnutb8;

namespace {

using Reference = std::map<std::pair<double, int>, double>;

Reference load_reference() {
  Reference ref;
  std::ifstream in(std::string(VOD_TEST_DATA) + "/boys_reference.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    double T, F;
    int m;
    s >> T >> m >> F;
    ref[{T, m}] = F;
  }
  return ref;
}

// Below T = 1e-10 the table holds the T = 0 limit, off by about T/(2m+3).
// The upward recursion multiplies the rounding error of F_0 by (2k+1)/(2T) at
// each step k; where that factor exceeds 1 the tolerance grows with it.
double tolerance(double T, int m, bool upward) {
  if (T < 1e-10) return T / (2 * m + 3) + 1e-15;
  double growth = 1.0;
  if (upward)
    for (int k = 0; k < m; ++k) growth *= std::max(1.0, (2 * k + 1) / (2.0 * T));
  return 1e-14 * growth;
}

template <int size>
void check_against_reference(void (*table)(double, int32_t, double*)) {
  const Reference ref = load_reference();
  ASSERT_EQ(ref.size(), 45u * 16u);
  for (int n = 0; n < size; ++n) {
    for (const auto& [key, value] : ref) {
      const auto [T, m] = key;
      if (m != 0) continue;
      double F[size];
      table(T, n, F);
      const bool upward = T >= 1e-10 && T >= n * 0.1;
      for (int k = 0; k < size; ++k) {
        if (k > n) {
          EXPECT_EQ(F[k], 0.0) << "T=" << T << " n=" << n << " k=" << k;
          continue;
        }
        EXPECT_NEAR(F[k], ref.at({T, k}), tolerance(T, k, upward)) << "T=" << T << " n=" << n << " k=" << k;
      }
    }
  }
}

}  // namespace

TEST(Boys, EightEntryTableMatchesReference) { check_against_reference<8>(makefnutb8); }
TEST(Boys, SixteenEntryTableMatchesReference) { check_against_reference<16>(makefnutb); }

TEST(Boys, SmallArgumentLimitAndItsEdge) {
  double F[16];
  for (double T : {0.0, 1e-11}) {
    makefnutb(T, 15, F);
    for (int m = 0; m < 16; ++m) EXPECT_EQ(F[m], 1.0 / (2 * m + 1)) << T;
  }
  makefnutb8(1e-10, 0, F);  // already the error-function branch
  EXPECT_LT(F[0], 1.0);
  EXPECT_NEAR(F[0], 1.0 - 1e-10 / 3.0, 2.3e-16);
  makefnutb8(0.0, -1, F);  // no order asked for: all zero
  for (int m = 0; m < 8; ++m) EXPECT_EQ(F[m], 0.0);
}

TEST(Boys, RecursionSwitchesAtTheFloatingPointThreshold) {
  const Reference ref = load_reference();
  double F[16];
  // 15 * 0.1 is exactly 1.5: upward, which loses digits at order 15 (a
  // relative 5e-6, depending on the last bits of erf and exp) ...
  makefnutb(1.5, 15, F);
  const double exact15 = ref.at({1.5, 15});
  EXPECT_NEAR(F[15], exact15, 1e-5 * exact15);
  EXPECT_GT(std::fabs(F[15] - exact15), 1e-12 * exact15);
  // ... while just below it the downward recursion is exact to rounding.
  makefnutb(1.49, 15, F);
  for (int m = 0; m < 16; ++m) EXPECT_NEAR(F[m], ref.at({1.49, m}), 2e-15 * ref.at({1.49, m})) << m;
  // 7 * 0.1 is just above 0.7: T = 0.7 still recurs downward.
  makefnutb8(0.7, 7, F);
  for (int m = 0; m < 8; ++m) EXPECT_NEAR(F[m], ref.at({0.7, m}), 2e-15 * ref.at({0.7, m})) << m;
}

TEST(Boys, LargeArgumentDropsTheExponential) {
  double F[8];
  const double T = 600.0;
  makefnutb8(T, 3, F);
  const double s = std::sqrt(T);
  EXPECT_DOUBLE_EQ(F[0], 1.7724538509055159 / (2.0 * s) * std::erf(s));
  EXPECT_EQ(F[1], F[0] / (2.0 * T));
  EXPECT_EQ(F[2], 3.0 * F[1] / (2.0 * T));
  EXPECT_EQ(F[3], 5.0 * F[2] / (2.0 * T));
  EXPECT_EQ(F[4], 0.0);
}
