#include "integrals/eri/joint_classes.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "foundation/stop.hpp"
#include "integrals/eri/joint_kernel.hpp"

namespace integrals::eri::joint {

namespace {

// The kinds (lo, hi) of a pair by rank.
constexpr int kPairKinds[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}};

using Runner = void (*)(const double*, const double*, int, int, double*, const int64_t*);

// 4 doubles wide with AVX2 and fused multiply-adds, 2 otherwise.
template <int KA, int KB, int KC, int KD>
__attribute__((target("avx2,fma"), flatten)) void run_avx2(const double* bra, const double* ket, int nbra, int nket,
                                                           double* dst, const int64_t stride[4]) {
  joint_quartet<KA, KB, KC, KD, 4>(bra, ket, nbra, nket, dst, stride);
}
template <int KA, int KB, int KC, int KD>
__attribute__((flatten)) void run_generic(const double* bra, const double* ket, int nbra, int nket, double* dst,
                                          const int64_t stride[4]) {
  joint_quartet<KA, KB, KC, KD, 2>(bra, ket, nbra, nket, dst, stride);
}

// The runner of bra rank c / 6 and ket rank c % 6; null unless the bra rank is
// not above the ket's and an sp shell takes part.
template <size_t C, bool Avx2>
constexpr Runner runner() {
  constexpr int b = C / 6, k = C % 6;
  constexpr int A = kPairKinds[b][0], B = kPairKinds[b][1], Cc = kPairKinds[k][0], D = kPairKinds[k][1];
  if constexpr (b > k || (A != 1 && B != 1 && Cc != 1 && D != 1))
    return nullptr;
  else if constexpr (Avx2)
    return &run_avx2<A, B, Cc, D>;
  else
    return &run_generic<A, B, Cc, D>;
}
template <bool Avx2, size_t... C>
constexpr std::array<Runner, 36> make_runners(std::index_sequence<C...>) {
  return {runner<C, Avx2>()...};
}
const auto kRunners = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")
                          ? make_runners<true>(std::make_index_sequence<36>())
                          : make_runners<false>(std::make_index_sequence<36>());

}  // namespace

int64_t records_size(int n1, int n2) { return int64_t{kRecord} * n1 * n2; }

namespace {

// The records of make_records with PartsA parts of shell A: K[2 pa + pb].
template <int PartsA>
int fill_records(const double* const expnt[2], const double* const coef_a[PartsA], const double* const coef_b[2],
                 const int32_t nprim[2], const double* A, const double* B, double cut, double* out) {
  constexpr int kSize = kK + 2 * PartsA;
  const double d[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
  const double r2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  int n = 0;
  for (int i = 0; i < nprim[0]; ++i)
    for (int j = 0; j < nprim[1]; ++j) {
      const double a = expnt[0][i], b = expnt[1][j];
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
  const Runner f = kRunners[6 * pair_rank(kind[0], kind[1]) + pair_rank(kind[2], kind[3])];
  if (f == nullptr) foundation::stop("internal error in joint::run");
  f(bra, ket, nbra, nket, dst, stride);
}

}  // namespace integrals::eri::joint
