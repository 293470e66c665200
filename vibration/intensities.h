/* IR intensities (km/mol), Raman activities (A^4/amu) and depolarisation
   ratios of the normal modes, irint, rmact, depol (3N), and their
   Lorentzian-broadened spectrum bands (5,npts).  dmu (3N,3) e, dalpha
   (3N,9) A^2, vibvec (3N,3N) as vibration writes it, matom (natom) eV. */
#ifndef VOD_VIBRATION_INTENSITIES_H
#define VOD_VIBRATION_INTENSITIES_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void irintensity(const int32_t* natom, const double* matom, const double* a0, const double* dmu, const double* vibvec, double* irint);
RUZEVOD_API void rmintensity(const int32_t* natom, const double* matom, const double* dalpha, const double* vibvec, double* rmact, double* depol);
RUZEVOD_API void spectrum(const int32_t* linear, const int32_t* natom, const double* vibeig, const double* irint, const double* rmact, const double* scalefac, const int32_t* npts, const double* kmin, const double* kmax, double* bands);
RUZEVOD_API void spectruml(const int32_t* natom, const double* vibeig, const double* irint, const double* rmact, const double* scalefac, const int32_t* npts, const double* kmin, const double* kmax, double* bands);
VOD_END_C

#endif
