// C interface of the normal modes (kept apart from namespace vibration, see
// modes_entry.hpp).
#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "vibration/modes_entry.hpp"
#define VOD_VIBRATION_ENTRY
#include "vibration/normal_modes.h"

void vibration(const int32_t* natom,  // in
               const int32_t* Zatom,  // in (natom)
               const double* matom,   // in (natom) eV
               const double* hess,    // in (3N,3N) eV/A^2
               double* vibeig,        // out (3N) 1/A^2
               double* vibvec) {      // out (3N,3N)
  vibration_entry::normal_modes(foundation::count_arg<"natom">(natom), Zatom, matom, hess, vibeig, vibvec);
}
