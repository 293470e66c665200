// Boys function tables for the nuclear-attraction and repulsion integrals.
//
// F_0 comes from the error function; higher orders come from the recursion
// (2m+1) F_m = 2T F_{m+1} + exp(-T): upward when T is large compared with the
// order (stable there), downward from F_100 = 0 when T is small (the upward
// direction would cancel digits).  The switch point T = 0.1 n and the small-T
// limit 1e-10 decide which branch runs and are kept exactly.
#include "integrals/boys.hpp"

#include <cmath>

namespace integrals {
namespace {

constexpr double kSqrtPi = 1.7724538509055159;
constexpr int kDownwardStart = 100;

// Fills F[0..size-1]; orders beyond the table are computed but not stored.
template <int size>
void boys_table(double T, int32_t n, double* F) {
  for (int m = 0; m < size; ++m) F[m] = 0.0;
  if (T < 1e-10) {
    for (int m = 0; m <= n && m < size; ++m) F[m] = 1.0 / (2 * m + 1);
    return;
  }
  const double s = std::sqrt(T);
  F[0] = kSqrtPi / (2.0 * s) * std::erf(s);
  if (n == 0) return;
  if (T >= static_cast<double>(n) * 0.1) {
    const bool far = T > 500.0;
    const double e = far ? 0.0 : std::exp(-T);
    double f = F[0];
    for (int m = 0; m < n && m + 1 < size; ++m) {
      f = far ? (2 * m + 1) * f / (2.0 * T) : ((2 * m + 1) * f - e) / (2.0 * T);
      F[m + 1] = f;
    }
    return;
  }
  const double e = std::exp(-T);
  double f = 0.0;  // F_100
  for (int m = kDownwardStart - 1; m >= 1; --m) {
    f = (2.0 * T * f + e) / (2 * m + 1);
    if (m <= n && m < size) F[m] = f;
  }
}

}  // namespace

void makefnutb8(double T, int32_t n, double* F) { boys_table<8>(T, n, F); }
void makefnutb(double T, int32_t n, double* F) { boys_table<16>(T, n, F); }

}  // namespace integrals
