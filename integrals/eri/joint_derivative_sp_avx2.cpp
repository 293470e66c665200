// The derivative quartet runners of an sp shell differentiated, for AVX2.
#include "integrals/eri/joint_derivative_runners.hpp"

namespace integrals::eri::joint {

template std::array<DerivedRunner, 18> derived_runners<1, true, 0, 18>();

}  // namespace integrals::eri::joint
