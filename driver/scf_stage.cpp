#include "driver/scf_stage.hpp"

#include "foundation/stop.hpp"

namespace driver {

// The SCF engine (free-atom drivers and optimize_mole) is not part of this
// build yet: the run stops with a message saying so.
void run_free_atoms(Run&) {
  foundation::stop(" The free-atom SCF (atoms) is not available yet in this build of the program.");
}

void run_optimize_mole(Run&) {
  foundation::stop(" The geometry driver (optimize_mole) is not available yet in this build of the program.");
}

}  // namespace driver
