// C interface of the Hartree-Fock row blocks: the density-response term and
// the whole block, stored-integral and integral-direct, half and full.  Each
// member binds its arguments by name into the typed rows of
// vibration/hessian_job_binding.hpp.  The field-response arrays (mokppa,
// mokppb, pe, epq, pee, wee, gpe, gpee) are read for propmask 4..7 only (the
// Raman terms).
#include "vibration/hessian.h"
#include "vibration/hessian_job_binding.hpp"

using vibration::Columns;

extern "C" {

// Density-response term, stored integrals (55 arguments: graddmtr_hf's inputs
// with the dgmat store in place of atom i's block, then hrow, gmurow, galrow).
void scndeele2_hf(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                  const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
                  const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                  const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                  const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                  const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                  const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                  const int32_t* pq2i, const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr,
                  const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                  const double* ccoef, const double* Vint, const double* dipint, const double* S, const double* rho,
                  const double* eorb, const double* corb, const double* dgstore, const double* mokppa,
                  const double* mokppb, const double* pe, const double* epq, const double* pee, const double* wee,
                  const double* gpe, const double* gpee, double* hrow, double* gmurow, double* galrow) {
  // SetupArgs is filled by position, so the order of this list matters: the null sixth entry is
  // drctcut, which stored jobs do not have, and xyz is absent because it belongs to MoleculeArgs.
  // Swapping two neighbours of the same pointer type, such as nalpha and nbeta, would still
  // compile. qmt is null because the response sum contracts the dP and dW made by the route and
  // does not use the reference qmt.
  vibration::hf_stored_rows(
      {propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
       nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
       tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
      {xyz, NofShPair, shpairlist, rho, nullptr},
      {.NofPair = NofPair, .bapairmap = bapairmap, .S = S, .dipint = dipint, .Vint = Vint, .eorb = eorb, .corb = corb},
      dgstore, {mokppa, mokppb, pe, epq, pee, wee, gpe, gpee, nullptr, nullptr})
      .response_term(vibration::atom_arg(iatom, natom), Columns::full,
                     vibration::bind_block(natom, hrow, gmurow, galrow));
}
// Takes the same arguments as scndeele2_hf and differs from it in the Columns value alone. The
// column atoms run from first_column_atom to natom, while hrow keeps its full (3,3N) shape and is
// cleared first, so skipped columns come back as zeros. If the first column atom is 2 in a
// molecule of three atoms, columns 1 to 3 are zero and columns 4 to 9 are computed.
void scndeele2_hf_half(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                       const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
                       const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                       const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                       const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                       const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                       const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                       const int32_t* pq2i, const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr,
                       const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                       const double* ccoef, const double* Vint, const double* dipint, const double* S,
                       const double* rho, const double* eorb, const double* corb, const double* dgstore,
                       const double* mokppa, const double* mokppb, const double* pe, const double* epq,
                       const double* pee, const double* wee, const double* gpe, const double* gpee, double* hrow,
                       double* gmurow, double* galrow) {
  // Designated initialisers must follow the order in which StoredHfArgs declares its members.
  // north, X, T, Vne and gamma are left out and keep their null defaults, since hf_stored_rows
  // does not read them. The returned RowJob is a temporary that lives until the end of the full
  // expression, which is long enough for response_term to use its store and route; no reference to
  // it may be kept beyond that.
  vibration::hf_stored_rows(
      {propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
       nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
       tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
      {xyz, NofShPair, shpairlist, rho, nullptr},
      {.NofPair = NofPair, .bapairmap = bapairmap, .S = S, .dipint = dipint, .Vint = Vint, .eorb = eorb, .corb = corb},
      dgstore, {mokppa, mokppb, pe, epq, pee, wee, gpe, gpee, nullptr, nullptr})
      .response_term(vibration::atom_arg(iatom, natom), Columns::half,
                     vibration::bind_block(natom, hrow, gmurow, galrow));
}

// Density-response term, integral-direct (38 arguments).
void scndeele2_hf_direct(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                         const double* thresh, const double* ovlpcut, const double* drctcut, const double* dependcut,
                         const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                         const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                         const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                         const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                         const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
                         const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                         const double* expnt, const double* ccoef, const double* dgstore, double* hrow, double* gmurow,
                         double* galrow) {
  // Here drctcut fills the sixth slot, and all of MoleculeArgs except xyz is null, as this entry
  // receives no shell-pair list, rho or qmt. The response sum takes from the molecule just its
  // size, atoms, positions and basis, and gets dP and dW from the route. A change that made
  // density_response_term read m.rho would therefore break this entry, while the entries that pass
  // rho would go on working.
  vibration::hf_direct_rows(
      {propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
       nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
       tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
      {xyz, nullptr, nullptr, nullptr, nullptr}, dgstore)
      .response_term(vibration::atom_arg(iatom, natom), Columns::full,
                     vibration::bind_block(natom, hrow, gmurow, galrow));
}
// dgstore holds the blocks of all atoms, (3,n,n,2,N), also when half the columns are wanted. The
// route is given the block of iatom, and the contraction then reads the block of each column atom
// j, both found by counting atoms from 1. With n = 10 and N = 3 the store has 3*10*10*2*3 = 1800
// doubles, and the block of atom 2 starts at offset 600.
void scndeele2_hf_direct_half(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter,
                              const double* ratio, const double* thresh, const double* ovlpcut, const double* drctcut,
                              const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                              const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                              const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                              const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* nshell,
                              const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp,
                              const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                              const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                              const double* dgstore, double* hrow, double* gmurow, double* galrow) {
  // The rows are built before the arguments of the member call are evaluated, so settings,
  // molecule and store are already bound when iatom is checked. atom_arg first checks natom and
  // then uses it as the limit for iatom. Its defaulted location is taken at this call and so
  // points to this entry. bind_block gets no fifth argument, which leaves gxcrow empty, as
  // Hartree-Fock has no exchange-correlation row.
  vibration::hf_direct_rows(
      {propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
       nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
       tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
      {xyz, nullptr, nullptr, nullptr, nullptr}, dgstore)
      .response_term(vibration::atom_arg(iatom, natom), Columns::half,
                     vibration::bind_block(natom, hrow, gmurow, galrow));
}

// Whole row block, stored integrals (56 arguments: qmt after rho).
void scndemol_hf(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                 const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
                 const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                 const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                 const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                 const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                 const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                 const int32_t* pq2i, const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr,
                 const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                 const double* ccoef, const double* Vint, const double* dipint, const double* S, const double* rho,
                 const double* qmt, const double* eorb, const double* corb, const double* dgstore, const double* mokppa,
                 const double* mokppb, const double* pe, const double* epq, const double* pee, const double* wee,
                 const double* gpe, const double* gpee, double* hrow, double* gmurow, double* galrow) {
  // Unlike in the response-term entries, qmt is bound here, because E1 contracts rho with the
  // second derivatives of T and V, and qmt with those of S. The whole block clears hrow, gmurow
  // and galrow itself, so the caller need not. For a ghost atom it returns with those zeros and
  // does not call the route, but the binding has been done by then, so the other arguments must be
  // valid for such an atom too.
  vibration::hf_stored_rows(
      {propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
       nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
       tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
      {xyz, NofShPair, shpairlist, rho, qmt},
      {.NofPair = NofPair, .bapairmap = bapairmap, .S = S, .dipint = dipint, .Vint = Vint, .eorb = eorb, .corb = corb},
      dgstore, {mokppa, mokppb, pe, epq, pee, wee, gpe, gpee, nullptr, nullptr})
      .whole(vibration::atom_arg(iatom, natom), Columns::full, vibration::bind_block(natom, hrow, gmurow, galrow));
}
// Takes the same arguments as scndemol_hf. E1, E2 and the nuclear blocks all derive their first
// column atom from the one Columns value, so they agree on which columns are filled; the final sum
// still runs over all 3N columns and adds zeros in the skipped ones. The route is called with
// iatom but without the Columns value, so the choice of half or full has no bearing on gmurow and
// galrow.
void scndemol_hf_half(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                      const double* thresh, const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom,
                      const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                      const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
                      const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
                      const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                      const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                      const int32_t* pq2i, const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr,
                      const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                      const double* ccoef, const double* Vint, const double* dipint, const double* S, const double* rho,
                      const double* qmt, const double* eorb, const double* corb, const double* dgstore,
                      const double* mokppa, const double* mokppb, const double* pe, const double* epq,
                      const double* pee, const double* wee, const double* gpe, const double* gpee, double* hrow,
                      double* gmurow, double* galrow) {
  // The field arrays go in by position as well: the eight received pointers come first, and the
  // two closing nulls fill members for which this entry has no argument. All of them are double
  // pointers, so the compiler would not notice pee and wee changing places. They are bound into
  // the route when the rows are built; E1 and the nuclear blocks are not given them.
  vibration::hf_stored_rows(
      {propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,
       nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
       tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
      {xyz, NofShPair, shpairlist, rho, qmt},
      {.NofPair = NofPair, .bapairmap = bapairmap, .S = S, .dipint = dipint, .Vint = Vint, .eorb = eorb, .corb = corb},
      dgstore, {mokppa, mokppb, pe, epq, pee, wee, gpe, gpee, nullptr, nullptr})
      .whole(vibration::atom_arg(iatom, natom), Columns::half, vibration::bind_block(natom, hrow, gmurow, galrow));
}

// Whole row block, integral-direct (42 arguments).
void scndemol_hf_direct(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                        const double* thresh, const double* ovlpcut, const double* drctcut, const double* dependcut,
                        const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                        const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                        const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                        const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                        const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                        const double* rho, const double* qmt, const double* dgstore, double* hrow, double* gmurow,
                        double* galrow) {
  // Here the shell pairs, rho and qmt are bound beside xyz, because the whole block includes E1:
  // second_derivative_energy_row is given the molecule's direct data and rho, and the one-electron
  // sum reads both rho and qmt. There is no NofPair, bapairmap or stored integral to pass, since
  // the direct route is built from the started setup and the positions alone.
  vibration::hf_direct_rows(
      {propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
       nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
       tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
      {xyz, NofShPair, shpairlist, rho, qmt}, dgstore)
      .whole(vibration::atom_arg(iatom, natom), Columns::full, vibration::bind_block(natom, hrow, gmurow, galrow));
}
// Takes the same arguments as scndemol_hf_direct. Each call binds its arguments anew and allocates
// its own scratch, so a caller looping over iatom pays for this once per atom. E1 alone holds
// three arrays of 9*n*n doubles for the second derivatives of S, T and V: with n = 100 that is
// 90000 doubles or 720 kB each, about 2.2 MB together. Choosing half the columns does not make
// these arrays smaller.
void scndemol_hf_direct_half(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter, const double* ratio,
                             const double* thresh, const double* ovlpcut, const double* drctcut,
                             const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                             const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                             const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                             const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* nshell,
                             const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                             const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                             const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                             const double* cfcart, const double* expnt, const double* ccoef, const double* rho,
                             const double* qmt, const double* dgstore, double* hrow, double* gmurow, double* galrow) {
  // Results leave through views on the caller's arrays, which must hold 9*natom doubles for hrow,
  // 9 for gmurow and 27 for galrow. The first index runs fastest, and the column of direction l of
  // atom j is 3*(j-1)+l. For k = 2, j = 2 and l = 3 that is column 6, so the value lies at offset
  // 1 + 3*5 = 16 of hrow.
  vibration::hf_direct_rows(
      {propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,
       nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,
       tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},
      {xyz, NofShPair, shpairlist, rho, qmt}, dgstore)
      .whole(vibration::atom_arg(iatom, natom), Columns::half, vibration::bind_block(natom, hrow, gmurow, galrow));
}

}  // extern "C"
