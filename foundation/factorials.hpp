// Factorials, double factorials and binomial coefficients of small integers,
// for the closed-form Gaussian integral formulas.
#pragma once

#include <cstdint>

namespace foundation {

// n!, exact from a table up to 14, a real product beyond.  Stops for n < 0.
double factrial(int32_t n);
// n!! = n (n-2) (n-4) ... down to 1 or 2; 0!! = (-1)!! = 1.  Stops for n < -1.
double dbfactrial(int32_t n);
// (n! / k!) / (n-k)!.  Stops (factrial message) naming the first negative of
// n, k, n-k.
double combini(int32_t n, int32_t k);

}  // namespace foundation
