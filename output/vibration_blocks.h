/* Vibration, thermochemistry and other late result blocks.  N = natom;
   vibeig, irint, rmact, depol (3N); hess (3N,3N); etherm (4), ctherm (4),
   stherm (3); inertia, paxis, polar (3,3); pmoment (3); zbasis (N); xyz (3,N);
   job 20 characters; the file name (120 characters) is the last argument.
   write_vibration and write_vibrationl return the ZPVE through zpve. */
#ifndef VOD_OUTPUT_VIBRATION_BLOCKS_H
#define VOD_OUTPUT_VIBRATION_BLOCKS_H

#include "foundation/export.h"

/* Declares the C entry points that append vibrational, thermochemical and related blocks to the
   output file. Scalars are passed by pointer, inputs are const, and the one result handed back is
   the zero-point energy. A caller normally obtains that energy from a vibration writer first and
   then passes it to write_thermal. */
VOD_BEGIN_C
RUZEVOD_API void write_hessian(const int32_t* natom, const double* hess, const char* file);
/* linear must be 1 for a linear molecule. A scalefac of 0 leaves out the scaled tables, and zpve
   is then the harmonic value; otherwise it is the scaled one. */
RUZEVOD_API void write_vibration(const int32_t* linear, const int32_t* natom, const double* vibeig,
                                 const double* irint, const double* rmact, const double* depol,
                                 const double* scalefac, const double* hartree, double* zpve, const char* file);
/* Takes no flag because the molecule is treated as linear. */
RUZEVOD_API void write_vibrationl(const int32_t* natom, const double* vibeig, const double* irint,
                                  const double* rmact, const double* depol, const double* scalefac,
                                  const double* hartree, double* zpve, const char* file);
/* Here a scalefac of 0 acts as a factor of 1. */
RUZEVOD_API void write_vibtemp(const int32_t* linear, const int32_t* natom, const double* vibeig,
                               const double* scalefac, const char* file);
RUZEVOD_API void write_vibtempl(const int32_t* natom, const double* vibeig, const double* scalefac, const char* file);
/* Energies are in eV, mtotal is in eV/c^2 and hartree is the number of eV in one hartree. */
RUZEVOD_API void write_thermal(const double* eele, const double* enuc, const double* zpve, const double* etherm,
                               const double* ctherm, const double* stherm, const double* mtotal,
                               const double* hartree, const char* file);
/* Of the three arrays only pmoment is read. */
RUZEVOD_API void write_inertia(const int32_t* linear, const int32_t* sigma, const double* mtotal,
                               const double* inertia, const double* pmoment, const double* paxis, const char* file);
RUZEVOD_API void write_inertial(const int32_t* sigma, const double* mtotal, const double* inertia,
                                const double* pmoment, const double* paxis, const char* file);
RUZEVOD_API void write_polariz(const double* polar, const char* file);
RUZEVOD_API void write_transition(const int32_t* natom, const int32_t* zbasis, const char* file);
RUZEVOD_API void write_mp2_caution(const char* file);
RUZEVOD_API void write_load_caution(const char* file);
/* Writes nothing unless job is "optimize" or "vibration". */
RUZEVOD_API void write_coordinates(const int32_t* natom, const int32_t* zbasis, const double* xyz, const char* job,
                                   const char* file);
VOD_END_C

#endif
