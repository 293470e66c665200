// The class kernels of the axis-frame driver in the molecule's axes, for any processor.
#include "integrals/eri/axis_runners.hpp"

namespace integrals::eri::axis {

template std::array<MolRunner, 22> molecular_runners<false>();

}  // namespace integrals::eri::axis
