// The derivative quartets' runner by class.
#include <algorithm>

#include "integrals/eri/joint_classes.hpp"
#include "integrals/eri/joint_derivative_runners.hpp"

namespace integrals::eri::joint {

namespace {

using DerivedTables = std::array<std::array<DerivedRunner, 18>, 3>;

template <bool Avx2>
DerivedTables derived_tables() {
  DerivedTables t{derived_runners<0, Avx2, 0, 18>(), derived_runners<1, Avx2, 0, 18>(), {}};
  // The table of a differentiated d shell comes in two halves of nine, bra ranks 0 to 2 and 3 to 5
  // with three partner kinds each, so the second half starts at entry 9.
  const auto low = derived_runners<2, Avx2, 0, 9>(), high = derived_runners<2, Avx2, 9, 9>();
  std::copy(low.begin(), low.end(), t[2].begin());
  std::copy(high.begin(), high.end(), t[2].begin() + 9);
  return t;
}

// The tables by differentiated kind, chosen once at load time by the processor.
const DerivedTables kDerivedTables =
    __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? derived_tables<true>() : derived_tables<false>();

}  // namespace

bool run_derived(const int kind[4], const double* bra, const double* ket, int nbra, int nket, double* dst,
                 const int64_t stride[4]) {
  // The partner kind runs fastest and may be below or above kind[2]: bra sp sp (rank 2) with a d
  // partner is entry 3 * 2 + 2 = 8.
  const DerivedRunner f = kDerivedTables[kind[2]][3 * pair_rank(kind[0], kind[1]) + kind[3]];
  if (f == nullptr) return false;
  f(bra, ket, nbra, nket, dst, stride);
  return true;
}

}  // namespace integrals::eri::joint
