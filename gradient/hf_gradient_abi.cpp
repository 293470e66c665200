// C interface of the Hartree-Fock gradient of one atom.
#include <algorithm>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "gradient/gradient.h"
#include "gradient/gradient_input_binding.hpp"

namespace {

using AtomGradient = gradient::Triple (*)(int32_t, const gradient::HfGradientInput&);

// Shared body of the two exported routines, which differ only in the function passed as f. The
// default for where is evaluated at the call site, so it names the exported routine; a further
// wrapper in between would have to forward its own location.
void bind_and_call(AtomGradient f, const int32_t* iatom, const int32_t* natom, const int32_t* Zatom,
                   const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
                   const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                   const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                   const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                   const double* ccoef, const double* rho, const double* qmt, double* g,
                   std::source_location where = std::source_location::current()) {
  // natom is read first because it bounds iatom. Atoms count from 1, so with natom = 3 the last
  // atom is 3, not 2.
  const int32_t atom = foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom, where), where);
  // The bound input is a temporary that lives until this full expression ends, which covers the
  // whole run of f. f may therefore read the views freely but must not keep a reference to the
  // input.
  const gradient::Triple t =
      f(atom, gradient::bind_hf_gradient_input(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair,
                                                 shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart,
                                                 expnt, ccoef, rho, qmt, where));
  // g is written only here, after f has returned, and its three values are overwritten, not added
  // to. A caller that accumulates over atoms has to do the adding itself.
  std::copy(t.begin(), t.end(), g);
}

}  // namespace

extern "C" {

void gradeele_hf(const int32_t* iatom,       // in: atom A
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
                 double* g) {                // out (3), eV/angstrom
  (void)ovlpcut;
  // The namespace qualifier matters: unqualified, the name would mean this exported function,
  // whose type does not fit AtomGradient. The arguments are matched by position and many
  // neighbours share the type const int32_t*, so two swapped tables would still compile. Any
  // change to the order has to be made in bind_and_call and in both calls.
  bind_and_call(gradient::gradeele_hf, iatom, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist,
                tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, g);
}

// As gradeele_hf, plus the nuclear repulsion of atom A.
void grademol_hf_sub(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz,
                     const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                     const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                     const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                     const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                     const double* ovlpcut, const double* rho, const double* qmt, double* g) {
  (void)ovlpcut;
  // ovlpcut is part of the C signature but is left out of this list, so the arguments after ccoef
  // move up by one: rho follows ccoef directly.
  bind_and_call(gradient::grademol_hf_sub, iatom, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair,
                shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, g);
}

}  // extern "C"
