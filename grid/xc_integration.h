/* Basis functions and densities on the grid, the exchange-correlation matrix
   and energy, and the electronic energy terms (C interface).  baslist
   (4,ngrid,nbas), srho (8,ngrid), rho and vxc (nbas,nbas,2), dfname 10
   characters; a routine argument is a functional routine of functionals.h.
   Outputs: list_basefn out (4,ngrid); intg_density nelgrid (3) = (alpha,
   beta, total) electrons; integmain s, one value; energyexc and
   energyexc_sub exc (3) = (E_xc, E_x, E_c) in eV; energyedx eele (3) =
   (kinetic + potential, kinetic, potential) in eV. */
#ifndef VOD_GRID_XC_INTEGRATION_H
#define VOD_GRID_XC_INTEGRATION_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void list_basis(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
                            const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
                            const int32_t* kcntr, const double* expnt, const double* ccoef, const int32_t* ngrid,
                            const double* sxyz, double* baslist);
RUZEVOD_API void list_basefn(const int32_t* l, const int32_t* m, const int32_t* k, const double* expnt,
                             const double* ccoef, const double* centre, const int32_t* ngrid, const double* sxyz,
                             double* out);
RUZEVOD_API void list_density(const int32_t* nbas, const double* rho, const int32_t* ngrid, const double* baslist,
                              double* srho);
RUZEVOD_API void intg_density(const int32_t* ngrid, const double* wght, const double* srho, double* nelgrid);
RUZEVOD_API void integmain(const int32_t* n, const double* f, const double* w, double* s);
RUZEVOD_API void calcvxchcorr(const int32_t* nbas, const int32_t* nshell, const int32_t* shpairflag,
                              const int32_t* pp2tp, const int32_t* ngrid, const double* wght, const double* baslist,
                              const double* srho, const char* dfname, const double* xfrac, double* vxc);
RUZEVOD_API void calcvxchcorr_sub(const int32_t* nbas, const int32_t* nshell, const int32_t* shpairflag,
                                  const int32_t* pp2tp, const int32_t* ngrid, const double* wght,
                                  const double* baslist, const double* srho,
                                  void (*routine)(const double*, const double*, double*), const double* xfrac,
                                  double* vxc);
RUZEVOD_API void energyexc(const int32_t* ngrid, const double* wght, const double* srho, const char* dfname,
                           const double* xfrac, double* exc);
RUZEVOD_API void energyexc_sub(const int32_t* ngrid, const double* wght, const double* srho,
                               void (*routine)(const double*, const double*, double*), const double* xfrac,
                               double* exc);
RUZEVOD_API void energyedx(const int32_t* n, const double* t, const double* vne, const double* v, const double* rho,
                           double* eele);
VOD_END_C

#endif
