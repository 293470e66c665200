// The Boys function F_m(T) = int_0^1 t^(2m) exp(-T t^2) dt of the axis-frame
// kernels: below T = 40 a polynomial of degree 10 in T per unit interval, read
// from the table fmtgrid_fgrid (11 coefficients, 9 orders, 40 intervals; made by
// tools/gen_boys_table.py, absolute error below 1e-14); from T = 40 on the
// asymptotic form F_m(T) = (2m-1)!!/(2T)^m sqrt(pi)/(2 sqrt(T)).
#pragma once

#include "integrals/eri/eri.h"

namespace integrals::eri {

inline constexpr int kBoysMaxOrder = 8;
inline constexpr double kBoysSwitch = 40.0;
inline constexpr double kSqrtPiHalf = 0.886226925452758;  // sqrt(pi)/2

// F_0..F_M at 0 <= T < 40 from the table.  T at or above the last interval
// (rounding can bring T to 40 after the caller's test) uses interval 39; NaN
// also lands there and yields NaN.
template <int M>
inline void boys_table(double t, double* f) {
  static_assert(M >= 0 && M <= kBoysMaxOrder);
  const int k = t < 39.0 ? static_cast<int>(t) : 39;
  double pw[11];
  pw[0] = 1.0;
  for (int i = 1; i < 11; ++i) pw[i] = pw[i - 1] * t;
  const double* c = fmtgrid_fgrid + 99 * k;
  for (int m = 0; m <= M; ++m, c += 11) {
    double s = c[0];
    for (int i = 1; i < 11; ++i) s = s + c[i] * pw[i];
    f[m] = s;
  }
}

}  // namespace integrals::eri
