// C interface of the stored two-electron integrals and the screening diagonal.
#include <cstring>

#include "foundation/host_arguments.hpp"
#include "foundation/index_maps.hpp"
#include "integrals/integrals.h"
#include "integrals/stored_integrals.hpp"

using foundation::CIMat;
using foundation::CIVec;

namespace {

// The kept shell pairs (and, with bapairmap and pq2i, the kept basis pairs),
// checked.
integrals::KeptPairs bind_kept(int32_t nshell, int32_t nbas, const int32_t* NofShPair, const int32_t* shpairlist,
                               const int32_t* tu, const int32_t* NofPair, const int32_t* bapairmap,
                               const int32_t* pq2i, std::source_location where) {
  // The product is formed in 64 bits before the halving, because a 32-bit nshell * (nshell + 1)
  // overflows from nshell = 46341 on. For nshell = 4 it gives 4 * 5 / 2 = 10 possible pairs, the
  // length of shpairlist and the column count of tu.
  const int64_t nshellpair = static_cast<int64_t>(nshell) * (nshell + 1) / 2;
  integrals::KeptPairs kept;
  kept.NofShPair = foundation::count_arg<"NofShPair">(NofShPair, nshellpair, where);
  kept.shpairlist = CIVec(shpairlist, nshellpair);
  kept.tu = CIMat(tu, 2, nshellpair);
  // Needs the count and both views set above. The location in where was taken in the exported
  // function, so a report points there and not to this helper.
  foundation::kept_shell_pairs(kept.shpairlist, kept.tu, kept.NofShPair, nshell, where);
  // A null NofPair marks a caller that works with shell pairs alone, as calcvjdg does; the
  // basis-pair fields then stay as constructed and must not be relied on. With a count present,
  // bapairmap and pq2i must be real tables too, since NofPair is the one pointer tested.
  if (NofPair != nullptr) {
    kept.NofPair = foundation::count_arg<"NofPair">(NofPair, static_cast<int64_t>(nbas) * (nbas + 1) / 2, where);
    kept.bapairmap = CIVec(bapairmap, static_cast<int64_t>(nbas) * (nbas + 1) / 2);
    kept.pq2i = CIMat(pq2i, nbas, nbas);
    foundation::pair_tables(kept.pq2i, kept.bapairmap, kept.NofPair, where);
  }
  return kept;
}

// Starts from P and lets Q, R and S replace it when larger, so shells 3, 5, 2, 5 give 5.
int64_t max_shell(const int32_t* P, const int32_t* Q, const int32_t* R, const int32_t* S) {
  int64_t m = *P;
  for (const int32_t* x : {Q, R, S}) m = *x > m ? *x : m;
  return m;
}

}  // namespace

