/*
 * Computes factorials, double factorials and binomial coefficients as doubles. Small arguments are
 * read from tables and larger ones multiplied out, and combini is built from three factrial calls.
 * The C functions at the end only dereference their arguments.
 */
#include "foundation/factorials.hpp"

#include <array>

#include "foundation/factorials.h"
#include "foundation/stop.hpp"

namespace foundation {
namespace {

// Indexed by n itself, from 0! to 14!, unlike the table below.
constexpr std::array<double, 15> kFactorial{
    1.0,       1.0,        2.0,         6.0,          24.0,          120.0,         720.0,         5040.0,
    40320.0,   362880.0,   3628800.0,   39916800.0,   479001600.0,   6227020800.0,  87178291200.0};

// Index n - 1 for n = 1..14.
constexpr std::array<double, 14> kDoubleFactorial{
    1.0,  2.0,   3.0,   8.0,    15.0,   48.0,    105.0,
    384.0, 945.0, 3840.0, 10395.0, 46080.0, 135135.0, 645120.0};

}  // namespace

double factrial(int32_t n) {
  if (n < 0) stop_with("Negative input in Factrial. n=", n);
  if (n < static_cast<int32_t>(kFactorial.size())) return kFactorial[n];
  double f = 1.0;
  // From n = 171 on the product exceeds the range of a double and becomes infinite.
  for (int32_t i = n; i >= 2; --i) f *= i;
  return f;
}

double dbfactrial(int32_t n) {
  if (n < -1) stop_with("Negative input in dbFactrial. n=", n);
  // Covers 0 and -1, which have no entry in the table.
  if (n <= 0) return 1.0;
  if (n <= static_cast<int32_t>(kDoubleFactorial.size())) return kDoubleFactorial[n - 1];
  double f = 1.0;
  // Steps by two keep the parity of n: 15 * 13 * ... * 1 = 2027025.
  for (int32_t i = n; i >= 1; i -= 2) f *= i;
  return f;
}

double combini(int32_t n, int32_t k) {
  const double fn = factrial(n);
  const double fk = factrial(k);
  const double fnk = factrial(n - k);
  // For n = 5 and k = 2 this is (120 / 2) / 6 = 10.
  return (fn / fk) / fnk;
}

}  // namespace foundation

double factrial(const int32_t* n) { return foundation::factrial(*n); }
double dbfactrial(const int32_t* n) { return foundation::dbfactrial(*n); }
double combini(const int32_t* n, const int32_t* k) { return foundation::combini(*n, *k); }
