// Memory estimates in GB (1e9 bytes), formed in double precision from the
// integer counts; each counts 8-byte reals.  A zero count gives 0, so an
// empty problem always fits.
#pragma once

#include <cstdint>

namespace foundation {

double ramvint(int64_t n);                  // 4 n^2: stored integrals of n kept basis pairs
double rammp2(int64_t n);                   // 9 n^4: MP2, n basis functions
double ramrpa(int64_t n);                   // 32 n^2: RPA, n single excitations
double ramtda(int64_t n);                   // 24 n^2: TDA, n single excitations
double ramkohnsham(int64_t m, int64_t n);   // 32 m n: four reals per pair

// True when the estimate is at most ramlimit (equality fits).
bool incore01(int64_t NofPair, double ramlimit);
bool mp2ram01(int64_t n, double ramlimit);
bool rparam01(int64_t NofPair, int64_t nexc, double ramlimit);
bool tdaram01(int64_t NofPair, int64_t nexc, double ramlimit);

}  // namespace foundation
