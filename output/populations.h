/* Mulliken and Loewdin charges, alpha-beta orbital overlaps and spin
   contamination.  S (n,n); rho, corb (n,n,2); zatom, nbfatm, bfoff and the
   charges (natom); w (n,n).  The functions of atom A, bfoff(A)+1 ..
   bfoff(A)+nbfatm(A), lie within the n. */
#ifndef VOD_OUTPUT_POPULATIONS_H
#define VOD_OUTPUT_POPULATIONS_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void mulliken(const int32_t* natom, const int32_t* zatom, const int32_t* nbfatm, const int32_t* n,
                          const int32_t* bfoff, const double* s, const double* rho, double* qmulliken);
RUZEVOD_API void lowdin(const int32_t* natom, const int32_t* zatom, const int32_t* nbfatm, const int32_t* n,
                        const int32_t* bfoff, const double* s, const double* rho, double* qlowdin);
RUZEVOD_API void rotatenorm(const int32_t* n, const double* s, const double* c, double* w);
RUZEVOD_API void calcs2uhf(const int32_t* nalpha, const int32_t* nbeta, const int32_t* n, const double* s,
                           const double* corb, double* s2, double* s2exact);
VOD_END_C

#endif
