// C interface of the symmetry-reduced gradients of the named molecule types:
// one thin entry per type and method, which binds its arguments once into the
// typed gradient input.
#include "gradient/gradient.h"
#include "gradient/gradient_input_binding.hpp"
#include "gradient/named_molecule_gradient.hpp"

namespace {

using gradient::NamedMolecule;

// Common Hartree-Fock target of the macro's members, which leaves only the binding and the type to
// the macro. The input is a temporary in the member's call expression, so it lasts until this
// function returns.
void hf_member(NamedMolecule m, const gradient::HfGradientInput& in, double* grad) {
  // The column count comes from the bound natom, so grad must hold 3*natom doubles, nine for
  // water. The type's own count is compared with the geometry before any gradient is computed: an
  // h2o member called with natom = 4 stops there and leaves grad unwritten.
  gradient::grademol_hf_type(m, in, foundation::Mat(grad, 3, in.natom));
}

// Kohn-Sham counterpart, with natom taken from the nested Hartree-Fock part. Each unique atom
// costs one full gradeele_ks call, grid terms included: one call for h2, three for b2h6.
void ks_member(NamedMolecule m, const gradient::KsGradientInput& in, double* grad) {
  // The fill zeroes the whole matrix before it writes its entries, so earlier contents of grad are
  // lost and need no initialisation. For linear water two z components are written and the other
  // seven stay 0.
  gradient::grademol_ks_type(m, in, foundation::Mat(grad, 3, in.hf.natom));
}

}  // namespace

// The 28 members differ only in the molecule type they pass on; ovlpcut is
// part of their lists but not read.
#define VOD_NAMED_MEMBERS(type)                                                                                       \
  void grademol_hf_type##type(                                                                                        \
      const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell,      \
      const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,                \
      const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,        \
      const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,   \
      const double* /*ovlpcut*/, const double* rho, const double* qmt, double* grad) {                                \
    hf_member(                                                                                                        \
        NamedMolecule::type,                                                                                          \
        gradient::bind_hf_gradient_input(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu,    \
                                         tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt),   \
        grad);                                                                                                        \
  }                                                                                                                   \
  void grademol_ks_type##type(                                                                                        \
      const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell,      \
      const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,                     \
      const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,                   \
      const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,   \
      const double* cfcart, const double* expnt, const double* ccoef, const double* /*ovlpcut*/, const double* rho,   \
      const double* qmt, const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt,       \
      const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, \
      const double* wght, const double* baslist, const double* srho, const char* DFname, double* grad) {              \
    ks_member(NamedMolecule::type,                                                                                    \
              gradient::bind_ks_gradient_input(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh,       \
                                               NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart,   \
                                               cfcart, expnt, ccoef, rho, qmt, nkind, kind, npmax, sxyzpt, wghtpt,    \
                                               nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname),           \
              grad);                                                                                                  \
  }

extern "C" {

// The argument is used twice, pasted into the function names and as the NamedMolecule enumerator,
// so its spelling must match the enum: h2 yields grademol_hf_typeh2 and grademol_ks_typeh2. A new
// type needs an enumerator, a kTypes row at the same position, a larger kNamedMoleculeCount and a
// line here, because named_type indexes the table by the enumerator's value. The lines must stay
// inside the extern "C" block, or the members would get C++ linkage and mangled names.
VOD_NAMED_MEMBERS(h2)
VOD_NAMED_MEMBERS(h3pl)
VOD_NAMED_MEMBERS(h2o)
VOD_NAMED_MEMBERS(nh3)
VOD_NAMED_MEMBERS(ch4)
VOD_NAMED_MEMBERS(c2h2)
VOD_NAMED_MEMBERS(c2h4)
VOD_NAMED_MEMBERS(c3h6)
VOD_NAMED_MEMBERS(c6h6)
VOD_NAMED_MEMBERS(b2h6)
VOD_NAMED_MEMBERS(coh2)
VOD_NAMED_MEMBERS(pf5)
VOD_NAMED_MEMBERS(sf6)
VOD_NAMED_MEMBERS(h2o2)

}  // extern "C"

#undef VOD_NAMED_MEMBERS
