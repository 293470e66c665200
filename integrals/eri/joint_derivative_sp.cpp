// The derivative quartet runners of an sp shell differentiated.
#include "integrals/eri/joint_derivative_runners.hpp"

namespace integrals::eri::joint {

const std::array<DerivedRunner, 18> kDerivedSp = derived_table<1>();

}  // namespace integrals::eri::joint
