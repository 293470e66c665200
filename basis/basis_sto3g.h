/* STO-3G, H to Xe.
   Arguments: Z; shell list nshl, shltypatm(9), nbf; zeta(7); the atom shell
   block lmsh(2,7,9), kcntr(9), ncart(7,9), lmncart(3,3,7,9), cfcart(3,7,9),
   expnt(6,9), ccoef(6,7,9).
   zatmzetaiso_sto3g gives the second (isolated-atom) table of scale
   factors, zeta(7). */
#ifndef VOD_BASIS_STO3G_H
#define VOD_BASIS_STO3G_H

#include "foundation/export.h"

VOD_BEGIN_C

/* STO-3G */
RUZEVOD_API void zatmnshl_sto3g(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_sto3g(const int32_t* z, double* zeta);
RUZEVOD_API void zatmzetaiso_sto3g(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_sto3g(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_sto3g(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

VOD_END_C

#endif
