// Lists of the significant shell pairs and basis-function pairs, in the packed
// pair numbering (1,1), (2,1), ..., (n,1), (2,2), ...: list(1..count) holds
// the kept pair numbers in ascending order (the rest 0), map(pair) the
// position of a pair in the list (0 when dropped).
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace integrals {

// Shell pairs (t,u) = tu(:,i) with shpairflag(t,u) = 1.
void remove_sh_pair(int32_t nshell, foundation::CIMat tu, foundation::CIMat shpairflag, int32_t& NofShPair,
                    foundation::IVec shpairlist, foundation::IVec shpairmap);

// Basis pairs p <= q whose shell pair is flagged; all function pairs of a kept
// shell pair are kept.  Walks the functions shell after shell, so the walk
// position is the packed pair number.
void remove_ba_pair(int32_t nshell, foundation::CIVec shltyp, foundation::CIMat shpairflag, int32_t& NofPair,
                    foundation::IVec bapairlist, foundation::IVec bapairmap);

// Every one of n pairs kept.
void fullpair(int32_t n, int32_t& count, foundation::IVec list, foundation::IVec map);

}  // namespace integrals
