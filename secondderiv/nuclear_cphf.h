/* Coupled-perturbed Hartree-Fock response of a converged state with stored
   integrals to the displacement of atom iatom along x, y and z: the
   derivative density gdmtr and energy-weighted density gwmtr (3,n,n,2)
   [1/angstrom, eV/angstrom], the dipole derivative gmurow (3,3) [e] and the
   polarizability derivative galrow (3,3,3) [angstrom^2], displacement
   direction first.  dgmat (3,n,n,2) [eV/angstrom] holds the derivative
   two-electron matrices of iatom with exchange fraction 1.  The arguments
   mokppa .. dgpee are the field-response arrays of the Raman terms; propmask
   4..7 (Raman) stops the run, as the Raman terms are not available.
   cphf_fail = 1 (outputs zero) when no response can be formed (a spin
   without virtual orbitals, an occupied-virtual gap below 1e-8 eV) or the
   iteration gave up: the caller then differentiates displaced SCF runs.
   Equal spin densities take graddmtr_hf_cphf_rhf, which has no nbeta and no
   mokppb and uses nalpha for both spins. */
#ifndef VOD_SECONDDERIV_NUCLEAR_CPHF_H
#define VOD_SECONDDERIV_NUCLEAR_CPHF_H

#include "foundation/export.h"
#include "secondderiv/nuclear_cphf_blocks.h"

VOD_BEGIN_C

RUZEVOD_API void graddmtr_hf_cphf(const int32_t* iatom, const int32_t* propmask, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* Vint, const double* dipint, const double* S, const double* rho, const double* eorb, const double* corb, const double* dgmat, const double* mokppa, const double* mokppb, const double* pe, const double* epq, const double* pee, const double* wee, const double* gpe, const double* gpee, const double* dgpe, const double* dgpee, double* gdmtr, double* gwmtr, double* gmurow, double* galrow, int32_t* cphf_fail);
RUZEVOD_API void graddmtr_hf_cphf_rhf(const int32_t* iatom, const int32_t* propmask, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nalpha, const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* Vint, const double* dipint, const double* S, const double* rho, const double* eorb, const double* corb, const double* dgmat, const double* mokppa, const double* pe, const double* epq, const double* pee, const double* wee, const double* gpe, const double* gpee, const double* dgpe, const double* dgpee, double* gdmtr, double* gwmtr, double* gmurow, double* galrow, int32_t* cphf_fail);

VOD_END_C

#endif
