/* Second-moment integrals and the quadrupole tensor.  xyz (3,natom) in
   Angstrom; qpli (n,n,3,3); rho (n,n,2); 3x3 results in e*A^2; principal (3);
   shell tables as built for the molecule (see calcqpli in moments.hpp). */
#ifndef VOD_OUTPUT_MOMENTS_H
#define VOD_OUTPUT_MOMENTS_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void nucl_quadrapole(const int32_t* natom, const int32_t* zatom, const double* xyz, double* nuc);
RUZEVOD_API void elec_quadrapole(const int32_t* n, const double* qpli, const double* rho, double* ele);
RUZEVOD_API void quadrapole(const int32_t* natom, const int32_t* zatom, const double* xyz, const int32_t* n,
                            const double* qpli, const double* rho, double* m, double* q, double* principal);
RUZEVOD_API void calcqpli(const int32_t* natom, const double* xyz, const int32_t* n, const int32_t* nshell,
                          const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
                          const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                          const double* expnt, const double* ccoef, double* qpli);
VOD_END_C

#endif
