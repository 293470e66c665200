/*
 * Turns problem sizes into memory estimates in GB and compares them with a limit. The estimates
 * share one helper that squares a count in floating point, and the yes/no decisions are built on
 * them or on sums of the same terms. The functions at the end are the by-reference forms, which
 * unpack the pointers and return decisions as 1 or 0.
 */
#include "foundation/memory.hpp"

#include "foundation/host_arguments.hpp"
#include "foundation/memory.h"

namespace foundation {
namespace {

constexpr double kBytesPerGB = 1.0e9;

// Converts before multiplying, so a large count cannot overflow an integer product.
double squared(int64_t n) {
  const double x = static_cast<double>(n);
  return x * x;
}

}  // namespace

double ramvint(int64_t n) { return 4.0 * squared(n) / kBytesPerGB; }
// The fourth power is the square taken twice: n = 100 gives 9 * 1e8 / 1e9 = 0.9 GB.
double rammp2(int64_t n) { return 9.0 * squared(n) * squared(n) / kBytesPerGB; }
double ramrpa(int64_t n) { return 32.0 * squared(n) / kBytesPerGB; }
double ramtda(int64_t n) { return 24.0 * squared(n) / kBytesPerGB; }
double ramkohnsham(int64_t m, int64_t n) {
  return 32.0 * static_cast<double>(m) * static_cast<double>(n) / kBytesPerGB;
}

bool incore01(int64_t NofPair, double ramlimit) { return ramvint(NofPair) <= ramlimit; }
bool mp2ram01(int64_t n, double ramlimit) { return rammp2(n) <= ramlimit; }
// Both blocks must fit together, so their sum is tested, not each alone. NofPair = 10000 and nexc
// = 5000 need 0.4 + 0.8 = 1.2 GB, which a limit of 1.0 refuses although either part would fit.
bool rparam01(int64_t NofPair, int64_t nexc, double ramlimit) {
  return (4.0 * squared(NofPair) + 32.0 * squared(nexc)) / kBytesPerGB <= ramlimit;
}
bool tdaram01(int64_t NofPair, int64_t nexc, double ramlimit) {
  return (4.0 * squared(NofPair) + 24.0 * squared(nexc)) / kBytesPerGB <= ramlimit;
}

}  // namespace foundation

double ramvint(const int32_t* n) { return foundation::ramvint(*n); }
double rammp2(const int32_t* n) { return foundation::rammp2(*n); }
double ramrpa(const int32_t* n) { return foundation::ramrpa(*n); }
double ramtda(const int32_t* n) { return foundation::ramtda(*n); }
double ramkohnsham(const int32_t* m, const int32_t* n) { return foundation::ramkohnsham(*m, *n); }

// The count goes through count_arg under its argument name before the estimate is formed.
void incore01(const int32_t* NofPair, const double* ramlimit, int32_t* flag) {
  *flag = foundation::incore01(foundation::count_arg<"NofPair">(NofPair), *ramlimit) ? 1 : 0;
}
void mp2ram01(const int32_t* n, const double* ramlimit, int32_t* flag) {
  *flag = foundation::mp2ram01(foundation::count_arg<"n">(n), *ramlimit) ? 1 : 0;
}
void rparam01(const int32_t* NofPair, const int32_t* nexc, const double* ramlimit, int32_t* flag) {
  *flag = foundation::rparam01(foundation::count_arg<"NofPair">(NofPair), foundation::count_arg<"nexc">(nexc), *ramlimit)
              ? 1
              : 0;
}
void tdaram01(const int32_t* NofPair, const int32_t* nexc, const double* ramlimit, int32_t* flag) {
  *flag = foundation::tdaram01(foundation::count_arg<"NofPair">(NofPair), foundation::count_arg<"nexc">(nexc), *ramlimit)
              ? 1
              : 0;
}
