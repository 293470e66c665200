/* 6-31G, 6-31G* and 6-31G** ("6-31G", "6-31Gx", "6-31Gxx" and their "C" forms), H to Kr.
   Arguments: Z; shell list nshl, shltypatm(9), nbf; zeta(7); the atom shell
   block lmsh(2,7,9), kcntr(9), ncart(7,9), lmncart(3,3,7,9), cfcart(3,7,9),
   expnt(6,9), ccoef(6,7,9).  The per-range routines serve one element range. */
#ifndef VOD_BASIS_631G_H
#define VOD_BASIS_631G_H

#include "foundation/export.h"

/* Declares three parallel sets of entry points, one per polarisation level, with matching calls
   and argument lists, so that a caller changes family by changing the name alone. Within a set the
   shell list and zetas come first; makelmlmn then lays out the shell block and makeklmg fills in
   exponents and coefficients from the zetas. The per-range forms divide the block work over six
   element ranges, while the form without a range suffix takes Z. All storage is the caller's. */
VOD_BEGIN_C

/* 6-31G */
RUZEVOD_API void zatmnshl_631g(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* The C form exists for the shell list alone; its arguments are those of the plain form. */
RUZEVOD_API void zatmnshl_631gc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* The result has the shape of the zeta argument of makeklmg_631g, so it can be passed straight on
   or changed in between. */
RUZEVOD_API void zatmzeta_631g(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631g(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631g_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631g_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631g_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631g_kca(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631g_sczn(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631g_gakr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* Reads Z and zeta and writes only expnt and ccoef; the rest of the block comes from
   makelmlmn_631g, which does not need the zetas. */
RUZEVOD_API void makeklmg_631g(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631g_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631g_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631g_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631g_kca(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631g_sczn(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631g_gakr(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

/* 6-31G* */
RUZEVOD_API void zatmnshl_631gx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* The star takes one of the nine places in shltypatm for every Z from 3 up, and none for H and He. */
RUZEVOD_API void zatmnshl_631gxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_631gx(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631gx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* At one star H and He gain nothing, so their shell list in atom_shells equals that of plain
   6-31G. */
RUZEVOD_API void makelmlmn_631gx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631gx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631gx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* For Z of 19 and 20 the star is a second, wider d shell beside the one that the table already
   holds. */
RUZEVOD_API void makelmlmn_631gx_kca(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* For Z of 21 to 30 the star is an f shell, not a d shell, so this layout differs in kind from its
   neighbours. */
RUZEVOD_API void makelmlmn_631gx_sczn(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631gx_gakr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_631gx(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
/* The added d exponent is not tabulated for this range: atom_shells takes a quarter of the outer d
   exponent, so 0.8 would give 0.2. */
RUZEVOD_API void makeklmg_631gx_kca(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gx_sczn(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gx_gakr(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

/* 6-31G** */
RUZEVOD_API void zatmnshl_631gxx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* The second star matters only for H and He. From Z of 3 up, atom_shells builds the same list as
   for 6-31G*. */
RUZEVOD_API void zatmnshl_631gxxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_631gxx(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631gxx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* One p shell longer than the 6-31G* layout of the same two elements. */
RUZEVOD_API void makelmlmn_631gxx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631gxx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631gxx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631gxx_kca(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631gxx_sczn(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631gxx_gakr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_631gxx(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
/* The p exponent comes from b631g_pl at index Z itself, so H and He each have their own. */
RUZEVOD_API void makeklmg_631gxx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gxx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gxx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gxx_kca(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631gxx_sczn(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
/* Completes the third set; a range added to one set needs its twin in the other two if the names
   are to stay parallel. */
RUZEVOD_API void makeklmg_631gxx_gakr(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

VOD_END_C

#endif
