/* Hartree-Fock energy gradient of one atom.

   g(3) out [eV/angstrom]: dE/dR of atom iatom for the density rho(n,n,2)
   (spin last) and the energy-weighted density qmt(n,n,2) [eV], n = nbas;
   gradeele_hf the electronic part, grademol_hf_sub electronic plus nuclear
   repulsion.  Zatom(natom), xyz(3,natom) in angstrom; shell tables as in
   integrals/one_electron_matrices.h; the kept shell pairs
   tu(:, shpairlist(1..NofShPair)), tu(2, nshell(nshell+1)/2); pq2i(n,n).
   ovlpcut is not read. */
#ifndef VOD_GRADIENT_HF_GRADIENT_H
#define VOD_GRADIENT_HF_GRADIENT_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void gradeele_hf(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* g);
RUZEVOD_API void grademol_hf_sub(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* g);

VOD_END_C

#endif
