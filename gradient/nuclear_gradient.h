/* Nuclear-repulsion gradient of one atom. */
#ifndef VOD_GRADIENT_NUCLEAR_GRADIENT_H
#define VOD_GRADIENT_NUCLEAR_GRADIENT_H

#include "foundation/export.h"

VOD_BEGIN_C

/* g(3) out [eV/angstrom]: d Enuc / d R_iatom; Zatom(natom), xyz(3,natom). */
RUZEVOD_API void gradenuc(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, double* g);

VOD_END_C

#endif
