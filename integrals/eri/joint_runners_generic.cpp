// The class runners of the quartets with sp shells, for any processor.
#include "integrals/eri/joint_runners.hpp"

namespace integrals::eri::joint {

template std::array<Runner, 36> joint_runners<false>();

}  // namespace integrals::eri::joint
