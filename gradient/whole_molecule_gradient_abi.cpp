// C interface of the whole-molecule gradients.
#include "gradient/gradient.h"
#include "gradient/gradient_input_binding.hpp"
#include "gradient/whole_molecule_gradient.hpp"

extern "C" {

void grademol_hf(const char* molname,        // in, 20 characters
                 const int32_t* natom,       // in
                 const int32_t* Zatom,       // in (natom)
                 const double* xyz,          // in (3,natom), angstrom
                 const int32_t* nbas,        // in: n
                 const int32_t* nshell,      // in
                 const int32_t* shltyp,      // in (nshell)
                 const int32_t* sh2a,        // in (nshell)
                 const int32_t* NofShPair,   // in: kept shell pairs
                 const int32_t* shpairlist,  // in (nshell(nshell+1)/2)
                 const int32_t* tu,          // in (2, nshell(nshell+1)/2)
                 const int32_t* tp2pp,       // in (7,nshell)
                 const int32_t* pq2i,        // in (n,n)
                 const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                 const double* cfcart, const double* expnt, const double* ccoef,  // in: shell tables
                 const double* ovlpcut,      // not read
                 const double* rho,          // in (n,n,2)
                 const double* qmt,          // in (n,n,2), eV
                 double* grad) {             // out (3,natom), eV/angstrom
  (void)ovlpcut;
  const gradient::HfGradientInput in = gradient::bind_hf_gradient_input(
      natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart,
      lmncart, cfcart, expnt, ccoef, rho, qmt);
  gradient::grademol_hf(foundation::CField(molname, 20), in, foundation::Mat(grad, 3, in.natom));
}

void grademol_ks(const char* molname,        // in, 20 characters
                 const int32_t* natom,       // in
                 const int32_t* Zatom,       // in (natom)
                 const double* xyz,          // in (3,natom), angstrom
                 const int32_t* nbas,        // in: n
                 const int32_t* nshell,      // in
                 const int32_t* shltyp,      // in (nshell)
                 const int32_t* sh2a,        // in (nshell)
                 const int32_t* shpairflag,  // in (nshell,nshell)
                 const int32_t* a2sh,        // in (2,natom)
                 const int32_t* NofShPair,   // in: kept shell pairs
                 const int32_t* shpairlist,  // in (nshell(nshell+1)/2)
                 const int32_t* tu,          // in (2, nshell(nshell+1)/2)
                 const int32_t* tp2pp,       // in (7,nshell)
                 const int32_t* pq2i,        // in (n,n)
                 const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                 const double* cfcart, const double* expnt, const double* ccoef,  // in: shell tables
                 const double* ovlpcut,      // not read
                 const double* rho,          // in (n,n,2)
                 const double* qmt,          // in (n,n,2), eV
                 const int32_t* nkind,       // in
                 const int32_t* kind,        // in (natom)
                 const int32_t* npmax,       // in
                 const double* sxyzpt,       // in (3,npmax,nkind)
                 const double* wghtpt,       // in (npmax,nkind)
                 const int32_t* nsmplpt,     // in (natom)
                 const int32_t* naccmpt,     // in (natom)
                 const int32_t* ngrid,       // in
                 const double* sxyz,         // in (3,ngrid)
                 const double* wght,         // in (ngrid)
                 const double* baslist,      // in (4,ngrid,n)
                 const double* srho,         // in (8,ngrid)
                 const char* DFname,         // in, 10 characters
                 double* grad) {             // out (3,natom), eV/angstrom
  (void)ovlpcut;
  const gradient::KsGradientInput in = gradient::bind_ks_gradient_input(
      natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh,
      kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, nkind, kind, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt,
      ngrid, sxyz, wght, baslist, srho, DFname);
  gradient::grademol_ks(foundation::CField(molname, 20), in, foundation::Mat(grad, 3, in.hf.natom));
}

}  // extern "C"
