/* The C interface of the foundation subsystem: includes its interface headers. */
#ifndef VOD_FOUNDATION_H
#define VOD_FOUNDATION_H

#endif
