/* Atomic grids (C interface): point counts, the per-element grids and the
   Euler-Maclaurin radial scheme.  Lengths in angstrom, weights in angstrom^3;
   xyz arrays are (3,n) column-major.
   nsmpl_mole: nsmplpt, naccmpt (natom) out, the grid the program uses for
   these atoms (every atom's grid resolves its neighbours' cores when one
   lies beyond neon).  nsmpl_atom, grid_atom and grid_part take one element
   and give its grid in a molecule without an atom beyond neon, which is
   also the free atom's; grid_atom given the count nsmpl_mole gave for a
   molecule with an atom beyond neon builds that atom's grid in it.
   grid_atom: xyz (3,npt), w (npt) with npt from nsmpl_atom or nsmpl_mole (an npt below the grid's points is
   refused); grid_atmicN: xyz (3,N), w (N); grid_part: xyz (3,npmax), w
   (npmax); eulermaclaurin: r, dr (n). */
#ifndef VOD_GRID_ATOMIC_GRID_H
#define VOD_GRID_ATOMIC_GRID_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void nsmpl_atom(const int32_t* z, int32_t* npt);
RUZEVOD_API void nsmpl_mole(const int32_t* natom, const int32_t* zatom, int32_t* nsmplpt, int32_t* naccmpt,
                            int32_t* ngrid);
RUZEVOD_API void grid_atom(const int32_t* z, const int32_t* n, const double* scale, double* xyz, double* w);
RUZEVOD_API void grid_atmic3720(const double* r_scale, double* xyz, double* w);
RUZEVOD_API void grid_atmic3816(const double* r_scale, double* xyz, double* w);
RUZEVOD_API void grid_atmic3760(const double* r_scale, double* xyz, double* w);
RUZEVOD_API void grid_atmic5476(const double* r_scale, double* xyz, double* w);
RUZEVOD_API void grid_atmic9700(const double* r_scale, double* xyz, double* w);
RUZEVOD_API void grid_part(const int32_t* z, const double* scale, const int32_t* npmax, double* xyz, double* w);
RUZEVOD_API void eulermaclaurin(const int32_t* n, const double* r_scale, double* r, double* dr);
VOD_END_C

#endif
