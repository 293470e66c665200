/* The C interface of the integrals subsystem: includes its interface headers. */
#ifndef VOD_INTEGRALS_H
#define VOD_INTEGRALS_H

#include "integrals/ca2sp_matrix.h"
#include "integrals/eri/eri.h"
#include "integrals/eri/class_kernels.h"
#include "integrals/gaussians_at_points.h"
#include "integrals/one_electron_matrices.h"
#include "integrals/primitive_integrals.h"
#include "integrals/two_electron.h"

#endif
