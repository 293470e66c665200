/* The C interface of the vibration subsystem: includes its interface headers. */
#ifndef VOD_VIBRATION_H
#define VOD_VIBRATION_H

#include "vibration/catalogue.h"
#include "vibration/catalogue_images.h"
#include "vibration/hessian.h"
#include "vibration/hf_density_derivatives.h"
#include "vibration/intensities.h"
#include "vibration/ks_hessian.h"
#include "vibration/ks_density_derivatives.h"
#include "vibration/mom_inertia.h"
#include "vibration/normal_modes.h"
#include "vibration/scale_factors.h"
#include "vibration/thermochemistry.h"
#include "vibration/xc_atom_gradient.h"

#endif
