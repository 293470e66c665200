// The Boys function table (see fmtgrid.hpp).
#include "integrals/eri/eri.h"

extern "C" const double fmtgrid_fgrid[3960] = {
#include "integrals/eri/fmtgrid_table.inc"
};
