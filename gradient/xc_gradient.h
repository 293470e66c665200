/* The exchange-correlation terms of the nuclear gradient of atom iatom, g(3)
   out in eV/angstrom: the potential term (basis functions of the atom moved),
   the weight term (fuzzy-cell weights) and the grid-motion term (the atom's
   own points moved).  Shell tables as for list_basis, a2sh (2,natom),
   shpairflag (nshell,nshell), rho (nbas,nbas,2), sxyz (3,ngrid), wght, gx,
   gy, gz (ngrid), baslist (4,ngrid,nbas), srho (8,ngrid), per-kind grids
   sxyzpt (3,npmax,nkind) and wghtpt (npmax,nkind); DFname 10 characters;
   a routine argument is a functional routine of grid/functionals.h. */
#ifndef VOD_GRADIENT_XC_GRADIENT_H
#define VOD_GRADIENT_XC_GRADIENT_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void gradexchcorr(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* a2sh, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const int32_t* ngrid, const double* sxyz, const double* wght, const double* baslist, const double* srho, const char* DFname, const double* xfrac, double* g);
RUZEVOD_API void gradexc_sub(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* a2sh, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const int32_t* ngrid, const double* sxyz, const double* wght, const double* baslist, const double* srho, void (*vxcfn)(const double*, const double*, double*), const double* xfrac, double* g);
/* shells(2) first and last shell of the atom at RA(3); r(3) the point;
   bas(4,nbas) value and gradient of every function there; pxpy(3,3,2) and
   px(3,2) out. */
RUZEVOD_API void calcpxpy(const int32_t* shells, const double* RA, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const double* r, const double* bas, double* pxpy, double* px);

RUZEVOD_API void gradweightexc(const char* DFname, const double* xfrac, const int32_t* ngrid, const double* gx, const double* gy, const double* gz, const double* srho, double* g);
RUZEVOD_API void gradwgexc_sub(void (*excfn)(const double*, const double*, double*), const double* xfrac, const int32_t* ngrid, const double* gx, const double* gy, const double* gz, const double* srho, double* g);

RUZEVOD_API void gradgridexc(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const char* DFname, const double* xfrac, double* g);
RUZEVOD_API void gradgrexc_sub(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, void (*excfn)(const double*, const double*, double*), const double* xfrac, double* g);

VOD_END_C

#endif
