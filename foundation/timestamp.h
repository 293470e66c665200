/* The progress line on standard output. */
#ifndef VOD_TIMESTAMP_H
#define VOD_TIMESTAMP_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Writes the message (a 40-character field: the line keeps 40 characters of
   any message) followed by the local time and date as "hh:mm:ss mm/dd". */
RUZEVOD_API void timestamp(const char* message);

VOD_END_C

#endif
