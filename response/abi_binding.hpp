// Binding of the C arguments shared by the response shims: the J/K set and
// the packed-integral set as typed views.
#pragma once

#include <cstdint>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "response/jk_build.hpp"
#include "response/mo_transform.hpp"

namespace response::abi {

// `where` is the exported procedure that a refusal names.
inline StoredIntegrals jk_set(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell_,
                              const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist,
                              const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap,
                              const double* Vint, std::source_location where = std::source_location::current()) {
  // The counts come first because they size the views below. As a default argument, `where` is
  // evaluated at the call, so a refusal names the exported procedure and not this helper; that is
  // why it is handed on to each check.
  const int32_t n = foundation::count_arg<"nbas">(nbas, where);
  // The full triangle bounds the kept pairs: nbas = 3 allows at most 6. The product is formed in
  // 64 bits because n(n+1) no longer fits in 32 bits from n = 46341 on.
  const int64_t ns = foundation::count_arg<"nshell">(nshell_, where), nshpair = ns * (ns + 1) / 2,
                npair = foundation::count_arg<"NofPair">(NofPair, int64_t{n} * (n + 1) / 2, where);
  const scf::ShellPairs pairs{n,
                              static_cast<int32_t>(ns),
                              foundation::CIVec(shltyp, ns),
                              foundation::count_arg<"NofShPair">(NofShPair, nshpair, where),
                              foundation::CIVec(shpairlist, nshpair),
                              foundation::CIMat(tu, 2, nshpair),
                              foundation::CIMat(tp2pp, 7, ns),
                              foundation::CIMat(pq2i, n, n)};
  const foundation::CIVec map(bapairmap, int64_t{n} * (n + 1) / 2);
  // Both checks are called for their refusals alone and must precede the return, since the J/K
  // build indexes through these tables.
  foundation::kept_shell_pairs(pairs.shpairlist, pairs.tu, pairs.NofShPair, ns, where);
  foundation::pair_tables(pairs.pq2i, map, npair, where);
  // NofPair/2+1 columns hold one triangle of the symmetric pair matrix: 5 pairs give 5 x 3 = 15 =
  // 5·6/2 values, 4 pairs give 12 places for 10.
  return {pairs, static_cast<int32_t>(npair), map, foundation::CMat(Vint, npair, npair / 2 + 1)};
}

// The same binding without the shell tables, for procedures that work from basis pairs alone; the
// shell-pair check therefore has no counterpart here.
inline PackedIntegrals packed_set(const int32_t* n_, const int32_t* NofPair, const int32_t* bapairmap,
                                  const int32_t* pq2i, const double* Vint,
                                  std::source_location where = std::source_location::current()) {
  const int64_t n = foundation::count_arg<"n">(n_, where),
                npair = foundation::count_arg<"NofPair">(NofPair, n * (n + 1) / 2, where);
  const foundation::CIVec map(bapairmap, n * (n + 1) / 2);
  const foundation::CIMat pairs(pq2i, n, n);
  foundation::pair_tables(pairs, map, npair, where);
  return {n, static_cast<int32_t>(npair), map, pairs, foundation::CMat(Vint, npair, npair / 2 + 1)};
}

}  // namespace response::abi
