// C interface of the Coulomb and exchange builds.
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "scf/direct_potential.hpp"
#include "scf/shell_pairs_binding.hpp"
#include "scf/two_electron.h"
#include "scf/two_electron.hpp"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

// The kept shell pairs, checked; `where` is the exported procedure that a
// refusal names.
scf::ShellPairs shell_pairs(const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair,
                            const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                            std::source_location where) {
  // `where` has no default in this function: a default would be evaluated at the call in stored or
  // direct and name that helper instead of the export.
  return scf::bind_shell_pairs(foundation::count_arg<"nbas">(nbas, where), foundation::count_arg<"nshell">(nshell, where),
                               shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, where);
}

// Gathers the raw pointers of a stored build into one StoredIntegrals. The default `where` is
// evaluated at the call, so it names the exported function as long as that function leaves the
// argument out.
scf::StoredIntegrals stored(const int32_t* nbas_, const int32_t* NofPair_, const int32_t* nshell, const int32_t* shltyp,
                            const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                            const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint,
                            std::source_location where = std::source_location::current()) {
  const int32_t n = foundation::count_arg<"nbas">(nbas_, where);
  // n(n+1)/2 is the number of unordered function pairs, 6 for n = 3. n is widened first because
  // n(n+1) leaves the int32 range from n = 46341 on.
  const int32_t npair = foundation::count_arg<"NofPair">(NofPair_, int64_t{n} * (n + 1) / 2, where);
  // The column count npair / 2 + 1 rounds down and must match h in for_each_run_of_share: 6 kept
  // pairs give a 6 by 4 array, from which the walk reads 21 integrals, one for each unordered pair
  // of positions.
  const scf::StoredIntegrals in{shell_pairs(nbas_, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, where),
                                npair, CIVec(bapairmap, int64_t{n} * (n + 1) / 2), CMat(Vint, npair, npair / 2 + 1)};
  // kept_positions writes at the index it finds in bapairmap, into vectors of NofPair + 1 entries,
  // so the tables pass through here with npair before a build walks them.
  foundation::pair_tables(in.pairs.pq2i, in.bapairmap, npair, where);
  return in;
}

// The counterpart of stored for builds that compute their integrals on the fly: it takes no
// NofPair, bapairmap or Vint, but the basis, the atoms' places and Vjdg for the screening.
scf::DirectIntegrals direct(const int32_t* natom_, const double* xyz, const int32_t* nbas_, const int32_t* nshell_,
                            const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                            const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                            const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                            const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut,
                            const double* Vjdg, std::source_location where = std::source_location::current()) {
  const int32_t n = foundation::count_arg<"nbas">(nbas_, where);
  const int64_t ns = foundation::count_arg<"nshell">(nshell_, where),
                natom = foundation::count_arg<"natom">(natom_, where);
  const scf::ShellPairs pairs = shell_pairs(nbas_, nshell_, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, where);
  foundation::shell_tables(pairs.shltyp, CIVec(sh2a, ns), CIVec(kcntr, ns), pairs.tp2pp, CIMat(ncart, 7, ns), natom, n,
                           where);
  // A direct build has no kept basis positions, so the position map is an empty view with count 0
  // and only pq2i has content.
  foundation::pair_tables(pairs.pq2i, CIVec(), 0, where);
  // ovlpcut is dereferenced here, so it must point to a double whatever its value.
  return {pairs,
          integrals::basis_view(ns, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
          CMat(xyz, 3, natom), *ovlpcut, CMat(Vjdg, n, n)};
}

}  // namespace

