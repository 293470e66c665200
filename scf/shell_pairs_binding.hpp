// The kept shell pairs of a host's call, bound and checked.
#pragma once

#include <cstdint>
#include <source_location>

#include "scf/two_electron.hpp"

namespace scf {

// The kept shell pairs of n functions on nshell shells (both counted by the
// caller): NofShPair among the nshell(nshell+1)/2 pairs, each kept pair and
// its two shells in range (refusals name `where`, the exported procedure).
ShellPairs bind_shell_pairs(int32_t n, int32_t nshell, const int32_t* shltyp, const int32_t* NofShPair,
                            const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                            std::source_location where);

}  // namespace scf
