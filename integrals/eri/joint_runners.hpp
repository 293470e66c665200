// The class runners of the quartets with sp shells, by bra and ket pair
// rank, built for AVX2 with fused multiply-adds and for any processor.  Each
// set is instantiated in a source file of its own (joint_runners_*.cpp), so
// that they compile in parallel; joint_classes.cpp picks one at load time.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "integrals/eri/joint_kernel.hpp"
#include "integrals/eri/pair_kinds.hpp"

namespace integrals::eri::joint {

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
constexpr std::array<Runner, 36> runner_list(std::index_sequence<C...>) {
  return {runner<C, Avx2>()...};
}
template <bool Avx2>
std::array<Runner, 36> joint_runners() {
  return runner_list<Avx2>(std::make_index_sequence<36>());
}
extern template std::array<Runner, 36> joint_runners<true>();
extern template std::array<Runner, 36> joint_runners<false>();

}  // namespace integrals::eri::joint
