/* Optimisation and memory blocks of the result file (or of the optimisation
   step file).  Arrays (3,natom), positions in Angstrom, gradients in eV/A;
   job 20 characters; the file name (120 characters) is the last argument. */
#ifndef VOD_OUTPUT_OPTIMISATION_BLOCKS_H
#define VOD_OUTPUT_OPTIMISATION_BLOCKS_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void write_depend(const int32_t* nbas, const int32_t* north, const char* file);
RUZEVOD_API void write_incore(const int32_t* nofpair, const double* ks_size, const double* ramlimit,
                              const char* file);
RUZEVOD_API void write_posi(const int32_t* natom, const double* xyz, const int32_t* step, const char* file);
RUZEVOD_API void write_grad(const int32_t* natom, const double* grad, const char* file);
RUZEVOD_API void write_grad_wmax(const int32_t* natom, const double* grad, const char* file);
RUZEVOD_API void write_emol(const double* etot, const double* enuc, const char* file);
RUZEVOD_API void write_grad_wtot(const int32_t* natom, const double* grad, const char* job, const char* file);
RUZEVOD_API void write_insuffcientram_mp2(const int32_t* nbas, const char* file);
RUZEVOD_API void write_insuffcientram_rpa(const int32_t* nofpair, const int32_t* nexcite, const char* file);
VOD_END_C

#endif
