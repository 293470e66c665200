/* The molecule-type catalogue of the Hessian: for 15 types of named
   molecules in the atom order and frame of the geometry builders, only the
   row blocks of the symmetry-unique atoms are computed (the family's full
   row-block routine scndemol_ks, scndemol_hf, scndemol_ks_direct,
   scndemol_hf_direct); the other atoms' Hessian rows, dipole and
   polarizability derivatives are symmetry images, and hess (3N,3N)
   eV/angstrom^2 = (B + B^T)/2 of the row blocks, dmu (3N,3) e (zero for the
   homonuclear diatomics), dalpha (3N,9) angstrom^2 as on the generic path.

   hessian, hessian_direct: theory (10 characters), moltype (20 characters),
     then the arguments of hessian_mole, hessian_direct_mole.  The
     Hartree-Fock family ("HF", "MP2", "RPA", "TDA") goes to hf_hessian(_direct),
     any other name, as the functional, to ks_hessian(_direct).
   ks_hessian, hf_hessian, ks_hessian_direct, hf_hessian_direct: moltype, then
     the arguments of the generic driver of the family (ks_hessian_mole ...).
     After the dgmat store (and, hf_hessian, the Raman field response) a
     moltype of the catalogue runs the catalogue engine, any other name the
     generic per-atom loop.  moltype is compared exactly (case and leading
     blanks count; trailing blanks are padding); null means none.
       "H2" "He2" "Li2" "Be2" "B2" "C2" "N2" "O2" "F2" "Ne2": h2
       "H3+": h3pl   "H2O" "H2O+" "H2O-" "NO2" "O3": h2o   "CO2": co2
       "NH3" "CH3" "BH3": nh3   "CH4": ch4   "C2H2": c2h2   "C2H4": c2h4
       "C3H6": c3h6   "C6H6": c6h6   "B2H6": b2h6   "COH2" "COCl2": coh2
       "PF5": pf5   "SF6": sf6   "H2O2": h2o2
     A catalogued moltype whose natom differs from the type's atom count, or
     whose geometry is not mapped onto itself by every operation of the type
     (within 1e-3 angstrom about the centroid, with equal Zatom), stops before
     any work with a message naming the type.
   <family>_<type>: the catalogue engine of one family and type, with the
     dgmat store (3,n,n,2,N) prepared by the dispatcher; the same guards.
       ks_hessian_<type>: arguments 1..48 of ks_hessian_mole, dgstore, hess,
         dmu, dalpha (52);
       ks_hessian_direct_<type>: arguments 1..49 of ks_hessian_direct_mole,
         dgstore, hess, dmu, dalpha (53);
       hf_hessian_<type>: the arguments of scndemol_hf after iatom up to the
         field-response arrays (null unless propmask is 4..7), hess, dmu,
         dalpha (55);
       hf_hessian_direct_<type>: arguments 1..37 of hf_hessian_direct_mole,
         dgstore, hess, dmu, dalpha (41).
   hrow_<type>_<a>to<b>: natom, src (3,3N) in, dst (3,3N) out: the row block
     of atom b from that of atom a, dst column block j = R (src column block
     s_j) R^T with the operation's literal R and source list; natom other
     than the type's atom count stops. */
#ifndef VOD_VIBRATION_CATALOGUE_H
#define VOD_VIBRATION_CATALOGUE_H

#include "foundation/export.h"

/* The 52 parameters fall into 48 shared with the generic driver, then dgstore and the three
   outputs. Two iteration triples open the list, _hf before _ks; ratio and thresh are const double*
   in both, so swapping the triples compiles without a diagnostic. The fifteen ks_hessian_<type>
   prototypes take this text whole, so one change here changes them all together. Don't put a //
   comment on a continued line: the backslash joins the lines first, and the comment would swallow
   the rest of the list. */
#define VOD_CATALOGUE_KS_ARGS                                                                                          \
  const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,                 \
      const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,               \
      const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm,                  \
      const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,        \
      const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,                       \
      const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp,                          \
      const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,                     \
      const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,                            \
      const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,                        \
      const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,                            \
      const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,                      \
      const char* DFname, const double* rho, const double* qmt, const double* dgstore, double* hess,                   \
      double* dmu, double* dalpha
/* The list of VOD_CATALOGUE_KS_ARGS with one insertion, drctcut as argument 9 between ovlpcut and
   dependcut, so each later argument sits one place further on: natom is 12 here and 11 there,
   dgstore 50 and 49. The three cutoffs are neighbours of the same pointer type, which means that
   the compiler can't tell a wrong order among them. */
