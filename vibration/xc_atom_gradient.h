/* The exchange-correlation part of the nuclear gradient of atom iatom of a
   Kohn-Sham state, g (3) out in eV/angstrom: potential, grid-weight and
   grid-point terms.  xyz (3,natom) angstrom; shell tables as for
   list_basis; shpairflag (nshell,nshell); a2sh (2,natom); rho
   (nbas,nbas,2); nkind is not read; per-kind grids sxyzpt (3,npmax,nkind),
   wghtpt (npmax,nkind); nsmplpt, naccmpt (natom); sxyz (3,ngrid), wght
   (ngrid), baslist (4,ngrid,nbas), srho (8,ngrid) of rho; DFname 10
   characters. */
#ifndef VOD_VIBRATION_XC_ATOM_GRADIENT_H
#define VOD_VIBRATION_XC_ATOM_GRADIENT_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void gradeele_xc(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght, const double* baslist, const double* srho, const char* DFname, double* g);
VOD_END_C

#endif
