// C interface of the Kohn-Sham row blocks and generic drivers: each member
// binds its arguments by name into the typed records of
// vibration/hessian_job_binding.hpp and calls the row-block engine or the
// Hessian with the Kohn-Sham method and density route.
#include <source_location>

#include "vibration/catalogue.h"
#include "vibration/hessian_job_binding.hpp"
#include "vibration/ks_hessian.h"

namespace {

using secondderiv::IntegralMode;
using secondderiv::binding::KsArgs;
using secondderiv::binding::SetupArgs;
using vibration::Columns;
using vibration::MoleculeArgs;

// E2 alone (gxcrow given) or the whole row block (gxcrow null).
void ks_block(IntegralMode mode, Columns cols, const int32_t* iatom, const SetupArgs& s, const MoleculeArgs& mol,
              const KsArgs& ks, const double* dgstore, double* hrow, double* gxcrow, double* gmurow, double* galrow,
              std::source_location where = std::source_location::current()) {
  // The row job gathers everything the computation reads: integral mode, setup, molecule,
  // Kohn-Sham settings and the dgstore array. It is built the same way for both kinds of block;
  // which part of the work runs is decided only at the end of this function. The records arrive as
  // const references to temporaries made in the caller's argument list, and these live until
  // ks_block has returned, so the job can be used throughout the function.
  const vibration::RowJob rows = vibration::ks_rows(mode, s, mol, ks, dgstore);
  // The default argument of where is evaluated at the place of the call, so it holds the location
  // inside the exported function that called ks_block, for instance scndeele2_ks. Handing it on
  // explicitly ties the atom index to that entry point. Without it, a location taken on this line
  // would name the shared helper for all eight callers and no longer tell them apart.
  const int32_t atom = vibration::atom_arg(iatom, s.natom, where);
  // The order here is hrow, gmurow, galrow, gxcrow, while ks_block and the density-response entry
  // points list gxcrow directly after hrow. All four are plain double pointers, so the compiler
  // would not notice a swap. For a whole row block gxcrow is null and is bound as such.
  const vibration::RowBlock out = vibration::bind_block(s.natom, hrow, gmurow, galrow, gxcrow);
  // The pointer alone chooses the work; there is no separate flag. The scndemol functions pass a
  // literal nullptr and so reach whole, while the scndeele2 functions forward the pointer of their
  // caller and reach response_term when it is not null. A caller of the scndeele2 family therefore
  // has to supply a gxcrow array, even if it has no use for the values, because null would select
  // the other branch, which belongs with the molecule data that this family leaves null.
  if (gxcrow)
    rows.response_term(atom, cols, out);
  else
    rows.whole(atom, cols, out);
}

}  // namespace

