// The class runners of the derivative quartets (A B | C' D), C
// differentiated: one kernel call for the three directions and the raised and
// lowered terms.  One table per differentiated kind, each in its own source
// file so that they compile in parallel.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "integrals/eri/boys.hpp"
#include "integrals/eri/joint_kernel.hpp"

namespace integrals::eri::joint {

using DerivedRunner = void (*)(const double*, const double*, int, int, double*, const int64_t*);
inline constexpr int kPairKinds[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}};

template <int KA, int KB, int KC, int KD>
__attribute__((target("avx2,fma"), flatten)) void run_derived_avx2(const double* bra, const double* ket, int nbra,
                                                                   int nket, double* dst, const int64_t stride[4]) {
  joint_quartet<KA, KB, KC, KD, 4, kDerivedRecord>(bra, ket, nbra, nket, dst, stride);
}
template <int KA, int KB, int KC, int KD>
__attribute__((flatten)) void run_derived_generic(const double* bra, const double* ket, int nbra, int nket,
                                                  double* dst, const int64_t stride[4]) {
  joint_quartet<KA, KB, KC, KD, 2, kDerivedRecord>(bra, ket, nbra, nket, dst, stride);
}

// The runner of bra rank C / 3 and partner kind C % 3 for the differentiated
// kind `Base` (0, 1, 2); null past the Boys table.
template <int Base, size_t C, bool Avx2>
constexpr DerivedRunner derived_runner() {
  constexpr int A = kPairKinds[C / 3][0], B = kPairKinds[C / 3][1], D = C % 3;
  if constexpr (A + B + Base + 1 + D > kBoysMaxOrder)
    return nullptr;
  else if constexpr (Avx2)
    return &run_derived_avx2<A, B, kDerived + Base, D>;
  else
    return &run_derived_generic<A, B, kDerived + Base, D>;
}
template <int Base, bool Avx2, size_t... C>
constexpr std::array<DerivedRunner, 18> derived_runners(std::index_sequence<C...>) {
  return {derived_runner<Base, C, Avx2>()...};
}
template <int Base>
std::array<DerivedRunner, 18> derived_table() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")
             ? derived_runners<Base, true>(std::make_index_sequence<18>())
             : derived_runners<Base, false>(std::make_index_sequence<18>());
}

// The tables of the three differentiated kinds, by bra rank and partner kind.
extern const std::array<DerivedRunner, 18> kDerivedS, kDerivedSp, kDerivedD;

}  // namespace integrals::eri::joint
