// Boys function F_m(T) = integral_0^1 t^(2m) exp(-T t^2) dt, tabulated for all
// orders 0..n at one argument T >= 0.  Pure functions, safe from any thread.
#pragma once

#include <cstdint>

namespace integrals {

// F_0..F_n(T) into F[0..7]; entries above n (and every entry when n < 0 and
// T is tiny) are zero.  Orders above 7 are not stored.
void makefnutb8(double T, int32_t n, double* F);
// The same with a table of 16 entries F[0..15].
void makefnutb(double T, int32_t n, double* F);

}  // namespace integrals