extern "C" {

// With xfrac 0 the build takes the Coulomb-only path; otherwise two bitwise equal spin densities
// are contracted as a single spin.
void calcvdrctxch(const int32_t* nbas,        // in
                  const int32_t* NofPair,     // in: kept basis pairs
                  const int32_t* nshell,      // in
                  const int32_t* shltyp,      // in (nshell)
                  const int32_t* NofShPair,   // in: kept shell pairs
                  const int32_t* shpairlist,  // in (nshell(nshell+1)/2)
                  const int32_t* tu,          // in (2, nshell(nshell+1)/2)
                  const int32_t* tp2pp,       // in (7,nshell)
                  const int32_t* pq2i,        // in (n,n)
                  const int32_t* bapairmap,   // in (n(n+1)/2)
                  const double* Vint,         // in (NofPair, NofPair/2+1), eV
                  const double* rho,          // in (n,n,2)
                  const double* xfrac,        // in
                  double* V) {                // out (n,n,2), eV
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  scf::calcvdrctxch(stored(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
                    CArr3(rho, n, n, 2), *xfrac, Arr3(V, n, n, 2));
}

// Runs the same stored build with a spin count of 0 and xfrac 0.0. rho still needs both spins, as
// J comes from their sum.
void calcvhartree(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                  const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                  const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* rho, double* V) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  scf::calcvhartree(stored(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
                    CArr3(rho, n, n, 2), Arr3(V, n, n, 2));
}

// V is added to, not rebuilt: on entry it must hold the potential of rhoold for the result to be
// that of rho, within the screening. Both terms are linear in the density, so an all-zero rhoold
// adds the potential of rho itself. xfrac must stay the same from call to call, or V mixes
// exchange of different scales.
void updatedrctxch(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
                   const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                   const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
                   const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                   const double* expnt, const double* ccoef, const double* ovlpcut, const double* drctcut,
                   const double* Vjdg, const double* rhoold, const double* rho, const double* xfrac, double* V) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  scf::updatedrctxch(direct(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh,
                            kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, Vjdg),
                     *drctcut, CArr3(rhoold, n, n, 2), CArr3(rho, n, n, 2), *xfrac, Arr3(V, n, n, 2));
}

// Adds only the Coulomb part of the density change, so a V that already holds exchange would keep
// that of rhoold.
void updatehartree(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
                   const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                   const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
                   const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                   const double* expnt, const double* ccoef, const double* ovlpcut, const double* drctcut,
                   const double* Vjdg, const double* rhoold, const double* rho, double* V) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  scf::updatehartree(direct(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh,
                            kcntr, ncart, lmncart, cfcart, expnt, ccoef, ovlpcut, Vjdg),
                     *drctcut, CArr3(rhoold, n, n, 2), CArr3(rho, n, n, 2), Arr3(V, n, n, 2));
}

// Answers for a single quartet. The densities enter through their difference, so equal rhoold and
// rho give flag 0 for a positive threshold.
void screening(const int32_t* nbas,       // in
               const int32_t* nshell,     // in
               const int32_t* shltyp,     // in (nshell)
               const int32_t* tp2pp,      // in (7,nshell)
               const int32_t* W, const int32_t* X, const int32_t* Y, const int32_t* Z,  // in: shells
               const double* Vjdg,        // in (n,n), eV
               const double* rhoold,      // in (n,n,2)
               const double* rho,         // in (n,n,2)
               const double* threshold,   // in, eV
               int32_t* flag) {           // out
  const int64_t n = foundation::count_arg<"nbas">(nbas), ns = foundation::count_arg<"nshell">(nshell);
  // The quartet test needs only the shell types and the slot map, so the other tables are empty
  // views and the atom count is 0.
  foundation::shell_tables(CIVec(shltyp, ns), CIVec(), CIVec(), CIMat(tp2pp, 7, ns), CIMat(), 0, n);
  *flag = scf::screening(CIVec(shltyp, ns), CIMat(tp2pp, 7, ns), foundation::index_arg<"W">(W, ns),
                         foundation::index_arg<"X">(X, ns), foundation::index_arg<"Y">(Y, ns),
                         foundation::index_arg<"Z">(Z, ns), CMat(Vjdg, n, n), CArr3(rhoold, n, n, 2),
                         CArr3(rho, n, n, 2), *threshold);
}

}  // extern "C"
