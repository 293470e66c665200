/* 3-21G ("3-21G", "3-21GC"), H to Xe.
   Arguments: Z; shell list nshl, shltypatm(9), nbf; zeta(7); the atom shell
   block lmsh(2,7,9), kcntr(9), ncart(7,9), lmncart(3,3,7,9), cfcart(3,7,9),
   expnt(6,9), ccoef(6,7,9). */
#ifndef VOD_BASIS_321G_H
#define VOD_BASIS_321G_H

#include "foundation/export.h"

/* Declares the 3-21G entry points. Every argument is a pointer, so scalars such as Z and nshl
   travel by address and arrays arrive flat, without a length. A caller asks for the shell list and
   the zetas of Z, then fills the atom shell block in two halves: makelmlmn writes lmsh through
   cfcart, and makeklmg writes expnt and ccoef from the zetas. Both halves exist in a form that
   takes any Z of the family and in one form per element range. */
VOD_BEGIN_C

/* 3-21G */
RUZEVOD_API void zatmnshl_321g(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmnshl_321gc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_321g(const int32_t* z, double* zeta);
/* The extents multiply out to 126 integers for lmsh, 9 for kcntr, 63 for ncart and 567 for
   lmncart, and to 189 doubles for cfcart. */
RUZEVOD_API void makelmlmn_321g(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* No Z is passed: this half of the block is the same for every element of a range. */
RUZEVOD_API void makelmlmn_321g_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_321g_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_321g_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_321g_kca(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_321g_sczn(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_321g_gakr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_321g_rbsr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_321g_ycd(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_321g_inxe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* zeta is input here and must hold its seven values before the call; expnt spans 54 doubles and
   ccoef 378. */
RUZEVOD_API void makeklmg_321g(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_kca(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_sczn(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_gakr(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_rbsr(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_ycd(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_321g_inxe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

VOD_END_C

#endif
