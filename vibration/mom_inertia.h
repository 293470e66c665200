/* Inertia tensor about the centre of mass: xyz (3,natom) angstrom, matom
   (natom) eV; inertia (3,3), pmoment (3) descending, paxis (3,3). */
#ifndef VOD_VIBRATION_MOM_INERTIA_H
#define VOD_VIBRATION_MOM_INERTIA_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void mom_inertia(const int32_t* natom, const double* xyz, const double* matom, double* inertia, double* pmoment, double* paxis);
VOD_END_C

#endif
