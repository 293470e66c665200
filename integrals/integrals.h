/* The C interface of the integrals subsystem: includes its interface headers. */
#ifndef VOD_INTEGRALS_H
#define VOD_INTEGRALS_H

#include "integrals/eri/eri.h"

#endif
