/* Start matrices of the SCF.  Matrices are column-major, spin last
   (1 alpha, 2 beta). */
#ifndef VOD_START_DENSITY_H
#define VOD_START_DENSITY_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Free-atom guess P(n,n,2): all alpha electrons on P(1,1,1), all beta on
   P(1,1,2), zero elsewhere. */
RUZEVOD_API void makeinirho(const int32_t* z, const int32_t* charge, const int32_t* mult, const int32_t* n, double* P);
/* Molecular rho, qmt (nbas,nbas,2) from the spin-averaged free-atom blocks
   rhoatom, qmtatom (m,m,2,nkind), scaled to nalpha and nbeta electrons with
   the overlap S (nbas,nbas).  The fifth argument is not read (may be null). */
RUZEVOD_API void patchrhoatom(const int32_t* m, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* unused, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const double* S, double* rho, double* qmt);
/* Rescales P1, P2 (n,n,2) so that trace(S P1) is nalpha (alpha) and nbeta
   (beta); a spin with a count of 0 or less is left alone. */
RUZEVOD_API void normalizerho(const int32_t* nalpha, const int32_t* nbeta, const int32_t* n, const double* S, double* P1, double* P2);
/* Zcp(natom): Zatom of atom iatom, 0 for every other atom. */
RUZEVOD_API void makezatcp(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, int32_t* Zcp);

VOD_END_C

#endif
