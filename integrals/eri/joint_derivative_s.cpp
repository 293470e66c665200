// The derivative quartet runners of an s shell differentiated.
#include "integrals/eri/joint_derivative_runners.hpp"

namespace integrals::eri::joint {

const std::array<DerivedRunner, 18> kDerivedS = derived_table<0>();

}  // namespace integrals::eri::joint
