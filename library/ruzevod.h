/* The C interface of libruzevod.so: every exported procedure.  Arguments are
   passed by reference (int32_t* for integers, double* for reals, char* for
   blank-padded fixed-width text without a terminating NUL); arrays are
   column-major and owned by the caller. */
#ifndef RUZEVOD_H
#define RUZEVOD_H

#include "foundation/foundation.h"
#include "basis/basis.h"
#include "integrals/integrals.h"
#include "grid/grid.h"
#include "scf/scf.h"
#include "output/output.h"
#include "gradient/gradient.h"
#include "response/response.h"
#include "secondderiv/secondderiv.h"
#include "vibration/vibration.h"
#include "library/library.h"
#include "library/dimer.h"

#endif
