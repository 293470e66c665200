/* Marks the procedures that the shared library exports with C linkage; the
   rest of the library is built with hidden visibility.  Interface headers are
   plain C so that a C host can include them:

     VOD_BEGIN_C
     RUZEVOD_API void nelectron(const int32_t* zsum, ...);
     VOD_END_C

   Each declaration is written "RUZEVOD_API <type> <name>(" on one line. */
#ifndef VOD_EXPORT_H
#define VOD_EXPORT_H

#include <stdint.h>

#if defined(__GNUC__)
#define RUZEVOD_API __attribute__((visibility("default")))
#else
#define RUZEVOD_API
#endif

#ifdef __cplusplus
#define VOD_BEGIN_C extern "C" {
#define VOD_END_C }
#else
#define VOD_BEGIN_C
#define VOD_END_C
#endif

#endif
