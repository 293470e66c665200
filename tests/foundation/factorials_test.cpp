// Factorials, double factorials and binomial coefficients.
#include <gtest/gtest.h>

#include "foundation/factorials.hpp"
#include "support/expect_stop.h"

using namespace foundation;

// Values up to 2^53 are exact integers in double precision, so they compare
// exactly.
TEST(Factorials, TableAndProductAgree) {
  EXPECT_EQ(factrial(0), 1.0);
  EXPECT_EQ(factrial(14), 87178291200.0);
  EXPECT_EQ(factrial(15), 1307674368000.0);
  // The loop ends at 18 because 18!, about 6.4e15, is still below 2^53, about 9.0e15, while 19! is
  // beyond it.
  for (int32_t n = 1; n <= 18; ++n) EXPECT_EQ(factrial(n), n * factrial(n - 1)) << n;
  // 170! is the largest finite one; relative rounding of the product < 1e-13.
  EXPECT_NEAR(factrial(170) / 7.257415615307999e306, 1.0, 1e-13);
}

// Both -1 and 0 give 1, which lets the recurrence n!! = n (n - 2)!! start at n = 1 and n = 2
// without special cases.
TEST(Factorials, DoubleFactorials) {
  EXPECT_EQ(dbfactrial(-1), 1.0);
  EXPECT_EQ(dbfactrial(0), 1.0);
  EXPECT_EQ(dbfactrial(7), 105.0);
  EXPECT_EQ(dbfactrial(14), 645120.0);
  EXPECT_EQ(dbfactrial(15), 2027025.0);
  EXPECT_EQ(dbfactrial(16), 10321920.0);
  for (int32_t n = 1; n <= 24; ++n) EXPECT_EQ(dbfactrial(n), n * dbfactrial(n - 2)) << n;
}

// Equality holds up to n = 20 although 20! exceeds 2^53: it contains the factor 2^18, so it still
// has an exact double.
TEST(Factorials, BinomialsObeyPascal) {
  EXPECT_EQ(combini(4, 2), 6.0);
  for (int32_t n = 0; n <= 20; ++n) {
    EXPECT_EQ(combini(n, 0), 1.0);
    EXPECT_EQ(combini(n, n), 1.0);
    for (int32_t k = 1; k < n; ++k) EXPECT_EQ(combini(n, k), combini(n - 1, k - 1) + combini(n - 1, k)) << n << " " << k;
  }
}

// combini reports through factrial, so the number in the message is the factorial that failed:
// combini(2, 3) needs (2 - 3)! and names -1. For dbfactrial -2 is the first refused value, since
// -1 is valid.
TEST(Factorials, NegativeArgumentsStop) {
  EXPECT_STOPS(factrial(-1), "Negative input in Factrial. n= -1");
  EXPECT_STOPS(dbfactrial(-2), "Negative input in dbFactrial. n= -2");
  EXPECT_STOPS(combini(2, 3), "Negative input in Factrial. n= -1");
  EXPECT_STOPS(combini(-3, 1), "Negative input in Factrial. n= -3");
  EXPECT_STOPS(combini(3, -2), "Negative input in Factrial. n= -2");
}
