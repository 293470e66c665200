// C interface of the one-electron matrices, the orthogonaliser and the pair
// lists.
#include "foundation/host_arguments.hpp"
#include "integrals/integrals.h"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/orthog_basis.hpp"
#include "integrals/pair_lists.hpp"

using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

namespace integrals {

// Wraps the arrays of a C caller in sized views and hands them to the C++ routines of the
// integrals namespace, which fill the caller's own output arrays. Each entry point reads its
// counts first, because the extents of the views depend on them. The two matrix routines share
// host_basis_view, which passes the basis tables to shell_tables with the atom and function counts
// before any integral is computed. The pair-list routines need no basis view; the two that screen
// pairs size their lists as n(n+1)/2.
BasisView host_basis_view(int64_t natom, int64_t nbas, int64_t nshell, const int32_t* shltyp, const int32_t* sh2a,
                          const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                          const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                          std::source_location where) {
  const BasisView b = basis_view(nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef);
  // The location is forwarded as received, so shell_tables gets the one supplied to this function
  // and not a place inside it.
  foundation::shell_tables(b.shltyp, b.sh2a, b.kcntr, b.tp2pp, b.ncart, natom, nbas, where);
  return b;
}

}  // namespace integrals

extern "C" {

void calcmtrx(const int32_t* natom_, const int32_t* Zatom_, const double* xyz_, const int32_t* nbas_,
              const int32_t* nshell_, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
              const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
              const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut_,
              int32_t* shpairflag_,  // out (nshell,nshell)
              double* S_,            // out (nbas,nbas)
              double* T_,            // out (nbas,nbas)
              double* Vne_,          // out (nbas,nbas)
              double* dipint_) {     // out (nbas,nbas,3)
  const int32_t natom = foundation::count_arg<"natom">(natom_), nbas = foundation::count_arg<"nbas">(nbas_),
                nshell = foundation::count_arg<"nshell">(nshell_);
  const double ovlpcut = *ovlpcut_;
  const CIVec Zatom(Zatom_, natom);
  const CMat xyz(xyz_, 3, natom);
  // basis_view itself receives only nshell; natom and nbas go along solely for the shell_tables
  // call.
  const integrals::BasisView b = integrals::host_basis_view(natom, nbas, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr,
                                                            ncart, lmncart, cfcart, expnt, ccoef);
  // The flags are indexed by shell pair and the matrices below by function pair, hence the two
  // different extents.
  const foundation::IMat shpairflag(shpairflag_, nshell, nshell);
  const foundation::Mat S(S_, nbas, nbas), T(T_, nbas, nbas), Vne(Vne_, nbas, nbas);
  const foundation::Arr3 dipint(dipint_, nbas, nbas, 3);
  integrals::calcmtrx(natom, Zatom, xyz, nbas, b, ovlpcut, shpairflag, S, T, Vne, dipint);
}

void calcvout(const int32_t* natom_, const int32_t* charge_, const double* xyz_, const int32_t* nbas_,
              const int32_t* nshell_, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
              const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
              const double* cfcart, const double* expnt, const double* ccoef,
              double* V_) {  // out (nbas,nbas)
  const int32_t natom = foundation::count_arg<"natom">(natom_), nbas = foundation::count_arg<"nbas">(nbas_),
                nshell = foundation::count_arg<"nshell">(nshell_);
  // The charges are a separate input here, so the attraction of a different set of charges on the
  // same atoms can be had without S, T or the dipoles.
  const CIVec charge(charge_, natom);
  const CMat xyz(xyz_, 3, natom);
  const integrals::BasisView b = integrals::host_basis_view(natom, nbas, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr,
                                                            ncart, lmncart, cfcart, expnt, ccoef);
  const foundation::Mat V(V_, nbas, nbas);
  integrals::calcvout(natom, charge, xyz, nbas, b, V);
}

void orthog_basis(const int32_t* nbas_, const double* S_, const double* dependcut_,
                  int32_t* north,  // out
                  double* X_) {    // out (nbas,nbas)
  const int32_t nbas = foundation::count_arg<"nbas">(nbas_);
  const double dependcut = *dependcut_;
  // Clamping gives empty views instead of negative extents. The unclamped nbas is still passed on,
  // so a value below 1 that gets this far meets the stop in integrals::orthog_basis.
  const int64_t n = nbas > 0 ? nbas : 0;
  const CMat S(S_, n, n);
  const foundation::Mat X(X_, n, n);
  integrals::orthog_basis(nbas, S, dependcut, *north, X);
}

void remove_sh_pair(const int32_t* nshell_, const int32_t* tu_, const int32_t* shpairflag_,
                    int32_t* NofShPair,     // out
                    int32_t* shpairlist_,   // out (nshell(nshell+1)/2)
                    int32_t* shpairmap_) {  // out (nshell(nshell+1)/2)
  const int32_t nshell = foundation::count_arg<"nshell">(nshell_);
  // The cast comes before the product because 32 bits can overflow even when the halved result
  // fits: 50000 shells give 2500050000 before halving and 1250025000 after.
  const int64_t npair = static_cast<int64_t>(nshell) * (nshell + 1) / 2;
  // remove_sh_pair uses these entries as subscripts of shpairflag, so they go through
  // index_entries with nshell as the limit first. For 3 shells there are 6 pairs and 12 entries.
  foundation::index_entries<"tu">(CIVec(tu_, 2 * npair), nshell);  // each pair's two shells
  const CIMat tu(tu_, 2, npair);
  const CIMat shpairflag(shpairflag_, nshell, nshell);
  // Both lists have full length since the number of kept pairs is known only after the walk;
  // unused entries become 0.
  const foundation::IVec shpairlist(shpairlist_, npair), shpairmap(shpairmap_, npair);
  integrals::remove_sh_pair(nshell, tu, shpairflag, *NofShPair, shpairlist, shpairmap);
}

void remove_ba_pair(const int32_t* nbas_, const int32_t* nshell_, const int32_t* shltyp_,
                    const int32_t* shpairflag_,
                    int32_t* NofPair,       // out
                    int32_t* bapairlist_,   // out (nbas(nbas+1)/2)
                    int32_t* bapairmap_) {  // out (nbas(nbas+1)/2)
  (void)nbas_;
  const int32_t nshell = foundation::count_arg<"nshell">(nshell_);
  const CIVec shltyp(shltyp_, nshell);
  const CIMat shpairflag(shpairflag_, nshell, nshell);
  // The function count is summed from the shell sizes and nbas_ is ignored, so the list length
  // matches the walk in remove_ba_pair. Shells of 1 and 3 functions give nbas = 4 and 10 pairs,
  // and the walk advances 1+3, then 3, 2 and 1.
  int64_t nbas = 0;
  for (int32_t i = 1; i <= nshell; ++i) nbas += shltyp(i);
  const int64_t npair = nbas * (nbas + 1) / 2;
  const foundation::IVec bapairlist(bapairlist_, npair), bapairmap(bapairmap_, npair);
  integrals::remove_ba_pair(nshell, shltyp, shpairflag, *NofPair, bapairlist, bapairmap);
}

void fullpair(const int32_t* n_, int32_t* count,
              int32_t* list_,   // out (n)
              int32_t* map_) {  // out (n)
  const int32_t n = foundation::count_arg<"n">(n_);
  // With n = 0 the views are empty, the loop writes nothing and the count is 0.
  const int64_t len = n > 0 ? n : 0;
  integrals::fullpair(n, *count, foundation::IVec(list_, len), foundation::IVec(map_, len));
}

}  // extern "C"
