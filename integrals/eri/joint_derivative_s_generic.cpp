// The derivative quartet runners of an s shell differentiated, for any processor.
#include "integrals/eri/joint_derivative_runners.hpp"

namespace integrals::eri::joint {

template std::array<DerivedRunner, 18> derived_runners<0, false, 0, 18>();

}  // namespace integrals::eri::joint
