// The class runners of the quartets with sp shells, for AVX2.
#include "integrals/eri/joint_runners.hpp"

namespace integrals::eri::joint {

template std::array<Runner, 36> joint_runners<true>();

}  // namespace integrals::eri::joint
