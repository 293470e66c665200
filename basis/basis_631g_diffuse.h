/* The diffuse 6-31G families ("6-31+G" ... "6-31++Gxx" and their "C" forms), H to Ar.
   Arguments: Z; shell list nshl, shltypatm(9), nbf; zeta(7); the atom shell
   block lmsh(2,7,9), kcntr(9), ncart(7,9), lmncart(3,3,7,9), cfcart(3,7,9),
   expnt(6,9), ccoef(6,7,9). */
#ifndef VOD_BASIS_631G_DIFFUSE_H
#define VOD_BASIS_631G_DIFFUSE_H

#include "foundation/export.h"

/* Declares six parallel sets of entry points that combine one or two pluses with zero, one or two
   stars. The calls and their order match the 6-31G header: shell list and zetas, then layout, then
   exponents and coefficients. A plus adds one diffuse shell and a star one polarisation shell,
   each with a single primitive, and atom_shells appends the polarisation shell first. That order
   fixes the shell index in shltypatm and in the last dimension of the block arrays, so both must
   come from the same family. */
VOD_BEGIN_C

/* 6-31+G */
RUZEVOD_API void zatmnshl_631tg(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* Same arguments as the plain form; the layout and exponent routines below have no separate C
   form. */
RUZEVOD_API void zatmnshl_631tgc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* The zetas equal those of 6-31G, because the diffuse families read the same element records. */
RUZEVOD_API void zatmzeta_631tg(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631tg(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* One plus leaves H and He as in 6-31G; the diffuse shell starts at Z = 3. */
RUZEVOD_API void makelmlmn_631tg_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* One sp shell longer than the 6-31G layout. It counts as one shell, though it carries both s and
   p functions. */
RUZEVOD_API void makelmlmn_631tg_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631tg_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_631tg(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631tg_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
/* The diffuse exponent is read from b631g_df at index Z, so each element has its own, unlike the
   polarisation exponent that N to Ne share. */
RUZEVOD_API void makeklmg_631tg_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631tg_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

/* 6-31+G* */
RUZEVOD_API void zatmnshl_631tgx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* Carbon has two shells more than in 6-31G: the d of the star, then the sp of the plus. */
RUZEVOD_API void zatmnshl_631tgxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_631tgx(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631tgx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* Neither a single star nor a single plus reaches H and He, so this list too is that of plain
   6-31G. */
RUZEVOD_API void makelmlmn_631tgx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631tgx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* The sp shell sits one place later than in 6-31+G, as the d shell comes before it. */
RUZEVOD_API void makelmlmn_631tgx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_631tgx(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631tgx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631tgx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
/* Two sources meet here: the d exponent is sodium's for the whole range, the sp exponent the
   element's own. */
RUZEVOD_API void makeklmg_631tgx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

/* 6-31+G** */
RUZEVOD_API void zatmnshl_631tgxx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* With two stars and one plus, H and He gain a p shell and no diffuse shell. */
RUZEVOD_API void zatmnshl_631tgxxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_631tgxx(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631tgxx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631tgxx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* Same shells as 6-31+G*, since the second star acts only on H and He. */
RUZEVOD_API void makelmlmn_631tgxx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631tgxx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_631tgxx(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631tgxx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631tgxx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631tgxx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

/* 6-31++G */
RUZEVOD_API void zatmnshl_631ttg(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* The second plus extends the diffuse functions to H and He and changes nothing from Z = 3 on. */
RUZEVOD_API void zatmnshl_631ttgc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_631ttg(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631ttg(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* The shell added for H and He is a plain s, not the sp that heavier elements get. */
RUZEVOD_API void makelmlmn_631ttg_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* Two pluses still add a single sp shell here, so the layout is that of 6-31+G. */
RUZEVOD_API void makelmlmn_631ttg_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631ttg_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_631ttg(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
/* The exponent of the added s comes from b631g_df at index 1 or 2. */
RUZEVOD_API void makeklmg_631ttg_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631ttg_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631ttg_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

/* 6-31++G* */
RUZEVOD_API void zatmnshl_631ttgx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmnshl_631ttgxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_631ttgx(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631ttgx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* Adds the diffuse s but no p: with one star, polarisation starts at Z = 3. */
RUZEVOD_API void makelmlmn_631ttgx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* A d and then an sp shell are appended, as in 6-31+G*. */
RUZEVOD_API void makelmlmn_631ttgx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631ttgx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_631ttgx(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631ttgx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631ttgx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631ttgx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

/* 6-31++G** */
RUZEVOD_API void zatmnshl_631ttgxx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
/* The fullest set: every element of the family has two shells more than in 6-31G. */
RUZEVOD_API void zatmnshl_631ttgxxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf);
RUZEVOD_API void zatmzeta_631ttgxx(const int32_t* z, double* zeta);
RUZEVOD_API void makelmlmn_631ttgxx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
/* For hydrogen the p shell comes first and the diffuse s after it, so the s functions are not all
   next to each other. */
RUZEVOD_API void makelmlmn_631ttgxx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631ttgxx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makelmlmn_631ttgxx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void makeklmg_631ttgxx(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
/* Both added exponents are indexed by Z: b631g_pl for the p shell and b631g_df for the s. */
RUZEVOD_API void makeklmg_631ttgxx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
RUZEVOD_API void makeklmg_631ttgxx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef);
/* Sulfur, Z = 16, takes its d exponent from b631g_pl[11] and its sp exponent from b631g_df[16]. */
RUZEVOD_API void makeklmg_631ttgxx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef);

VOD_END_C

#endif
