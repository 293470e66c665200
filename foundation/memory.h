/* Memory estimates in GB (1e9 bytes) and the decisions made with them:
   a flag is 1 when the estimate is at most ramlimit, else 0. */
#ifndef VOD_MEMORY_H
#define VOD_MEMORY_H

#include "foundation/export.h"

VOD_BEGIN_C

/* 4 n^2 1e-9: the packed stored two-electron integrals of n basis pairs. */
RUZEVOD_API double ramvint(const int32_t* n);
/* 9 n^4 1e-9: MP2 for n basis functions. */
RUZEVOD_API double rammp2(const int32_t* n);
/* 32 n^2 1e-9: the RPA matrices for n single excitations. */
RUZEVOD_API double ramrpa(const int32_t* n);
/* 24 n^2 1e-9: the TDA matrices for n single excitations. */
RUZEVOD_API double ramtda(const int32_t* n);
/* 32 m n 1e-9: four reals per pair of m and n items. */
RUZEVOD_API double ramkohnsham(const int32_t* m, const int32_t* n);
RUZEVOD_API void incore01(const int32_t* NofPair, const double* ramlimit, int32_t* flag);
RUZEVOD_API void mp2ram01(const int32_t* n, const double* ramlimit, int32_t* flag);
RUZEVOD_API void rparam01(const int32_t* NofPair, const int32_t* nexc, const double* ramlimit, int32_t* flag);
RUZEVOD_API void tdaram01(const int32_t* NofPair, const int32_t* nexc, const double* ramlimit, int32_t* flag);

VOD_END_C

#endif
