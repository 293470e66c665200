/* The C interface of the response subsystem: includes its interface headers. */
#ifndef VOD_RESPONSE_H
#define VOD_RESPONSE_H

#include "response/correlation.h"
#include "response/excited.h"
#include "response/field.h"

#endif
