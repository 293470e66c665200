// The class kernels of the axis-frame driver as runners by class code, built
// for AVX2 and for any processor.  Each set is instantiated in a source file
// of its own (axis_runners.cpp, axis_molecular_*.cpp), so that they compile
// in parallel.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "integrals/eri/class_codes.hpp"
#include "integrals/eri/axis_kernel.hpp"
#include "integrals/eri/molecular_kernel.hpp"

namespace integrals::eri::axis {

using Runner = void (*)(const double*, const double*, const double*, int, int, const double*,
                        const double*, const int*, double*, const int64_t*);
using MolRunner = void (*)(const double*, const double*, int, int, double*, const int64_t*);

// The molecular-axes kernels, as two explicit versions: their sums hold rows
// in registers 4 doubles wide with AVX2 and 2 wide otherwise.
template <int LA, int LB, int LC, int LD>
__attribute__((target("avx2"), flatten)) void run_mol_avx2(const double* bra, const double* ket, int nbra,
                                                           int nket, double* dst, const int64_t stride[4]) {
  molecular_quartet<LA, LB, LC, LD, 4>(bra, ket, nbra, nket, dst, stride);
}
template <int LA, int LB, int LC, int LD>
__attribute__((flatten)) void run_mol(const double* bra, const double* ket, int nbra, int nket, double* dst,
                                      const int64_t stride[4]) {
  molecular_quartet<LA, LB, LC, LD, 2>(bra, ket, nbra, nket, dst, stride);
}

template <bool Avx2, size_t... C>
constexpr std::array<MolRunner, sizeof...(C)> molecular_runner_list(std::index_sequence<C...>) {
  if constexpr (Avx2)
    return {&run_mol_avx2<kClassL[C][0], kClassL[C][1], kClassL[C][2], kClassL[C][3]>...};
  else
    return {&run_mol<kClassL[C][0], kClassL[C][1], kClassL[C][2], kClassL[C][3]>...};
}

// The kernels per class code (entry 0 unused) in the local frame, each built
// for AVX2 and for any processor and picked when the library is loaded
// (axis_runners.cpp).
std::array<Runner, 22> class_runners();

// The kernels per class code in the molecule's axes.
template <bool Avx2>
std::array<MolRunner, 22> molecular_runners() {
  return molecular_runner_list<Avx2>(std::make_index_sequence<22>());
}
extern template std::array<MolRunner, 22> molecular_runners<true>();
extern template std::array<MolRunner, 22> molecular_runners<false>();

}  // namespace integrals::eri::axis
