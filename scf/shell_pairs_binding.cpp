/*
 * Wraps the host's raw shell-pair arrays in sized views, then checks the kept pairs against the
 * shell count.
 */
#include "scf/shell_pairs_binding.hpp"

#include "foundation/host_arguments.hpp"

namespace scf {

ShellPairs bind_shell_pairs(int32_t n, int32_t nshell, const int32_t* shltyp, const int32_t* NofShPair,
                            const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                            std::source_location where) {
  // Widened before multiplying, so a large nshell cannot overflow 32 bits; nshell = 4 gives 10.
  const int64_t npair = int64_t{nshell} * (nshell + 1) / 2;
  const ShellPairs p{n,
                     nshell,
                     CIVec(shltyp, nshell),
                     foundation::count_arg<"NofShPair">(NofShPair, npair, where),
                     CIVec(shpairlist, npair),
                     CIMat(tu, 2, npair),
                     CIMat(tp2pp, 7, nshell),
                     CIMat(pq2i, n, n)};
  // Comes after count_arg has dealt with NofShPair, which it takes as an argument.
  foundation::kept_shell_pairs(p.shpairlist, p.tu, p.NofShPair, nshell, where);
  return p;
}

}  // namespace scf
