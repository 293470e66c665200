// The class kernels of the axis-frame driver in the molecule's axes, for AVX2.
#include "integrals/eri/axis_runners.hpp"

namespace integrals::eri::axis {

template std::array<MolRunner, 22> molecular_runners<true>();

}  // namespace integrals::eri::axis
