// C interface of the Kohn-Sham gradient of one atom.
#include <algorithm>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "gradient/gradient.h"
#include "gradient/gradient_input_binding.hpp"

namespace {

using AtomGradient = gradient::Triple (*)(int32_t, const gradient::KsGradientInput&);

// Shared body of the two C entries: it resolves the atom number, binds the raw pointers into one
// input object, runs f and copies the result out. The default argument
// std::source_location::current() is evaluated where bind_and_call is called, so where points into
// gradeele_ks or grademol_ks_sub and not into this helper. It must therefore stay a default
// argument; calling current() in the body would record this function for both entries. ovlpcut is
// not in the list because neither entry reads it.
void bind_and_call(AtomGradient f, const int32_t* iatom, const int32_t* natom, const int32_t* Zatom,
                   const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
                   const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh, const int32_t* NofShPair,
                   const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                   const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                   const double* cfcart, const double* expnt, const double* ccoef, const double* rho,
                   const double* qmt, const int32_t* nkind, const int32_t* kind, const int32_t* npmax,
                   const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
                   const int32_t* ngrid, const double* sxyz, const double* wght, const double* baslist,
                   const double* srho, const char* DFname, double* g,
                   std::source_location where = std::source_location::current()) {
  // The inner count_arg call has to finish first, since its result is the upper bound that
  // index_arg receives for iatom. The atom number is 1-based, matching the loop from 1 to natom in
  // grademol_ks_all.
  const int32_t atom = foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom, where), where);
  // The object returned by bind_ks_gradient_input lives until the end of this full expression, so
  // the reference stays valid for the whole run of f. Nothing called from f may keep that
  // reference for later use.
  const gradient::Triple t = f(
      atom, gradient::bind_ks_gradient_input(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh,
                                             NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart,
                                             cfcart, expnt, ccoef, rho, qmt, nkind, kind, npmax, sxyzpt, wghtpt,
                                             nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, where));
  // g is written only after f has returned, and it needs room for three doubles, in the order x,
  // y, z.
  std::copy(t.begin(), t.end(), g);
}

}  // namespace

extern "C" {

// Gives the electronic part alone, so the nuclear repulsion must be added before the result can
// serve as the full gradient. Scalars arrive by pointer like the arrays. In the shapes below the
// first index runs fastest: y of atom 2 in xyz(3,natom) is element (2-1) + 3*(2-1) = 4 counted
// from zero.
void gradeele_ks(const int32_t* iatom,       // in: atom A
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
                 double* g) {                // out (3), eV/angstrom
  (void)ovlpcut;
  // The namespace qualifier selects the C++ routine that fits AtomGradient; the plain name would
  // mean this C function itself. Neighbouring arguments often share a pointer type, so the
  // compiler accepts a swap such as expnt with ccoef, and the order must be kept in step with
  // bind_and_call by hand.
  bind_and_call(gradient::gradeele_ks, iatom, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh,
                NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt,
                nkind, kind, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, g);
}

// As gradeele_ks, plus the nuclear repulsion of atom A.
void grademol_ks_sub(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz,
                     const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                     const int32_t* shpairflag, const int32_t* a2sh, const int32_t* NofShPair,
                     const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                     const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                     const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut,
                     const double* rho, const double* qmt, const int32_t* nkind, const int32_t* kind,
                     const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                     const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
                     const double* baslist, const double* srho, const char* DFname, double* g) {
  (void)ovlpcut;
  // Only the routine passed as f differs from the entry above. It runs the complete electronic
  // calculation and then adds gradenuc, so a caller who wants the total needs this entry alone;
  // calling both repeats the expensive part.
  bind_and_call(gradient::grademol_ks_sub, iatom, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh,
                NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt,
                nkind, kind, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, g);
}

}  // extern "C"
