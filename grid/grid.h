/* The C interface of the grid subsystem: includes its interface headers. */
#ifndef VOD_GRID_H
#define VOD_GRID_H

#include "grid/lebedev.h"
#include "grid/atomic_grid.h"
#include "grid/molecular_grid.h"
#include "grid/functionals.h"
#include "grid/xc_integration.h"

#endif
