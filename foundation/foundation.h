/* The C interface of the foundation subsystem: includes its interface headers. */
#ifndef VOD_FOUNDATION_H
#define VOD_FOUNDATION_H

#include "foundation/elements.h"
#include "foundation/factorials.h"
#include "foundation/index_maps.h"
#include "foundation/input.h"
#include "foundation/linear_algebra.h"
#include "foundation/memory.h"
#include "foundation/molecular_quantities.h"
#include "foundation/reference_geometries.h"
#include "foundation/resymmetrize.h"
#include "foundation/start_density.h"
#include "foundation/symmetry_number.h"
#include "foundation/timestamp.h"
#include "foundation/working_set.h"

#endif
