/* Orbital-level and orbital-coefficient tables of the result file.  eorb
   (n,2) in eV; corb (n,n,2); nbfatm and bfoff (natom); the file name (120
   characters) is the last argument. */
#ifndef VOD_OUTPUT_ORBITAL_TABLES_H
#define VOD_OUTPUT_ORBITAL_TABLES_H

#include "foundation/export.h"

/* Declares the C entry points that append tables of orbital energies and orbital coefficients,
   spin up first, to the named file. write_levels and write_waves choose the table size from nhomo,
   while the variants with a number in their name leave that choice to the caller. Scalars are
   passed by pointer just like arrays, and every argument is input only. */
VOD_BEGIN_C
RUZEVOD_API void write_levels(const int32_t* nhomo, const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels12(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels24(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels36(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels48(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels60(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels72(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels84(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels96(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels198(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels288(const int32_t* n, const double* eorb, const char* file);
RUZEVOD_API void write_levels306(const int32_t* n, const double* eorb, const char* file);
/* nlumo is an orbital number counted from 1; the table ends one level above it. */
RUZEVOD_API void write_levelsmany(const int32_t* n, const double* eorb, const int32_t* nlumo, const char* file);
/* Above nhomo = 23 the file receives a short note in place of the table. */
RUZEVOD_API void write_waves(const int32_t* nhomo, const int32_t* natom, const int32_t* nbfatm, const int32_t* n,
                             const int32_t* bfoff, const double* corb, const char* file);
RUZEVOD_API void write_waves12(const int32_t* natom, const int32_t* nbfatm, const int32_t* n, const int32_t* bfoff,
                               const double* c, const char* file);
RUZEVOD_API void write_waves24(const int32_t* natom, const int32_t* nbfatm, const int32_t* n, const int32_t* bfoff,
                               const double* c, const char* file);
VOD_END_C

#endif
