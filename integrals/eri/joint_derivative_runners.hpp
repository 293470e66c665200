// The class runners of the derivative quartets (A B | C' D), C
// differentiated: one kernel call for the three directions and the raised and
// lowered terms.  One table per differentiated kind, built for AVX2 with fused
// multiply-adds and for any processor; each (a d shell's in two halves) is
// instantiated in a source file of its own (joint_derivative_<kind>_*.cpp),
// so that they compile in parallel, and joint_derivative_classes.cpp puts
// them together at load time.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "integrals/eri/boys.hpp"
#include "integrals/eri/joint_kernel.hpp"
#include "integrals/eri/pair_kinds.hpp"

namespace integrals::eri::joint {

using DerivedRunner = void (*)(const double*, const double*, int, int, double*, const int64_t*);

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
template <int Base, bool Avx2, size_t First, size_t... C>
constexpr std::array<DerivedRunner, sizeof...(C)> derived_runner_list(std::index_sequence<C...>) {
  return {derived_runner<Base, First + C, Avx2>()...};
}

// Entries First .. First + Count - 1 of the table of the differentiated kind
// `Base` (18 entries by bra rank and partner kind).
template <int Base, bool Avx2, size_t First, size_t Count>
std::array<DerivedRunner, Count> derived_runners() {
  return derived_runner_list<Base, Avx2, First>(std::make_index_sequence<Count>());
}
extern template std::array<DerivedRunner, 18> derived_runners<0, true, 0, 18>();
extern template std::array<DerivedRunner, 18> derived_runners<0, false, 0, 18>();
extern template std::array<DerivedRunner, 18> derived_runners<1, true, 0, 18>();
extern template std::array<DerivedRunner, 18> derived_runners<1, false, 0, 18>();
// A d shell differentiated: the bra pairs without a d shell, then those with one.
extern template std::array<DerivedRunner, 9> derived_runners<2, true, 0, 9>();
extern template std::array<DerivedRunner, 9> derived_runners<2, false, 0, 9>();
extern template std::array<DerivedRunner, 9> derived_runners<2, true, 9, 9>();
extern template std::array<DerivedRunner, 9> derived_runners<2, false, 9, 9>();

}  // namespace integrals::eri::joint
