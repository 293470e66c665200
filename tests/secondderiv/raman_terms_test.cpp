// The restricted trace terms of the polarizability derivative against the
// two-spin terms fed with equal spin blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "secondderiv/secondderiv.h"

namespace {

using Term = void (*)(const int32_t*, const double*, const double*, double*);

// An operand: leading direction index, spin index, number of field indices.
struct Shape {
  // In storage the direction (3 values) comes first, then the two basis indices, the spin (2) and
  // last the field indices (3 values each); an index the operand lacks is left out.
  bool direction, spin;
  int fields;
};

struct Case {
  const char* name;
  Term two_spin, restricted;
  Shape a, b;
};

constexpr Shape kPe{false, true, 1}, kPee{false, true, 2}, kRho{false, true, 0}, kDgpe{true, true, 1},
    kDgpee{true, true, 2}, kGdmtr{true, true, 0}, kDmmat{true, false, 1}, kHk{true, false, 0},
    kDipint{false, false, 1}, kS{false, false, 0};

const Case kCases[] = {
    {"01", hf_ramanact_01, hf_ramanact_01_rhf, kPe, kDmmat},    {"02", hf_ramanact_02, hf_ramanact_02_rhf, kPee, kHk},
    {"03", hf_ramanact_03, hf_ramanact_03_rhf, kPee, kHk},      {"04", hf_ramanact_04, hf_ramanact_04_rhf, kPe, kDgpe},
    {"05", hf_ramanact_05, hf_ramanact_05_rhf, kPee, kGdmtr},   {"06", hf_ramanact_06, hf_ramanact_06_rhf, kRho, kDgpee},
    {"07", hf_ramanact_07, hf_ramanact_07_rhf, kDgpe, kDipint}, {"08", hf_ramanact_08, hf_ramanact_08_rhf, kDgpee, kS},
    {"09", hf_ramanact_09, hf_ramanact_09_rhf, kGdmtr, kPee},   {"10", hf_ramanact_10, hf_ramanact_10_rhf, kDgpe, kPe},
};

// A single-spin operand (random, symmetric in its two field indices) and its
// two-spin form with both spins equal to it.
struct Operand {
  std::vector<double> one, two;
  Operand(const Shape& s, int64_t n, std::mt19937& g) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    // For kDgpee at n = 5, block is 3 * 25 = 75 and fields is 9, so one holds 675 values and two
    // holds 1350.
    const int64_t block = (s.direction ? 3 : 1) * n * n, fields = s.fields == 2 ? 9 : s.fields == 1 ? 3 : 1;
    one.resize(block * fields);
    for (int64_t j = 0; j < (s.fields == 2 ? 3 : 1); ++j)
      for (int64_t i = 0; i < (s.fields == 2 ? 3 : fields); ++i)
        for (int64_t e = 0; e < block; ++e) {
          // With two field indices both (i, j) and (j, i) are visited, and the later draw
          // overwrites both places, so the two blocks end equal.
          const double x = u(g);
          one[block * (i + 3 * j) + e] = x;
          if (s.fields == 2) one[block * (j + 3 * i) + e] = x;
        }
    // A spinless operand enters both calls as the same array.
    if (!s.spin) {
      two = one;
      return;
    }
    two.resize(2 * one.size());
    // Spin runs inside the fields: block f of one goes to blocks 2f and 2f + 1 of two.
    for (int64_t f = 0; f < fields; ++f)
      for (int64_t sp = 0; sp < 2; ++sp)
        std::copy_n(one.data() + block * f, block, two.data() + block * (sp + 2 * f));
  }
};

TEST(RamanTerms, RestrictedEqualsTwoSpinOnEqualSpins) {
  const int32_t n = 5;
  std::mt19937 g(7);
  for (const Case& c : kCases) {
    const Operand A(c.a, n, g), B(c.b, n, g);
    // One value per direction and pair of fields, 3 * 9. The arrays go in unset, so the comparison
    // relies on each term overwriting its output.
    double two[27], one[27];
    c.two_spin(&n, A.two.data(), B.two.data(), two);
    c.restricted(&n, A.one.data(), B.one.data(), one);
    double scale = 0.0;
    for (int e = 0; e < 27; ++e) scale = std::max(scale, std::abs(two[e]));
    // Two vanishing results would agree trivially, so the two-spin term must have a sizeable
    // element first.
    ASSERT_GT(scale, 1.0e-3) << c.name;
    for (int e = 0; e < 27; ++e) EXPECT_NEAR(one[e], two[e], 1.0e-10) << "term " << c.name << " element " << e;
  }
}

}  // namespace
