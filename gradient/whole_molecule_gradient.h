/* Energy gradient of every atom of a molecule.

   grad(3,natom) out [eV/angstrom], column a = atom a, overwritten.  molname
   (20 characters) selects the route: a named molecule type ("H2O", "CO2",
   "NH3", "CH4", "C6H6", "SF6", ...) computes its symmetry-unique atoms only
   (grademol_hf_type<mol>, grademol_ks_type<mol>) and needs the atom order
   and orientation of its geometry builder; the homonuclear diatomics ("H2"
   .. "Ne2") compute atom 1 and write only the z components, g_z and -g_z;
   any other name takes grademol_hf_sub / grademol_ks_sub atom by atom.  A
   type name with another atom count than the type's stops the run.  The
   other arguments are those of grademol_hf_sub / grademol_ks_sub without
   iatom. */
#ifndef VOD_GRADIENT_WHOLE_MOLECULE_GRADIENT_H
#define VOD_GRADIENT_WHOLE_MOLECULE_GRADIENT_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void grademol_hf(const char* molname, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad);
RUZEVOD_API void grademol_ks(const char* molname, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght, const double* baslist, const double* srho, const char* DFname, double* grad);

VOD_END_C

#endif
