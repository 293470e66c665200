/* Normal modes of a Hessian: Zatom (natom), matom (natom) eV, hess (3N,3N)
   eV/A^2; vibeig (3N) 1/A^2 ascending and vibvec (3N,3N) with the modes in
   columns and the rows packed over the atoms with Zatom != 0.
   In C++ the name `vibration` belongs to the subsystem's namespace (C++ code
   calls vibration::vibration), so only C and the shim that defines the entry
   (normal_modes_abi.cpp, which defines VOD_VIBRATION_ENTRY) see the
   declaration. */
#ifndef VOD_VIBRATION_NORMAL_MODES_H
#define VOD_VIBRATION_NORMAL_MODES_H

#include "foundation/export.h"

#if !defined(__cplusplus) || defined(VOD_VIBRATION_ENTRY)
VOD_BEGIN_C
RUZEVOD_API void vibration(const int32_t* natom, const int32_t* Zatom, const double* matom, const double* hess, double* vibeig, double* vibvec);
VOD_END_C
#endif

#endif
