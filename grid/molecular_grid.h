/* Molecular grid, fuzzy-cell weights and their nuclear derivatives (C
   interface).  xyz (3,natom) in angstrom; sxyzpt (3,npmax,nkind),
   wghtpt (npmax,nkind); sxyz (3,ngrid), wght (ngrid); atom indices from 1,
   at most natom (muab and gradmu read natom, which may not be null, only
   for that); the points of
   atom i, naccmpt(i)+1 .. naccmpt(i)+nsmplpt(i), lie within ngrid.
   gradweight writes gx, gy, gz (ngrid); gradfuzzy, gradapa, gradbpa and
   gradmu write g (3). */
#ifndef VOD_GRID_MOLECULAR_GRID_H
#define VOD_GRID_MOLECULAR_GRID_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void grid_mole(const int32_t* natom, const double* xyz, const int32_t* nkind, const int32_t* kind,
                           const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
                           const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, double* sxyz,
                           double* wght);
RUZEVOD_API double fuzzy(const int32_t* natom, const double* xyz, const int32_t* i, const double* r);
RUZEVOD_API double muab(const int32_t* natom, const double* xyz, const int32_t* i, const int32_t* j,
                        const double* r);
RUZEVOD_API double funcp(const int32_t* natom, const double* xyz, const int32_t* i, const double* r);
RUZEVOD_API double funcz(const int32_t* natom, const double* xyz, const double* r);
RUZEVOD_API double pmu(const double* mu);
RUZEVOD_API double fmu(const int32_t* k, const double* mu);
RUZEVOD_API double smu(const int32_t* k, const double* mu);
RUZEVOD_API double voronoi(const int32_t* natom, const double* xyz, const int32_t* i, const double* r);
RUZEVOD_API void gradweight(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nkind,
                            const int32_t* kind, const int32_t* npmax, const double* sxyzpt,
                            const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
                            const int32_t* ngrid, double* gx, double* gy, double* gz);
RUZEVOD_API void gradfuzzy(const int32_t* a, const int32_t* natom, const double* xyz, const int32_t* b,
                           const double* r, double* g);
RUZEVOD_API void gradapa(const int32_t* a, const int32_t* natom, const double* xyz, const double* r, double* g);
RUZEVOD_API void gradbpa(const int32_t* a, const int32_t* natom, const double* xyz, const int32_t* b,
                         const double* r, double* g);
RUZEVOD_API void gradmu(const int32_t* a, const int32_t* natom, const double* xyz, const int32_t* b,
                        const double* r, double* g);
RUZEVOD_API double tmu(const double* mu);
VOD_END_C

#endif
