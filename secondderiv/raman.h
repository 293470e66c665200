/* Polarizability-derivative pieces of one atom A, one spin per call: products
   of the field amplitudes UF (nvir,nocc,3) with the nuclear amplitudes UR
   (3,nvir,nocc), the occupied overlap derivative Soo (3,nocc,nocc), the MO
   field response E (n,n,3) and eqp (3,n,n); their AO images; and the ten
   trace terms out(k,i,j) (3,3,3), k the displacement direction, symmetric in
   the field directions i, j.  The restricted terms take single-spin shapes
   and count the spin twice.  Shapes are given in secondderiv/raman_products.hpp
   and secondderiv/raman_terms.hpp. */
#ifndef VOD_SECONDDERIV_RAMAN_H
#define VOD_SECONDDERIV_RAMAN_H

#include "foundation/export.h"

VOD_BEGIN_C

/* out (3,v,v,3), (3,v,o,3), (3,v,v,3,3), (3,v,o,3,3), (3,v,v,3,3). */
RUZEVOD_API void make_mokpua(const int32_t* nvir, const int32_t* nocc, const double* UF, const double* UR, double* out);
RUZEVOD_API void make_mokpgn(const int32_t* nvir, const int32_t* nocc, const double* UF, const double* Soo, double* out);
RUZEVOD_API void make_moejkpua(const int32_t* nbas, const int32_t* nvir, const int32_t* nocc, const double* UF, const double* E, const double* UR, double* out);
RUZEVOD_API void make_moejkpgn(const int32_t* nbas, const int32_t* nvir, const int32_t* nocc, const double* UF, const double* E, const double* Soo, double* out);
RUZEVOD_API void make_moerkpkp(const int32_t* nbas, const int32_t* nvir, const int32_t* nocc, const double* UF, const double* eqp, double* out);

/* C_v X C_v^T (virtual-virtual X) or T + T^T, T = C_v X C_o^T (virtual-occupied X); corb (n,n,2). */
RUZEVOD_API void mokpua2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc, const double* X, double* out);
RUZEVOD_API void mokpgn2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc, const double* X, double* out);
RUZEVOD_API void moejkpua2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc, const double* X, double* out);
RUZEVOD_API void moerkpkp2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc, const double* X, double* out);
RUZEVOD_API void moejkpgn2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc, const double* X, double* out);

/* The trace terms: (nbas, A, B, out). */
RUZEVOD_API void hf_ramanact_01(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_02(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_03(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_04(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_05(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_06(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_07(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_08(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_09(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_10(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_01_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_02_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_03_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_04_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_05_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_06_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_07_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_08_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_09_rhf(const int32_t* nbas, const double* A, const double* B, double* out);
RUZEVOD_API void hf_ramanact_10_rhf(const int32_t* nbas, const double* A, const double* B, double* out);

VOD_END_C

#endif
