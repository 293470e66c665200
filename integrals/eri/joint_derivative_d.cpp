// The derivative quartet runners of a d shell differentiated.
#include "integrals/eri/joint_derivative_runners.hpp"

namespace integrals::eri::joint {

const std::array<DerivedRunner, 18> kDerivedD = derived_table<2>();

}  // namespace integrals::eri::joint
