/* Molecular quantities of the atom set: nuclear repulsion (eV) and dipole
   (e*angstrom), charge and mass sums, centre of nuclear charge, distances and
   angles (degrees), linearity test, one-atom tensor and the cube-file box.
   xyz is (3, natom) in angstrom, Zatom holds the nuclear charges (0 for
   ghosts).  All arguments by reference; outputs last.  Arrays among them:
   nuclearedm mu (3); setmatom mass (natom), atomic mass x c1 x c2;
   center_charge c (3); atom_tensor T (3,3) in and out; every other output
   is one value.  sumzatom refuses charges whose sum an int32 cannot hold. */
#ifndef VOD_MOLECULAR_QUANTITIES_H
#define VOD_MOLECULAR_QUANTITIES_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void nuclearrep(const int32_t* natom, const int32_t* Zatom, const double* xyz, double* Enuc);
RUZEVOD_API void nuclearedm(const int32_t* natom, const int32_t* Zatom, const double* xyz, double* mu);
RUZEVOD_API void sumzatom(const int32_t* natom, const int32_t* Zatom, int32_t* Zsum);
RUZEVOD_API void sumeelept(const int32_t* n, const int32_t* flag, const double* e, double* s);
RUZEVOD_API void setmatom(const int32_t* natom, const int32_t* Zatom, const double* c1, const double* c2, double* mass, double* masstotal);
RUZEVOD_API void center_charge(const int32_t* natom, const int32_t* Zatom, const double* xyz, double* c);
RUZEVOD_API void distanceab(const double* a, const double* b, double* d);
RUZEVOD_API void angleabc(const double* a, const double* b, const double* c, double* deg);
RUZEVOD_API void islinear(const int32_t* natom, const double* xyz, int32_t* flag);
RUZEVOD_API void atom_tensor(double* T);
RUZEVOD_API void plotrange(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* npcube, int32_t* nx, double* x0, double* dx, int32_t* ny, double* y0, double* dy, int32_t* nz, double* z0, double* dz);
VOD_END_C

#endif