extern "C" {

// The pairs to compute come from shpairlist and tu, so ovlpcut has no effect here. The scalar
// counts are read first because they size the views built after them.
void calcvint(const int32_t* natom_, const double* xyz_, const int32_t* nbas_, const int32_t* nshell_,
              const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair_, const int32_t* shpairlist_,
              const int32_t* tu_, const int32_t* tp2pp, const int32_t* NofPair_, const int32_t* bapairmap_,
              const int32_t* pq2i_, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
              const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
              const double* ovlpcut,
              double* Vint_) {  // out (NofPair, NofPair/2+1), eV
  (void)ovlpcut;
  const int32_t natom = foundation::count_arg<"natom">(natom_), nbas = foundation::count_arg<"nbas">(nbas_),
                nshell = foundation::count_arg<"nshell">(nshell_);
  const foundation::CMat xyz(xyz_, 3, natom);
  const integrals::KeptPairs kept =
      bind_kept(nshell, nbas, NofShPair_, shpairlist_, tu_, NofPair_, bapairmap_, pq2i_,
                std::source_location::current());
  const integrals::BasisView b = integrals::host_basis_view(natom, nbas, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr,
                                                            ncart, lmncart, cfcart, expnt, ccoef);
  // The symmetric pair-by-pair matrix is stored folded into about half its columns. With NofPair =
  // 6 the array has 6 / 2 + 1 = 4 columns, 24 places for the 21 distinct values. A caller must
  // allocate by the kept count, not by the full number of basis pairs.
  const foundation::Mat Vint(Vint_, kept.NofPair, foundation::folded_columns(kept.NofPair));
  integrals::calcvint(xyz, b, kept, Vint);
}

void calcvjdg(const int32_t* natom_, const double* xyz_, const int32_t* nbas_, const int32_t* nshell_,
              const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair_, const int32_t* shpairlist_,
              const int32_t* tu_, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
              const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
              const double* ccoef, const double* ovlpcut,
              double* Vjdg_) {  // out (nbas,nbas), eV
  (void)ovlpcut;
  const int32_t natom = foundation::count_arg<"natom">(natom_), nbas = foundation::count_arg<"nbas">(nbas_),
                nshell = foundation::count_arg<"nshell">(nshell_);
  const foundation::CMat xyz(xyz_, 3, natom);
  // The diagonal is indexed directly by two basis functions, so the compressed pair numbering is
  // not needed and its three tables are passed as null.
  const integrals::KeptPairs kept = bind_kept(nshell, nbas, NofShPair_, shpairlist_, tu_, nullptr, nullptr, nullptr,
                                                  std::source_location::current());
  const integrals::BasisView b = integrals::host_basis_view(natom, nbas, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr,
                                                            ncart, lmncart, cfcart, expnt, ccoef);
  const foundation::Mat Vjdg(Vjdg_, nbas, nbas);
  integrals::calcvjdg(xyz, b, kept, Vjdg);
}

void deformv(const double* x, const int32_t* shltyp, const int32_t* tp2pp, const int32_t* nbas_,
             const int32_t* bapairmap_, const int32_t* pq2i_, const int32_t* R, const int32_t* S, const int32_t* P,
             const int32_t* Q,
             const double* vquartet,  // in (7,7,7,7)
             int32_t* nRS,            // out
             int32_t* nPQ,            // out
             int32_t* pairs,          // out (2,49,49)
             double* values) {        // out (49,49)
  (void)x;
  const int32_t nbas = foundation::count_arg<"nbas">(nbas_);
  const int64_t npair = static_cast<int64_t>(nbas) * (nbas + 1) / 2;
  // The four shells number the shell tables, so each is at least 1.
  foundation::count_arg<"R", 1>(R);
  foundation::count_arg<"S", 1>(S);
  foundation::count_arg<"P", 1>(P);
  foundation::count_arg<"Q", 1>(Q);
  // The interface carries no shell count, so the largest of the four shell numbers serves as the
  // extent; the shell tables must reach at least that far.
  const int64_t nshell = max_shell(P, Q, R, S);
  // Just shltyp and tp2pp are supplied. The gathering step may therefore use no coordinates,
  // exponents or contraction data through this view.
  const integrals::BasisView b = integrals::host_basis_view(0, nbas, nshell, shltyp, nullptr, tp2pp, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr, nullptr);
  const CIVec bapairmap(bapairmap_, npair);
  const CIMat pq2i(pq2i_, nbas, nbas);
  // No kept count is passed in, so the full triangle npair stands in as the limit for the pair
  // numbers.
  foundation::pair_tables(pq2i, bapairmap, npair);
  integrals::GatheredBlock out;
  integrals::deformv(b, bapairmap, pq2i, *R, *S, *P, *Q, vquartet, out);
  *nRS = out.nRS;
  *nPQ = out.nPQ;
  // Both arrays are copied whole, whatever nRS and nPQ are, so the caller needs room for 2 * 49 *
  // 49 integers and 49 * 49 doubles even for a quartet of s shells.
  std::memcpy(pairs, out.pairs, sizeof out.pairs);
  std::memcpy(values, out.values, sizeof out.values);
}

}  // extern "C"
