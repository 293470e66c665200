// The C procedure `vibration` has the name of this subsystem's namespace, and
// a function and a namespace of one name cannot share the global scope.  Its
// shim (normal_modes_abi.cpp) therefore never sees namespace vibration and
// forwards through this function, which binds the views and calls
// vibration::vibration.
#pragma once

#include <cstdint>

namespace vibration_entry {

void normal_modes(int32_t natom, const int32_t* Zatom, const double* matom, const double* hess, double* vibeig,
                  double* vibvec);

}  // namespace vibration_entry
