/* Kohn-Sham energy gradient of one atom.

   g(3) out [eV/angstrom]: dE/dR of atom iatom for the converged Kohn-Sham
   density rho(n,n,2) and energy-weighted density qmt(n,n,2) [eV], n = nbas;
   gradeele_ks the electronic part, grademol_ks_sub electronic plus nuclear
   repulsion.  Atoms, shell tables and kept shell pairs as for gradeele_hf;
   shpairflag (nshell,nshell), a2sh (2,natom); the atomic grids sxyzpt
   (3,npmax,nkind), wghtpt (npmax,nkind), kind, nsmplpt, naccmpt (natom); the
   molecular grid sxyz (3,ngrid), wght (ngrid) with baslist (4,ngrid,n) and
   srho (8,ngrid) of rho on it; DFname 10 characters.  ovlpcut is not read. */
#ifndef VOD_GRADIENT_KS_GRADIENT_H
#define VOD_GRADIENT_KS_GRADIENT_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void gradeele_ks(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght, const double* baslist, const double* srho, const char* DFname, double* g);
RUZEVOD_API void grademol_ks_sub(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght, const double* baslist, const double* srho, const char* DFname, double* g);

VOD_END_C

#endif