extern "C" {

// Density-response term, stored integrals (50 arguments: graddmtr_ks's
// inputs, the dgmat store, then hrow, gxcrow, gmurow, galrow).
void scndeele2_ks(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                  const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
                  const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                  const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                  const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                  const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh,
                  const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu,
                  const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                  const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                  const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
                  const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
                  const char* DFname, const double* dgstore, double* hrow, double* gxcrow, double* gmurow,
                  double* galrow) {
  // The three braced lists become SetupArgs, MoleculeArgs and KsArgs, in that order, and each is
  // filled by member position. In the first, nullptr keeps the place of drctcut, which stored
  // integrals do not supply. In the second, only the geometry is given: the shell-pair count and
  // list, the density and the last matrix stay null, since this entry point has no such
  // parameters. A non-null gxcrow then makes ks_block run the response term alone.
  ks_block(IntegralMode::stored, Columns::full, iatom,
           {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
            nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
            tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
           {xyz, nullptr, nullptr, nullptr, nullptr},
           {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},
           dgstore, hrow, gxcrow, gmurow, galrow);
}
// Takes the same 50 arguments in the same order as scndeele2_ks, so a caller can switch between
// the two by name only. The difference is the column selection, which is fixed by the choice of
// function and is not a runtime argument. The hrow, gxcrow, gmurow and galrow pointers are
// forwarded in the same way for both.
void scndeele2_ks_half(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                       const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                       const double* thresh_ks, const double* ovlpcut, const double* dependcut,
                       const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                       const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                       const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                       const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp,
                       const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp,
                       const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                       const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                       const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                       const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, const double* dgstore,
                       double* hrow, double* gxcrow, double* gmurow, double* galrow) {
  // Columns::half is the only token that differs from the call in scndeele2_ks. The three records
  // are written out again in full, so a member added to SetupArgs, MoleculeArgs or KsArgs has to
  // be placed here too. An aggregate list that is too short can still compile, leaving its last
  // pointers null.
  ks_block(IntegralMode::stored, Columns::half, iatom,
           {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
            nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
            tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
           {xyz, nullptr, nullptr, nullptr, nullptr},
           {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},
           dgstore, hrow, gxcrow, gmurow, galrow);
}

// Density-response term, integral-direct (51 arguments).
void scndeele2_ks_direct(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf,
                         const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks,
                         const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut,
                         const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm,
                         const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind,
                         const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha,
                         const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell,
                         const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp,
                         const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                         const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                         const double* ccoef, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
                         const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const char* DFname,
                         const double* dgstore, double* hrow, double* gxcrow, double* gmurow, double* galrow) {
  // Two things change together against the stored call: the mode is IntegralMode::direct and the
  // sixth setup entry is drctcut instead of nullptr. Keep them paired, because the mode is passed
  // separately and is not worked out from the pointer in this file. The molecule record still
  // carries the geometry alone, as the response term is requested here as well.
  ks_block(IntegralMode::direct, Columns::full, iatom,
           {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
            nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
            tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
           {xyz, nullptr, nullptr, nullptr, nullptr},
           {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},
           dgstore, hrow, gxcrow, gmurow, galrow);
}
// Combines the two variations of the family: integral-direct as in scndeele2_ks_direct and the
// half column selection as in scndeele2_ks_half. The argument list is that of scndeele2_ks_direct,
// 51 entries with drctcut between ovlpcut and dependcut. The four functions cover each pairing of
// mode and column choice once.
void scndeele2_ks_direct_half(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf,
                              const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks,
                              const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,
                              const double* drctcut, const double* dependcut, const int32_t* maxbfatom,
                              const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                              const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                              const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                              const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                              const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i,
                              const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                              const double* cfcart, const double* expnt, const double* ccoef, const int32_t* npmax,
                              const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                              const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, const double* dgstore,
                              double* hrow, double* gxcrow, double* gmurow, double* galrow) {
  // Both enum values are fixed here, so the caller's data cannot change them. As in the other
  // members of this family, dgstore is an input that comes from the caller, and the four row
  // arrays after it are the ones written. Their order in this call follows the parameter list; the
  // reordering for bind_block happens inside ks_block.
  ks_block(IntegralMode::direct, Columns::half, iatom,
           {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
            nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
            tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
           {xyz, nullptr, nullptr, nullptr, nullptr},
           {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},
           dgstore, hrow, gxcrow, gmurow, galrow);
}

// Whole row block, stored integrals (53 arguments).
void scndemol_ks(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                 const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
                 const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                 const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                 const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                 const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh,
                 const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                 const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp,
                 const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                 const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                 const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                 const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, const double* rho, const double* qmt,
                 const double* dgstore, double* hrow, double* gmurow, double* galrow) {
  // The literal nullptr in the gxcrow position selects the whole row block, and this is why the
  // function has no gxcrow parameter. The molecule record is complete here: geometry, shell-pair
  // count and list, then rho and qmt. These last two are const inputs that the caller must already
  // have, unlike in ks_1point, where arrays of the same names are results.
  ks_block(IntegralMode::stored, Columns::full, iatom,
           {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
            nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
            tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
           {xyz, NofShPair, shpairlist, rho, qmt},
           {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},
           dgstore, hrow, nullptr, gmurow, galrow);
}
// Shares its 53 arguments and their order with scndemol_ks and differs in the column selection
// alone. Compared with scndeele2_ks_half it gains NofShPair, shpairlist, rho and qmt and loses
// gxcrow, which is a net change of three from 50 arguments. The new ones are not adjacent: the
// pair data follow sh2a, and the matrices follow DFname.
void scndemol_ks_half(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                      const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                      const double* thresh_ks, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
                      const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                      const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                      const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                      const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                      const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                      const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                      const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                      const double* ccoef, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
                      const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const char* DFname,
                      const double* rho, const double* qmt, const double* dgstore, double* hrow, double* gmurow,
                      double* galrow) {
  // Two null pointers appear in this call and mean different things. The one in the setup list
  // says that no drctcut was supplied, while the one after hrow sends ks_block into the
  // whole-block branch. Only the second has an effect inside ks_block itself; the first is merely
  // carried along in the setup record.
  ks_block(IntegralMode::stored, Columns::half, iatom,
           {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
            nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
            tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
           {xyz, NofShPair, shpairlist, rho, qmt},
           {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},
           dgstore, hrow, nullptr, gmurow, galrow);
}

// Whole row block, integral-direct (54 arguments).
void scndemol_ks_direct(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf,
                        const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks,
                        const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut,
                        const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm,
                        const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind,
                        const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha,
                        const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell,
                        const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                        const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i,
                        const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                        const double* cfcart, const double* expnt, const double* ccoef, const int32_t* npmax,
                        const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
                        const int32_t* ngrid, const char* DFname, const double* rho, const double* qmt,
                        const double* dgstore, double* hrow, double* gmurow, double* galrow) {
  // The setup list carries drctcut to match the direct mode, and the molecule list is filled
  // completely to match the whole block. NofShPair and shpairlist arrive between sh2a and tu in
  // the C parameters but move to the molecule record, so the setup list runs from sh2a straight on
  // to tu.
  ks_block(IntegralMode::direct, Columns::full, iatom,
           {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
            nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
            tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
           {xyz, NofShPair, shpairlist, rho, qmt},
           {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},
           dgstore, hrow, nullptr, gmurow, galrow);
}
// Last of the eight row-block entry points: whole block, integral-direct, half columns, with the
// 54 arguments of scndemol_ks_direct. All eight go through ks_block, so a change to the order of
// binding or to the branch on gxcrow reaches every one of them, while a change to a record has to
// be repeated in each call.
void scndemol_ks_direct_half(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf,
                             const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks,
                             const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,
                             const double* drctcut, const double* dependcut, const int32_t* maxbfatom,
                             const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                             const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                             const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                             const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                             const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                             const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                             const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                             const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
                             const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
                             const char* DFname, const double* rho, const double* qmt, const double* dgstore,
                             double* hrow, double* gmurow, double* galrow) {
  // The location that ks_block records by default is the one of this call, so the helper sees
  // scndemol_ks_direct_half as its origin. Wrapping the call in a further helper would shift that
  // location to the wrapper, unless the wrapper took and passed on a location of its own.
  ks_block(IntegralMode::direct, Columns::half, iatom,
           {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
            nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
            tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
           {xyz, NofShPair, shpairlist, rho, qmt},
           {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},
           dgstore, hrow, nullptr, gmurow, galrow);
}

// Kohn-Sham Hessian with the two-electron integrals in core (52 arguments):
// moltype (20 characters; null: none) of the catalogue, checked before any
// work, then the arguments of ks_hessian_mole.  hess (3N,3N) eV/angstrom^2,
// dmu (3N,3) e, dalpha (3N,9) angstrom^2 out.
void ks_hessian(const char* moltype, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
                const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh,
                const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp,
                const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, const double* rho, const double* qmt,
                double* hess, double* dmu, double* dalpha) {
  // Being a statement of its own, this is finished before the job and the outputs are bound.
  // Written as an argument of the call below it would lose that guarantee, because C++ leaves the
  // order in which function arguments are evaluated unspecified. It reads natom, Zatom and xyz
  // through the raw host pointers, as no setup exists yet at this point.
  const vibration::CatalogueType* type = vibration::dispatch(moltype, natom, Zatom, xyz);
  // The job holds the inputs and bind_outputs the three result arrays. For three atoms, N = 3, so
  // hess has 9 by 9 = 81 values, dmu 9 by 3 = 27 and dalpha 9 by 9 = 81. There is no iatom,
  // dgstore or row array here: the caller asks for the full matrices and supplies no intermediate
  // store. Since everything is one expression, temporaries bound to references last until
  // molecule_hessian has returned.
  vibration::molecule_hessian(
      vibration::ks_job(
          IntegralMode::stored,
          {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
           nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
           tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
          {xyz, NofShPair, shpairlist, rho, qmt},
          {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname}),
      vibration::bind_outputs(natom, hess, dmu, dalpha), type);
}

// Kohn-Sham Hessian with integral-direct builds (53 arguments).
void ks_hessian_direct(const char* moltype, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                       const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                       const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut,
                       const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                       const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                       const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                       const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp,
                       const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                       const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                       const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                       const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
                       const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
                       const char* DFname, const double* rho, const double* qmt, double* hess, double* dmu,
                       double* dalpha) {
  // The catalogue lookup does not depend on the integral mode, so this is the same call as in
  // ks_hessian. The resulting pointer is used once, as the last argument of molecule_hessian, and
  // is not stored beyond this function.
  const vibration::CatalogueType* type = vibration::dispatch(moltype, natom, Zatom, xyz);
  // Differs from ks_hessian in two places that belong together, the direct mode and drctcut in the
  // sixth setup entry. The bind_outputs used here is the one of the vibration namespace, which
  // takes the natom pointer and the three Hessian arrays; the function of the same name in
  // secondderiv::binding has other parameters and serves the density derivatives.
  vibration::molecule_hessian(
      vibration::ks_job(
          IntegralMode::direct,
          {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
           nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
           tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
          {xyz, NofShPair, shpairlist, rho, qmt},
          {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname}),
      vibration::bind_outputs(natom, hess, dmu, dalpha), type);
}

// The generic Kohn-Sham drivers (51 and 52 arguments): no molecule type.
void ks_hessian_mole(const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                     const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                     const double* thresh_ks, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
                     const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                     const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                     const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                     const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                     const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                     const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
                     const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                     const double* ccoef, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
                     const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const char* DFname,
                     const double* rho, const double* qmt, double* hess, double* dmu, double* dalpha) {
  // With no moltype parameter there is no dispatch step, and molecule_hessian is called without
  // its type argument. The job itself is put together exactly as in ks_hessian, so the two entry
  // points differ only in what they say about the molecule type. The checks that dispatch makes on
  // moltype are therefore no part of this path.
  vibration::molecule_hessian(
      vibration::ks_job(
          IntegralMode::stored,
          {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
           nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
           tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
          {xyz, NofShPair, shpairlist, rho, qmt},
          {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname}),
      vibration::bind_outputs(natom, hess, dmu, dalpha));
}
// Integral-direct form of ks_hessian_mole, with drctcut added after ovlpcut to make 52 arguments.
// That is also the count of ks_hessian, but the lists are not interchangeable: the latter starts
// with moltype and has no drctcut. As these are C symbols without parameter types in their names,
// a linker would not detect such a mix-up.
void ks_hessian_direct_mole(const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                            const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                            const double* thresh_ks, const double* ovlpcut, const double* drctcut,
                            const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                            const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                            const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                            const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh,
                            const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                            const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp,
                            const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                            const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                            const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                            const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, const double* rho,
                            const double* qmt, double* hess, double* dmu, double* dalpha) {
  // rho and qmt enter through the molecule record as const inputs, so a converged density has to
  // be at hand before this call, just as for the three other Hessian drivers. The results leave
  // only through hess, dmu and dalpha; dmu and dalpha have the 3N by 3 and 3N by 9 shapes that
  // irintensity and rmintensity read.
  vibration::molecule_hessian(
      vibration::ks_job(
          IntegralMode::direct,
          {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
           nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
           tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
          {xyz, NofShPair, shpairlist, rho, qmt},
          {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname}),
      vibration::bind_outputs(natom, hess, dmu, dalpha));
}

}  // extern "C"
