// C interface of the counterpoise correction: one binding for the four
// procedures (stored or direct integrals; the second atom left out or not).
#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/host_arguments.hpp"
#include "scf/counterpoise.hpp"
#include "scf/job_drivers.h"

namespace {

using foundation::CIMat;
using foundation::CIVec;

// The arguments the four procedures share.
struct CpArgs {
  // A 10-character field: run gives the length 10 when it wraps the pointer, so the host has to
  // supply that many characters.
  const char* theory;
  // The members stand in the order of the braced lists in stored_args and direct_args, not in that
  // of the exported signatures, where each maxiter is followed by its own ratio and thresh. Those
  // lists are positional and neighbours share a type, so a swapped pair would still compile.
  const int32_t *maxiter_hf, *maxiter_ks;
  const double *ratio_hf, *thresh_hf, *ratio_ks, *thresh_ks;
  // m is the edge of one atom block in rhoatom and qmtatom, nbfatm the part of it an atom uses,
  // and kind the block that the atom takes.
  const int32_t *m, *natom, *nbfatm, *Zatom, *nkind, *kind, *bfoff, *nshell, *lmsh, *kcntr, *ncart, *lmncart;
  const double *xyz, *cfcart, *expnt, *ccoef;
  // The lengths follow from nshell and nbas, not from NofShPair: shpairlist has
  // nshell*(nshell+1)/2 entries, tu two rows of that length, tp2pp seven rows per shell, and pq2i
  // and shpairflag are full squares over nbas and nshell.
  const int32_t *NofShPair, *nbas, *north, *shltyp, *sh2a, *shpairlist, *tu, *tp2pp, *pp2tp, *pq2i, *shpairflag;
  // Read for every theory, Hartree-Fock included, since run sets up the grid views without looking
  // at theory.
  const int32_t* ngrid;
  // X comes before T here and in the signatures, whereas CounterpoiseInput takes S, T, north, X.
  // All three are double pointers, so only the order keeps them apart.
  const double *sxyz, *wght, *rhoatom, *qmtatom, *S, *X, *T;
  // stored: NofPair, bapairmap, Vint; direct: ovlpcut, drctcut, Vjdg
  const int32_t *NofPair = nullptr, *bapairmap = nullptr;
  // The null defaults carry meaning: run takes a null Vjdg as a call with stored integrals, and
  // the members of the other kind stay null and are not dereferenced.
  const double *Vint = nullptr, *ovlpcut = nullptr, *drctcut = nullptr, *Vjdg = nullptr;
};

// A host's call brings no RAM limit: the basis values on the grid are stored
// beside stored integrals, as the procedures' argument lists assume.
constexpr double kNoRamLimit = std::numeric_limits<double>::infinity();

// `where` is the exported procedure that a refusal names.
double run(const CpArgs& a, bool hehpl, std::source_location where = std::source_location::current()) {
  // The counts come first because every view below takes its extents from them. They are held in
  // 64 bits, so products such as n * n and n * (n + 1) / 2 are formed without 32-bit overflow.
  const int64_t N = foundation::count_arg<"natom">(a.natom, where), n = foundation::count_arg<"nbas">(a.nbas, where),
                ns = foundation::count_arg<"nshell">(a.nshell, where);
  // Shell pairs with the diagonal, order ignored: 4 shells give 4 * 5 / 2 = 10. This is both the
  // extent of the pair lists and the upper bound for NofShPair.
  const int64_t nshpair = ns * (ns + 1) / 2, m = foundation::count_arg<"m">(a.m, where),
                nk = foundation::count_arg<"nkind">(a.nkind, where);
  const int64_t ngrid = foundation::count_arg<"ngrid">(a.ngrid, where);
  // Bounded by n, because X holds north orbitals over n basis functions and cannot have more
  // independent columns than rows.
  const int32_t north = foundation::count_arg<"north">(a.north, n, where);
  // kind selects the last index of rhoatom and qmtatom, so with nkind = 2 an entry of 3 would
  // point past the last block. It is checked before those views are built.
  foundation::index_entries<"kind">(CIVec(a.kind, N), nk, where);
  foundation::index_entries<"nbfatm">(CIVec(a.nbfatm, N), m, where);  // each atom's block fits m
  // NofShPair may be smaller than nshpair when pairs were dropped, yet the list views keep the
  // full triangular extent. The same pairs go into whichever integral source is built below.
  const scf::ShellPairs pairs{
      static_cast<int32_t>(n),      static_cast<int32_t>(ns),
      CIVec(a.shltyp, ns),          foundation::count_arg<"NofShPair">(a.NofShPair, nshpair, where),
      CIVec(a.shpairlist, nshpair), CIMat(a.tu, 2, nshpair),
      CIMat(a.tp2pp, 7, ns),        CIMat(a.pq2i, n, n)};
  // One view of the basis serves both the direct integrals and the CounterpoiseInput, so the two
  // cannot disagree about shells or exponents.
  const integrals::BasisView basis = integrals::basis_view(ns, a.shltyp, a.sh2a, a.tp2pp, a.lmsh, a.kcntr, a.ncart,
                                                           a.lmncart, a.cfcart, a.expnt, a.ccoef);
  const scf::CMat xyz(a.xyz, 3, N);
  // Both live in this frame because src only points at them; they have to outlast the call to
  // scf::counterpoise at the end. Just one of the two is filled.
  std::optional<scf::StoredIntegrals> stored;
  std::optional<scf::DirectIntegrals> direct;
  scf::TwoElectronSource src;
  // The choice rests on Vjdg alone. Downstream, the source that is set decides the SCF name shown
  // in warnings, whether MP2 is possible, and how many stored pairs count against the RAM limit.
  if (a.Vjdg) {
    // ovlpcut is dereferenced only on this branch, as a stored call leaves it null.
    direct = scf::DirectIntegrals{pairs, basis, xyz, *a.ovlpcut, scf::CMat(a.Vjdg, n, n)};
    src.direct = &*direct;
    // This cutoff belongs to the source itself, while ovlpcut above went into the DirectIntegrals.
    src.drctcut = *a.drctcut;
  } else {
    // NofPair counts the basis function pairs kept, at most the full triangle: n = 4 allows up to
    // 10. It exists only for stored calls, hence the check here and not with the other counts.
    const int32_t np = foundation::count_arg<"NofPair">(a.NofPair, n * (n + 1) / 2, where);
    // The second extent np / 2 + 1 leaves room for the np * (np + 1) / 2 distinct pairs of pairs.
    // For np = 5 it is 5 x 3 = 15, an exact fit; for np = 10 it is 10 x 6 = 60, where 55 are
    // needed. bapairmap keeps the full triangle, since it covers dropped pairs too.
    stored = scf::StoredIntegrals{pairs, np, CIVec(a.bapairmap, n * (n + 1) / 2), scf::CMat(a.Vint, np, np / 2 + 1)};
    src.stored = &*stored;
  }
  // Filled by position, so the order has to follow the fields of CounterpoiseInput. The std::max
  // near the end gives X at least one column even when north is 0.
  const scf::CounterpoiseInput in{foundation::CField(a.theory, 10),
                                  {*a.maxiter_hf, *a.ratio_hf, *a.thresh_hf},
                                  {*a.maxiter_ks, *a.ratio_ks, *a.thresh_ks},
                                  static_cast<int32_t>(N),
                                  CIVec(a.nbfatm, N),
                                  CIVec(a.Zatom, N),
                                  CIVec(a.kind, N),
                                  CIVec(a.bfoff, N),
                                  xyz,
                                  scf::CArr4(a.rhoatom, m, m, 2, nk),
                                  scf::CArr4(a.qmtatom, m, m, 2, nk),
                                  basis,
                                  CIMat(a.pp2tp, 2, n),
                                  src,
                                  CIMat(a.shpairflag, ns, ns),
                                  ngrid,
                                  scf::CMat(a.sxyz, 3, ngrid),
                                  scf::CVec(a.wght, ngrid),
                                  scf::CMat(a.S, n, n),
                                  scf::CMat(a.T, n, n),
                                  north,
                                  scf::CMat(a.X, n, std::max(north, 1)),
                                  kNoRamLimit};
  // Qualified because the exported function of the same name is also visible from here. The result
  // is in eV.
  return scf::counterpoise(in, hehpl);
}

// Takes the arguments in the order of the exported signature and regroups them for CpArgs.
CpArgs stored_args(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
                   const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const int32_t* m,
                   const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const double* xyz,
                   const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const int32_t* nshell,
                   const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                   const double* cfcart, const double* expnt, const double* ccoef, const int32_t* NofShPair,
                   const int32_t* NofPair, const int32_t* nbas, const int32_t* north, const int32_t* shltyp,
                   const int32_t* sh2a, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                   const int32_t* pp2tp, const int32_t* pq2i, const int32_t* bapairmap, const int32_t* shpairflag,
                   const int32_t* ngrid, const double* sxyz, const double* wght, const double* rhoatom,
                   const double* qmtatom, const double* S, const double* X, const double* T, const double* Vint) {
  // The list ends at T; the remaining members keep their null defaults until they are set by name
  // below.
  CpArgs a{theory, maxiter_hf, maxiter_ks, ratio_hf, thresh_hf, ratio_ks, thresh_ks, m, natom, nbfatm, Zatom,
           nkind, kind, bfoff, nshell, lmsh, kcntr, ncart, lmncart, xyz, cfcart, expnt, ccoef, NofShPair, nbas,
           north, shltyp, sh2a, shpairlist, tu, tp2pp, pp2tp, pq2i, shpairflag, ngrid, sxyz, wght, rhoatom, qmtatom,
           S, X, T};
  a.NofPair = NofPair;
  a.bapairmap = bapairmap;
  // Vjdg stays null, which sends run down its stored branch.
  a.Vint = Vint;
  return a;
}

// Differs from stored_args in taking the two cutoffs and Vjdg, and neither NofPair nor bapairmap.
CpArgs direct_args(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
                   const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,
                   const double* drctcut, const int32_t* m, const int32_t* natom, const int32_t* nbfatm,
                   const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind,
                   const int32_t* bfoff, const int32_t* nshell, const int32_t* lmsh, const int32_t* kcntr,
                   const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                   const double* ccoef, const int32_t* NofShPair, const int32_t* nbas, const int32_t* north,
                   const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairlist, const int32_t* tu,
                   const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* shpairflag,
                   const int32_t* ngrid, const double* sxyz, const double* wght, const double* rhoatom,
                   const double* qmtatom, const double* S, const double* X, const double* T, const double* Vjdg) {
  CpArgs a{theory, maxiter_hf, maxiter_ks, ratio_hf, thresh_hf, ratio_ks, thresh_ks, m, natom, nbfatm, Zatom,
           nkind, kind, bfoff, nshell, lmsh, kcntr, ncart, lmncart, xyz, cfcart, expnt, ccoef, NofShPair, nbas,
           north, shltyp, sh2a, shpairlist, tu, tp2pp, pp2tp, pq2i, shpairflag, ngrid, sxyz, wght, rhoatom, qmtatom,
           S, X, T};
  a.ovlpcut = ovlpcut;
  a.drctcut = drctcut;
  // Being non-null, this pointer is what makes run build DirectIntegrals.
  a.Vjdg = Vjdg;
  return a;
}

}  // namespace

