/* Thermochemistry at 298.15 K and 101.325 kPa and the centre of mass:
   matom (natom) eV, xyz (3,natom) A, com (3) A; vibeig (3N) 1/A^2;
   etherm (4) eV, ctherm (4) in k, stherm (3) eV/K; mtotal eV, pmoment (3)
   eV*A^2. */
#ifndef VOD_VIBRATION_THERMOCHEMISTRY_H
#define VOD_VIBRATION_THERMOCHEMISTRY_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void center_mass(const int32_t* natom, const double* matom, const double* xyz, double* com);
RUZEVOD_API void thermalenergy(const int32_t* linear, const int32_t* natom, const double* vibeig, const double* scalefac, double* etherm, double* ctherm);
RUZEVOD_API void entropy(const int32_t* linear, const int32_t* sigma, const int32_t* natom, const double* mtotal, const double* pmoment, const double* vibeig, const double* scalefac, double* stherm);
VOD_END_C

#endif
