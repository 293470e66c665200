/*
 * Packs the primitive pairs of two shells into flat records and sends a quartet of shells to the
 * kernel compiled for its kinds. A caller sizes a buffer for the pair, fills it, and hands the
 * returned count, which screening can make smaller than the product of the primitive numbers, to
 * the runner. That finds its kernel in a table by the ranks of the bra and ket pairs.
 */
#include "integrals/eri/joint_classes.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "foundation/stop.hpp"
#include "integrals/eri/joint_runners.hpp"
#include "integrals/eri/pair_kinds.hpp"

namespace integrals::eri::joint {

namespace {

// The runners, chosen once at load time by the processor.
const auto kRunners = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? joint_runners<true>()
                                                                                      : joint_runners<false>();

}  // namespace

int64_t records_size(int n1, int n2) { return int64_t{kRecord} * n1 * n2; }

namespace {

// The records of make_records with PartsA parts of shell A: K[2 pa + pb].
template <int PartsA>
int fill_records(const double* const expnt[2], const double* const coef_a[PartsA], const double* const coef_b[2],
                 const int32_t nprim[2], const double* A, const double* B, double cut, double* out) {
  // 15 doubles for two parts and 17 for three, the strides at which the kernels step through the
  // records.
  constexpr int kSize = kK + 2 * PartsA;
  const double d[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
  const double r2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  int n = 0;
  for (int i = 0; i < nprim[0]; ++i)
    for (int j = 0; j < nprim[1]; ++j) {
      const double a = expnt[0][i], b = expnt[1][j];
      // Drops the pair if a b r2 / (a + b) > cut, multiplied out to spare a division: a = b = 1,
      // r2 = 4, cut = 1 gives 2 < 4. As n stays, the kept records have no gaps.
      if (cut * (a + b) < a * r2 * b) continue;
      const double p = a + b, oop = 1.0 / p;
      const double e = std::exp(-a * b * r2 * oop);
      double* r = out + kSize * n++;
      r[0] = p, r[1] = 0.5 * oop;
      for (int x = 0; x < 3; ++x) {
        r[2 + x] = b * oop * d[x];   // P - A
        r[5 + x] = -a * oop * d[x];  // P - B
        r[8 + x] = A[x] + r[2 + x];
      }
      // An absent part still gets its zeros, since the kernels read K by fixed index.
      for (int pa = 0; pa < PartsA; ++pa)
        for (int pb = 0; pb < 2; ++pb)
          r[kK + 2 * pa + pb] = coef_a[pa] && coef_b[pb] ? coef_a[pa][i] * coef_b[pb][j] * e * oop : 0.0;
    }
  return n;
}

}  // namespace

int make_records(const double* const expnt[2], const double* const coef[2][2], const int32_t nprim[2],
                 const double* A, const double* B, double cut, double* out) {
  return fill_records<2>(expnt, coef[0], coef[1], nprim, A, B, cut, out);
}

int64_t derived_records_size(int n1, int n2) { return int64_t{kDerivedRecord} * n1 * n2; }

int make_derived_records(const double* const expnt[2], const double* const coef_a[3], const double* const coef_b[2],
                         const int32_t nprim[2], const double* A, const double* B, double cut, double* out) {
  return fill_records<3>(expnt, coef_a, coef_b, nprim, A, B, cut, out);
}

int pair_rank(int lo, int hi) {
  for (int r = 0; r < 6; ++r)
    if (kPairKinds[r][0] == lo && kPairKinds[r][1] == hi) return r;
  foundation::stop("internal error in joint::pair_rank");
}

void run(const int kind[4], const double* bra, const double* ket, int nbra, int nket, double* dst,
         const int64_t stride[4]) {
  // Bra sp sp (rank 2) with ket sp d (rank 4) is entry 16.
  const Runner f = kRunners[6 * pair_rank(kind[0], kind[1]) + pair_rank(kind[2], kind[3])];
  if (f == nullptr) foundation::stop("internal error in joint::run");
  f(bra, ket, nbra, nket, dst, stride);
}

}  // namespace integrals::eri::joint
