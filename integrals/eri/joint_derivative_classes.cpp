// The derivative quartets' runner by class.
#include "integrals/eri/joint_classes.hpp"
#include "integrals/eri/joint_derivative_runners.hpp"

namespace integrals::eri::joint {

bool run_derived(const int kind[4], const double* bra, const double* ket, int nbra, int nket, double* dst,
                 const int64_t stride[4]) {
  const std::array<DerivedRunner, 18>* const table[3] = {&kDerivedS, &kDerivedSp, &kDerivedD};
  const DerivedRunner f = (*table[kind[2]])[3 * pair_rank(kind[0], kind[1]) + kind[3]];
  if (f == nullptr) return false;
  f(bra, ket, nbra, nket, dst, stride);
  return true;
}

}  // namespace integrals::eri::joint