#define VOD_CATALOGUE_KS_DIRECT_ARGS                                                                                   \
  const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,                 \
      const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,               \
      const double* drctcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,                  \
      const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,                            \
      const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,                         \
      const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh,                           \
      const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,                     \
      const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp,                        \
      const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,                            \
      const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,                          \
      const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,                        \
      const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, const double* rho, const double* qmt,          \
      const double* dgstore, double* hess, double* dmu, double* dalpha
/* Only this list carries stored integrals and orbitals (Vint, dipint, S, eorb, corb) and, from
   mokppa to gpee, the eight field-response arrays. For a propmask of 3 those eight are null; for 4
   they are needed. The order isn't that of hf_hessian: here bapairmap follows pq2i and Vint comes
   before dipint, whereas there bapairmap follows NofPair and dipint comes before Vint. Both
   integral arrays are const double*, so a call copied from the other list compiles with the two
   exchanged. Match the arguments by name, not by position. */
#define VOD_CATALOGUE_HF_ARGS                                                                                          \
  const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh,                          \
      const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,                  \
      const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,                            \
      const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,                         \
      const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* NofPair,                        \
      const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,                     \
      const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,                         \
      const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,                       \
      const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,                          \
      const double* Vint, const double* dipint, const double* S, const double* rho, const double* qmt,                 \
      const double* eorb, const double* corb, const double* dgstore, const double* mokppa,                             \
      const double* mokppb, const double* pe, const double* epq, const double* pee, const double* wee,                 \
      const double* gpe, const double* gpee, double* hess, double* dmu, double* dalpha
/* The shortest of the four lists, with 41 parameters: the density comes in as rho and qmt alone,
   without orbitals, orbital energies, stored integrals or response arrays, and NofPair and
   bapairmap drop out too. Unlike the Kohn-Sham lists it has no a2sh, no pp2tp, no grid arrays and
   a single iteration triple. drctcut is argument 6, again between ovlpcut and dependcut. */
#define VOD_CATALOGUE_HF_DIRECT_ARGS                                                                                   \
  const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh,                          \
      const double* ovlpcut, const double* drctcut, const double* dependcut, const int32_t* maxbfatom,                 \
      const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,                            \
      const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,                          \
      const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,                         \
      const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,                     \
      const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,                         \
      const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,                         \
      const double* cfcart, const double* expnt, const double* ccoef, const double* rho, const double* qmt,            \
      const double* dgstore, double* hess, double* dmu, double* dalpha

VOD_BEGIN_C

RUZEVOD_API void hessian(const char* theory, const char* moltype, const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* north, const int32_t* NofPair, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* X, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint, const double* gamma, const double* rho, const double* qmt, const double* eorb, const double* corb, double* hess, double* dmu, double* dalpha);
/* The parameters are the union of what the two families need, so a Hartree-Fock call also passes
   a2sh, pp2tp, the _ks triple and the grid arrays, though hf_hessian_direct has no place for them.
   There is no DFname because theory itself takes that role, so a misspelt method name is handed on
   as a functional and not as Hartree-Fock. The triple without a suffix stands where
   ks_hessian_direct has its _hf triple. Against hessian, drctcut is added, and north, NofPair,
   bapairmap, the integral arrays, eorb and corb are gone. */
RUZEVOD_API void hessian_direct(const char* theory, const char* moltype, const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const double* rho, const double* qmt, double* hess, double* dmu, double* dalpha);
/* The caller passes X, T, Vne, gamma and north, which the type engines don't take; in return the
   engines want dgstore and the eight response arrays, which are prepared on this level and are no
   arguments here. The choice by moltype thus comes after the expensive preparation, but the guards
   on atom count and geometry come before it, so a wrong geometry costs no computing time. */
RUZEVOD_API void hf_hessian(const char* moltype, const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* north, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* X, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint, const double* gamma, const double* rho, const double* qmt, const double* eorb, const double* corb, double* hess, double* dmu, double* dalpha);
/* This function and hf_hessian_direct_<type> both have 41 parameters, but not the same ones:
   moltype leads here and dgstore is absent, while the engine has no moltype and takes dgstore as
   argument 38. propmask to qmt are therefore shifted by one place between the two, and hess, dmu
   and dalpha are at 39 to 41 in both. An equal count is no sign that a call fits. */
RUZEVOD_API void hf_hessian_direct(const char* moltype, const int32_t* propmask, const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut, const double* drctcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* rho, const double* qmt, double* hess, double* dmu, double* dalpha);
/* Between moltype and hess stand the first 48 arguments of VOD_CATALOGUE_KS_ARGS in the same
   order, so both forms count 52. The two kinds of wrong name behave differently: "h2o" in small
   letters is no catalogue name and runs the generic loop over all atoms, without use of symmetry,
   while "H2O" with a distorted geometry stops. A run that is slower than expected may come from
   the spelling alone. */
