/* The C interface of the output subsystem: includes its interface headers. */
#ifndef VOD_OUTPUT_H
#define VOD_OUTPUT_H

#endif
