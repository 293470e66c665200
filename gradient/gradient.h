/* The C interface of the gradient subsystem: includes its interface headers. */
#ifndef VOD_GRADIENT_H
#define VOD_GRADIENT_H

#include "gradient/derivative_coulomb_exchange.h"
#include "gradient/derivative_integrals.h"
#include "gradient/derivative_primitives.h"
#include "gradient/hf_gradient.h"
#include "gradient/ks_gradient.h"
#include "gradient/named_molecule_gradient.h"
#include "gradient/nuclear_gradient.h"
#include "gradient/one_electron_derivatives.h"
#include "gradient/xc_gradient.h"
#include "gradient/whole_molecule_gradient.h"

#endif