RUZEVOD_API void ks_hessian(const char* moltype, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, const double* rho, const double* qmt, double* hess, double* dmu, double* dalpha);
/* The same arrangement with drctcut: 49 arguments between moltype and hess, 53 in all, as many as
   the engine has with dgstore in place of moltype. */
RUZEVOD_API void ks_hessian_direct(const char* moltype, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, const double* rho, const double* qmt, double* hess, double* dmu, double* dalpha);

/* The engines can be called directly, without a dispatcher. The caller then has to bring a
   finished dgstore, since nothing in the list lets the engine know whether it has been filled.
   natom is still passed although the type fixes it; it is checked against the type, so
   ks_hessian_h2 stops for any value but 2. */
RUZEVOD_API void ks_hessian_h2(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_h3pl(VOD_CATALOGUE_KS_ARGS);
/* Type h2o stands for any bent triatomic with two equal end atoms, hence also NO2 and O3. The
   middle atom is atom 1 and the ends are 2 and 3, as hrow_h2o_2to3 shows. Row blocks 1 and 2 are
   computed and the third is an image. In O3 all nuclei are equal, but the middle one is still a
   separate case, because no operation moves it to an end. */
RUZEVOD_API void ks_hessian_h2o(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_co2(VOD_CATALOGUE_KS_ARGS);
/* NH3 is pyramidal, CH3 and BH3 may be planar, and all three share this type. That works because
   the guard asks only for the operations of the type: a planar molecule has further symmetry,
   which is neither needed nor used. */
RUZEVOD_API void ks_hessian_nh3(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_ch4(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_c2h2(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_c2h4(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_c3h6(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_c6h6(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_b2h6(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_coh2(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_pf5(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_sf6(VOD_CATALOGUE_KS_ARGS);
RUZEVOD_API void ks_hessian_h2o2(VOD_CATALOGUE_KS_ARGS);

/* For propmask 4 to 7 a direct caller must supply the field-response arrays as well as dgstore;
   hf_hessian does both for its own callers. hess, dmu and dalpha are the last three of 55
   arguments, and for H2 with N = 2 they hold 6 x 6, 6 x 3 and 6 x 9 numbers. */
RUZEVOD_API void hf_hessian_h2(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_h3pl(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_h2o(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_co2(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_nh3(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_ch4(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_c2h2(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_c2h4(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_c3h6(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_c6h6(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_b2h6(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_coh2(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_pf5(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_sf6(VOD_CATALOGUE_HF_ARGS);
RUZEVOD_API void hf_hessian_h2o2(VOD_CATALOGUE_HF_ARGS);

/* No integral arrays are passed in either Kohn-Sham form, so the two signatures differ by drctcut
   alone. The argument numbers don't carry over: from dependcut on, add one. */
RUZEVOD_API void ks_hessian_direct_h2(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_h3pl(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_h2o(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_co2(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_nh3(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_ch4(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_c2h2(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_c2h4(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_c3h6(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_c6h6(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_b2h6(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_coh2(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_pf5(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_sf6(VOD_CATALOGUE_KS_DIRECT_ARGS);
RUZEVOD_API void ks_hessian_direct_h2o2(VOD_CATALOGUE_KS_DIRECT_ARGS);

/* Compared with hf_hessian_<type> there are no arguments for a field response here, so a caller
   prepares dgstore and nothing else, whatever propmask holds. */
RUZEVOD_API void hf_hessian_direct_h2(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_h3pl(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_h2o(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_co2(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_nh3(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_ch4(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_c2h2(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_c2h4(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_c3h6(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_c6h6(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_b2h6(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_coh2(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_pf5(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_sf6(VOD_CATALOGUE_HF_DIRECT_ARGS);
RUZEVOD_API void hf_hessian_direct_h2o2(VOD_CATALOGUE_HF_DIRECT_ARGS);

/* A symmetry operation that moves atom a to b leaves the energy unchanged, so H(b, j) = R H(a,
   s_j) R^T, where s_j is the atom moved to j. R turns both the row and the column direction, hence
   the two factors. For H2 the row of atom 1 is (k, -k) and the source list is 2, 1, which gives
   (-k, k) for atom 2. src and dst hold 3 * 6 = 18 numbers. Since block j is read from block s_j,
   an in-place call could read a block already overwritten. */
RUZEVOD_API void hrow_h2_1to2(const int32_t* natom, const double* src, double* dst);
/* Atom 1 is the only unique atom, so two images complete the nine rows of the 9 x 9 matrix. A
   threefold rotation and a mirror plane can both take atom 1 to atom 2, but they move atom 3
   differently. R and the source list describe one operation and must be changed together. */
RUZEVOD_API void hrow_h3pl_1to2(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_h3pl_1to3(const int32_t* natom, const double* src, double* dst);
/* The operation fixes atom 1 and exchanges 2 and 3, so the source list is 1, 3, 2: the block of
   atom 3 with itself comes from that of 2 with itself. As an example, a twofold axis along z has R
   = diag(-1, -1, 1). A yz element then changes sign, while yy and zz keep theirs, as in a water
   molecule whose two hydrogens have yz elements of -25.48 and 25.48. */
RUZEVOD_API void hrow_h2o_2to3(const int32_t* natom, const double* src, double* dst);
/* As in type h2o the centre is atom 1 and isn't moved; its row block is computed, not mapped. */
RUZEVOD_API void hrow_co2_2to3(const int32_t* natom, const double* src, double* dst);
/* Both images start from atom 2, so an error in that one computed row shows up in all three outer
   atoms alike. Equal rows for them are no check of the computed one. */
RUZEVOD_API void hrow_nh3_2to3(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_nh3_2to4(const int32_t* natom, const double* src, double* dst);
/* The formula holds for the row of any atom, not just for the one in the name: given the row of
   atom k, it returns the row of the atom to which the operation moves k. Rows already mapped can
   thus be mapped again, and products of operations need no R of their own. */
RUZEVOD_API void hrow_ch4_2to5(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_ch4_2to3(const int32_t* natom, const double* src, double* dst);
/* One operation serves all four atoms. Whatever exchanges atoms 1 and 2 of a linear HCCH reverses
   the axis and so exchanges the other pair too; the same call with the row of an atom of that pair
   gives its partner. */
RUZEVOD_API void hrow_c2h2_1to2(const int32_t* natom, const double* src, double* dst);
/* Ethylene has six atoms but two kinds, so two row blocks are enough. src has 3 x 18 = 54 numbers. */
RUZEVOD_API void hrow_c2h4_1to2(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_c2h4_3to4(const int32_t* natom, const double* src, double* dst);
/* Three equal atoms, 1 to 3, mean a ring here and not propene. The operations move the hydrogens
   along with the carbons, so they apply to hydrogen rows as well; 4to7 adds an exchange within the
   six hydrogens. */
RUZEVOD_API void hrow_c3h6_1to2(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_c3h6_1to3(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_c3h6_4to7(const int32_t* natom, const double* src, double* dst);
/* Five operations bring atom 1 to each other place of its ring of six. Each one moves the second
   ring of six in step, so the same five serve its rows too. With N = 12 a row block has 3 x 36 =
   108 numbers, and two computed blocks stand for twelve. */
RUZEVOD_API void hrow_c6h6_1to2(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_c6h6_1to3(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_c6h6_1to4(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_c6h6_1to5(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_c6h6_1to6(const int32_t* natom, const double* src, double* dst);
/* Diborane has three kinds of atoms: boron, bridging and terminal hydrogen. No operation turns one
   kind into another, so each needs a computed row of its own. */
RUZEVOD_API void hrow_b2h6_1to2(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_b2h6_3to4(const int32_t* natom, const double* src, double* dst);
/* Carbon and oxygen lie on the twofold axis and have no images, so three of four row blocks are
   computed and only the last is mapped, with the source list 1, 2, 4, 3. This type gains least
   from symmetry, together with h2o and co2. */
RUZEVOD_API void hrow_coh2_3to4(const int32_t* natom, const double* src, double* dst);
/* The five fluorines split into an axial pair, 2 and 3, and an equatorial triple, 4 to 6. The two
   sets aren't equivalent, so the pair and the triple start from different computed rows, and no
   function leads from 2 to 4. */
RUZEVOD_API void hrow_pf5_2to3(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_pf5_4to5(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_pf5_4to6(const int32_t* natom, const double* src, double* dst);
/* All six fluorines are equivalent, and each of atoms 3 to 7 has its own operation from atom 2. Of
   the 21 x 21 = 441 elements, the rows of atoms 1 and 2 give 126 by computation and the images the
   other 315. */
RUZEVOD_API void hrow_sf6_2to3(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_sf6_2to4(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_sf6_2to6(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_sf6_2to7(const int32_t* natom, const double* src, double* dst);
RUZEVOD_API void hrow_sf6_2to5(const int32_t* natom, const double* src, double* dst);
/* The twofold rotation exchanges both pairs of the twisted molecule at once, so this single
   operation is enough for four atoms, as in type c2h2. */
RUZEVOD_API void hrow_h2o2_1to2(const int32_t* natom, const double* src, double* dst);

VOD_END_C

#endif
