/* The SCF log file.  Each writer takes the log file name (120 characters,
   blank-padded) first and opens, appends to and closes the file itself;
   write_log_heada starts the file anew.  etot, eele, exc, edmele, edmnuc (3). */
#ifndef VOD_OUTPUT_SCF_LOG_H
#define VOD_OUTPUT_SCF_LOG_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void write_log_heada(const char* logfile);
RUZEVOD_API void write_log_hf(const char* logfile, const int32_t* iopt, const int32_t* isrc, const int32_t* iscf,
                              const double* etot, const double* enuc, const double* edmele, const double* edmnuc,
                              const double* rmsd);
RUZEVOD_API void write_log_ks(const char* logfile, const int32_t* iopt, const int32_t* isrc, const int32_t* iscf,
                              const double* eele, const double* exc, const double* enuc, const double* edmele,
                              const double* edmnuc, const double* rmsd);
RUZEVOD_API void write_blankline(const char* logfile);
VOD_END_C

#endif
