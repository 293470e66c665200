// Binding of the C arguments shared by the response shims: the J/K set and
// the packed-integral set as typed views.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/host_arguments.hpp"
#include "response/jk_build.hpp"
#include "response/mo_transform.hpp"

namespace response::abi {

inline StoredIntegrals jk_set(int32_t n_, const int32_t* NofPair, const int32_t* nshell_, const int32_t* shltyp,
                              const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                              const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint) {
  const int32_t n = std::max(n_, 0);
  const int64_t ns = foundation::count_arg<"nshell">(nshell_), nshpair = ns * (ns + 1) / 2,
                npair = foundation::count_arg<"NofPair">(NofPair);
  const scf::ShellPairs pairs{n,
                              *nshell_,
                              foundation::CIVec(shltyp, ns),
                              *NofShPair,
                              foundation::CIVec(shpairlist, nshpair),
                              foundation::CIMat(tu, 2, nshpair),
                              foundation::CIMat(tp2pp, 7, ns),
                              foundation::CIMat(pq2i, n, n)};
  return {pairs, *NofPair, foundation::CIVec(bapairmap, int64_t{n} * (n + 1) / 2),
          foundation::CMat(Vint, npair, npair / 2 + 1)};
}

inline PackedIntegrals packed_set(int32_t n_, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i,
                                  const double* Vint) {
  const int64_t n = std::max(n_, 0), npair = foundation::count_arg<"NofPair">(NofPair);
  return {n, *NofPair, foundation::CIVec(bapairmap, n * (n + 1) / 2), foundation::CIMat(pq2i, n, n),
          foundation::CMat(Vint, npair, npair / 2 + 1)};
}

}  // namespace response::abi
