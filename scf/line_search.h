/* Line search and search directions of the geometry optimisers.  Vectors
   (3,n), one column per atom: g, gold gradients [eV/angstrom], d direction,
   x, xsave geometries [angstrom]; n <= 0 touches nothing. */
#ifndef VOD_SCF_LINE_SEARCH_H
#define VOD_SCF_LINE_SEARCH_H

#include "foundation/export.h"

VOD_BEGIN_C

/* xsave = x, then x = x + s d. */
RUZEVOD_API void descent(const int32_t* n, const double* d, const double* s, double* xsave, double* x);
/* d = -g (gold is not read). */
RUZEVOD_API void steepestdescent(const int32_t* n, const double* g, const double* gold, double* d);
/* Conjugate-gradient updates of d (in/out): Polak-Ribiere, with reset to
   steepest descent for a negative beta, Hestenes-Stiefel, Dai-Yuan and
   Fletcher-Reeves. */
RUZEVOD_API void polakribiere(const int32_t* n, const double* g, const double* gold, double* d);
RUZEVOD_API void polakribiere_wreset(const int32_t* n, const double* g, const double* gold, double* d);
RUZEVOD_API void hestenesstiefel(const int32_t* n, const double* g, const double* gold, double* d);
RUZEVOD_API void daiyuan(const int32_t* n, const double* g, const double* gold, double* d);
RUZEVOD_API void fletcherreeves(const int32_t* n, const double* g, const double* gold, double* d);
/* Parabola through the energies E0, E1, E2 at 0, c, 2c: step (out) from 2c to
   its minimum (never negative) and ok (out) 1; ok 0 when the curvature is not
   above tol, step then c, c/2, c/4, c/8 for the four variants. */
RUZEVOD_API void findquadmin3rd(const double* tol, const double* c, const double* E0, const double* E1, const double* E2, double* step, int32_t* ok);
RUZEVOD_API void findquadmin5th(const double* tol, const double* c, const double* E0, const double* E1, const double* E2, double* step, int32_t* ok);
RUZEVOD_API void findquadmin9th(const double* tol, const double* c, const double* E0, const double* E1, const double* E2, double* step, int32_t* ok);
RUZEVOD_API void findquadmin17th(const double* tol, const double* c, const double* E0, const double* E1, const double* E2, double* step, int32_t* ok);

VOD_END_C

#endif
