/* The ways into the basis data and the molecule's shell tables.

   BasName is a 20-character blank-padded name ("6-31G", "6-31++GxxC",
   "3-21G", "STO-3G", ...).  Per atom: shltypatm(9) type codes, zeta(7) scale
   factors.  The atom shell block: lmsh(2,7,9), kcntr(9), ncart(7,9),
   lmncart(3,3,7,9), cfcart(3,7,9), expnt(6,9), ccoef(6,7,9).

   makebasis: Zbasis(natom), zeta(7,natom) (factors divided by the Bohr
   length), nshlatm(natom), shltypatm(9,natom) in; nshell (not read); out the
   shell tables shltyp(nshell), lmsh(2,7,nshell), kcntr(nshell),
   ncart(7,nshell), lmncart(3,3,7,nshell), cfcart(3,7,nshell),
   expnt(6,nshell) in 1/angstrom^2, ccoef(6,7,nshell). */
#ifndef VOD_BASIS_DISPATCH_H
#define VOD_BASIS_DISPATCH_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void zatmnshl(const char* basname, const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta(const char* basname, const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn(const char* basname, const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg(const char* basname, const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makebasis(const char* basname, const int32_t* natom, const int32_t* zbasis, const double* zeta, const int32_t* nshlatm, const int32_t* shltypatm, const int32_t* nshell, int32_t* shltyp, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart, double* expnt, double* ccoef);

VOD_END_C

#endif
