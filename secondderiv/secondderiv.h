/* The C interface of the secondderiv subsystem: includes its interface headers. */
#ifndef VOD_SECONDDERIV_H
#define VOD_SECONDDERIV_H

#include "secondderiv/finite_difference.h"
#include "secondderiv/nuclear_cphf.h"
#include "secondderiv/second_derivative_coulomb_exchange.h"
#include "secondderiv/second_derivative_integrals.h"
#include "secondderiv/second_derivative_matrices.h"
#include "secondderiv/second_derivative_primitives.h"

#endif
