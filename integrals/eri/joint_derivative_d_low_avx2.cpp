// The derivative quartet runners of a d shell differentiated, bra pairs
// without a d shell, for AVX2.
#include "integrals/eri/joint_derivative_runners.hpp"

namespace integrals::eri::joint {

template std::array<DerivedRunner, 9> derived_runners<2, true, 0, 9>();

}  // namespace integrals::eri::joint
