/* Frequency scale factor of a method (theory, 10 characters) and basis set
   (BasName, 20 characters); scalefac 0 when the pair is not tabulated. */
#ifndef VOD_VIBRATION_SCALE_FACTORS_H
#define VOD_VIBRATION_SCALE_FACTORS_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void anharmonic(const char* theory, const char* BasName, double* scalefac);
VOD_END_C

#endif