extern "C" {

// The call to run sits directly in each exported body, so that its defaulted source location is
// this procedure; moved into a shared helper, refusals would name the helper.
void counterpoise(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
    const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const int32_t* m, const int32_t* natom,
    const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind,
    const int32_t* bfoff, const int32_t* nshell, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
    const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* nshellpair,
    const int32_t* NofShPair, const int32_t* nbfpair, const int32_t* NofPair, const int32_t* nbas, const int32_t* north,
    const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
    const int32_t* pp2tp, const int32_t* pq2i, const int32_t* bapairmap, const int32_t* shpairflag,
    const int32_t* ngrid, const double* sxyz, const double* wght, const double* rhoatom, const double* qmtatom,
    const double* S, const double* X, const double* T, const double* Vint, double* Eatoms_cp) {
  // run works out the triangle from nshell instead.
  static_cast<void>(nshellpair);  // accepted, not read
  // Likewise replaced by n * (n + 1) / 2 from nbas.
  static_cast<void>(nbfpair);  // accepted, not read
  *Eatoms_cp = run(stored_args(theory, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, m, natom, nbfatm, Zatom,
                          xyz, nkind, kind, bfoff, nshell, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef,
                          NofShPair, NofPair, nbas, north, shltyp, sh2a, shpairlist, tu, tp2pp, pp2tp, pq2i, bapairmap,
                          shpairflag, ngrid, sxyz, wght, rhoatom, qmtatom, S, X, T, Vint),
                   false);
}

// The second atom is still computed, and its energy is then set to zero before summing: -10, -20
// and -5 eV give -15, not -35. With a single atom the result equals that of counterpoise.
void counterpoise_hehpl(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
    const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const int32_t* m, const int32_t* natom,
    const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind,
    const int32_t* bfoff, const int32_t* nshell, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
    const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* nshellpair,
    const int32_t* NofShPair, const int32_t* nbfpair, const int32_t* NofPair, const int32_t* nbas, const int32_t* north,
    const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
    const int32_t* pp2tp, const int32_t* pq2i, const int32_t* bapairmap, const int32_t* shpairflag,
    const int32_t* ngrid, const double* sxyz, const double* wght, const double* rhoatom, const double* qmtatom,
    const double* S, const double* X, const double* T, const double* Vint, double* Eatoms_cp) {
  static_cast<void>(nshellpair);  // accepted, not read
  static_cast<void>(nbfpair);  // accepted, not read
  *Eatoms_cp = run(stored_args(theory, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, m, natom, nbfatm, Zatom,
                          xyz, nkind, kind, bfoff, nshell, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef,
                          NofShPair, NofPair, nbas, north, shltyp, sh2a, shpairlist, tu, tp2pp, pp2tp, pq2i, bapairmap,
                          shpairflag, ngrid, sxyz, wght, rhoatom, qmtatom, S, X, T, Vint),
                   true);
}

// MP2 needs stored integrals, so here it stops at the first atom with Z > 1; hydrogen has no
// correlation term and passes.
void counterpoise_direct(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
    const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,
    const double* drctcut, const int32_t* m, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
    const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const int32_t* nshell,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const int32_t* nshellpair, const int32_t* NofShPair,
    const int32_t* nbas, const int32_t* north, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairlist,
    const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* shpairflag,
    const int32_t* ngrid, const double* sxyz, const double* wght, const double* rhoatom, const double* qmtatom,
    const double* S, const double* X, const double* T, const double* Vjdg, double* Eatoms_cp) {
  static_cast<void>(nshellpair);  // accepted, not read
  *Eatoms_cp = run(direct_args(theory, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut, m,
                          natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, nshell, lmsh, kcntr, ncart, lmncart, cfcart,
                          expnt, ccoef, NofShPair, nbas, north, shltyp, sh2a, shpairlist, tu, tp2pp, pp2tp, pq2i,
                          shpairflag, ngrid, sxyz, wght, rhoatom, qmtatom, S, X, T, Vjdg),
                   false);
}

// Combines the direct integrals with the left-out second atom; the MP2 limit of
// counterpoise_direct holds here as well.
void counterpoise_direct_hehpl(const char* theory, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
    const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,
    const double* drctcut, const int32_t* m, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
    const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const int32_t* nshell,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const int32_t* nshellpair, const int32_t* NofShPair,
    const int32_t* nbas, const int32_t* north, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairlist,
    const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* shpairflag,
    const int32_t* ngrid, const double* sxyz, const double* wght, const double* rhoatom, const double* qmtatom,
    const double* S, const double* X, const double* T, const double* Vjdg, double* Eatoms_cp) {
  static_cast<void>(nshellpair);  // accepted, not read
  *Eatoms_cp = run(direct_args(theory, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut, m,
                          natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, nshell, lmsh, kcntr, ncart, lmncart, cfcart,
                          expnt, ccoef, NofShPair, nbas, north, shltyp, sh2a, shpairlist, tu, tp2pp, pp2tp, pq2i,
                          shpairflag, ngrid, sxyz, wght, rhoatom, qmtatom, S, X, T, Vjdg),
                   true);
}

}  // extern "C"
