// The runs after the analyses that need the two-electron integrals of the
// final geometry again: the integrals are rebuilt once (stored array or
// direct diagonal, by the in-core flag), shared by the Hessian with the
// vibrational analysis, the MP2 energy, the polarizability, the TDA/RPA
// excited states and the counterpoise correction, and freed when they are done.
// A dryrun skips the MP2 and excited-state steps with one line saying so.
#pragma once

#include "driver/run_state.hpp"
#include "foundation/large_buffer.hpp"

namespace driver {

// Everything but the excitations themselves, which run after the result
// file is written (response_runs.hpp): when they are due (r.excite_due) the
// stored integrals are handed back for them, else an empty array.
foundation::LargeVector run_properties(Run& r);

// The property-mask values that select each run (any other value selects neither).
bool polarizability_asked(int32_t propmask);
bool counterpoise_asked(int32_t propmask);

}  // namespace driver
