// C interface of the symmetry-reduced gradients of the named molecule types:
// one thin entry per type and method.
#include "gradient/gradient.h"
#include "gradient/gradient_input_binding.hpp"
#include "gradient/named_molecule_gradient.hpp"

namespace {

using gradient::NamedMolecule;

void hf_member(NamedMolecule m, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
               const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
               const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
               const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
               const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut,
               const double* rho, const double* qmt, double* grad) {
  (void)ovlpcut;
  const gradient::HfGradientInput in =
      gradient::bind_hf_gradient_input(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu,
                                       tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt);
  gradient::grademol_hf_type(m, in, foundation::Mat(grad, 3, in.natom));
}

void ks_member(NamedMolecule m, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
               const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag,
               const int32_t* a2sh, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
               const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
               const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
               const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
               const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt,
               const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
               const double* sxyz, const double* wght, const double* baslist, const double* srho, const char* DFname,
               double* grad) {
  (void)ovlpcut;
  const gradient::KsGradientInput in = gradient::bind_ks_gradient_input(
      natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh,
      kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, nkind, kind, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt,
      ngrid, sxyz, wght, baslist, srho, DFname);
  gradient::grademol_ks_type(m, in, foundation::Mat(grad, 3, in.hf.natom));
}

}  // namespace

extern "C" {

void grademol_hf_typeh2(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::h2, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typeh3pl(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::h3pl, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
    pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typeh2o(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::h2o, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typenh3(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::nh3, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typech4(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::ch4, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typec2h2(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::c2h2, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
    pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typec2h4(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::c2h4, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
    pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typec3h6(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::c3h6, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
    pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typec6h6(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::c6h6, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
    pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typeb2h6(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::b2h6, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
    pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typecoh2(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::coh2, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
    pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typepf5(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::pf5, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typesf6(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::sf6, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_hf_typeh2o2(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt, double* grad) {
  hf_member(NamedMolecule::h2o2, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
    pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, grad);
}

void grademol_ks_typeh2(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::h2, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair, shpairlist,
    tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind, npmax, sxyzpt,
    wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typeh3pl(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::h3pl, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typeh2o(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::h2o, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typenh3(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::nh3, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typech4(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::ch4, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typec2h2(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::c2h2, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typec2h4(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::c2h4, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typec3h6(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::c3h6, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typec6h6(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::c6h6, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typeb2h6(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::b2h6, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typecoh2(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::coh2, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typepf5(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::pf5, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typesf6(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::sf6, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

void grademol_ks_typeh2o2(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const double* qmt,
    const int32_t* nkind, const int32_t* kind, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
    const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* sxyz, const double* wght,
    const double* baslist, const double* srho, const char* DFname, double* grad) {
  ks_member(NamedMolecule::h2o2, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, shpairflag, a2sh, NofShPair,
    shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, rho, qmt, nkind, kind,
    npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, sxyz, wght, baslist, srho, DFname, grad);
}

}  // extern "C"
