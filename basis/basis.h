/* The C interface of the basis subsystem: includes its interface headers. */
#ifndef VOD_BASIS_H
#define VOD_BASIS_H

#endif
