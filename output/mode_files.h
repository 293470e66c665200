/* Normal-mode and spectrum files, and the density-profile block.  zatom (N),
   xyz (3,N), vibeig (3N), vibvec (3N,3N), bands (5,npoints), x (npoints),
   rho (npoints,3); the file name (120 characters) is the last argument. */
#ifndef VOD_OUTPUT_MODE_FILES_H
#define VOD_OUTPUT_MODE_FILES_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void write_xyz(const int32_t* linear, const int32_t* natom, const int32_t* zatom, const double* xyz,
                           const double* vibeig, const double* vibvec, const char* file);
RUZEVOD_API void write_xyzl(const int32_t* natom, const int32_t* zatom, const double* xyz, const double* vibeig,
                            const double* vibvec, const char* file);
RUZEVOD_API void write_spectrum(const int32_t* npoints, const double* bands, const char* file);
RUZEVOD_API void write_atom_density(const int32_t* npoints, const double* x, const double* rho, const char* file);
VOD_END_C

#endif
