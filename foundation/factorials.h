/* Factorials, double factorials and binomial coefficients as reals. */
#ifndef VOD_FACTORIALS_H
#define VOD_FACTORIALS_H

#include "foundation/export.h"

VOD_BEGIN_C

/* n! for n >= 0; stops for n < 0. */
RUZEVOD_API double factrial(const int32_t* n);
/* n!! with 0!! = (-1)!! = 1; stops for n < -1. */
RUZEVOD_API double dbfactrial(const int32_t* n);
/* n! / (k! (n-k)!); stops when n, k or n-k is negative. */
RUZEVOD_API double combini(const int32_t* n, const int32_t* k);

VOD_END_C

#endif
