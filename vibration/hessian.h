/* The Hessian of the SCF energy assembled atom by atom, the dipole and
   polarizability derivatives, and their building blocks.  N = natom,
   n = nbas; positions in angstrom, energies in eV.

   Row block of atom i: hrow(3,3N), element (k, 3(j-1)+l) = d2E/dx(i,k)dx(j,l)
   in eV/angstrom^2; the half members (_half) fill the column atoms j >= i and
   leave the others zero, the full members fill every column.

   scndenuc: block(3,3) out, the nuclear-repulsion second derivative of the
     atom pair (i, j); two charged atoms at one position stop the run.
   hrow2hess_half: hess(3N,3N) out from hrow(3,3N,N), the upper block triangle
     mirrored (exactly symmetric); hrow2hess: (B + B^T)/2 of the complete rows.
   rowgradmu: dmu(3N,3) out, dmu(3(a-1)+k, c) = gmurow(k+3(c-1), a).
   rowgradal: dalpha(3N,9) out, dalpha(3(a-1)+k, m) = galrow(k+3(m-1), a).
   scndeele1_hf(_half): the second-derivative term with the reference rho and
     qmt (n,n,2), exact exchange 1. */
#ifndef VOD_VIBRATION_HESSIAN_H
#define VOD_VIBRATION_HESSIAN_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void scndenuc(const int32_t* iatom, const int32_t* jatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, double* block);
RUZEVOD_API void hrow2hess_half(const int32_t* natom, const double* hrow, double* hess);
RUZEVOD_API void hrow2hess(const int32_t* natom, const double* hrow, double* hess);
RUZEVOD_API void rowgradmu(const int32_t* natom, const double* gmurow, double* dmu);
RUZEVOD_API void rowgradal(const int32_t* natom, const double* galrow, double* dalpha);

RUZEVOD_API void scndeele1_hf(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* hrow);
RUZEVOD_API void scndeele1_hf_half(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* hrow);

VOD_END_C

#endif
