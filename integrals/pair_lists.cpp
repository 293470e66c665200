// Screened shell-pair and basis-pair lists.
#include "integrals/pair_lists.hpp"

namespace integrals {

void remove_sh_pair(int32_t nshell, foundation::CIMat tu, foundation::CIMat shpairflag, int32_t& NofShPair,
                    foundation::IVec shpairlist, foundation::IVec shpairmap) {
  const int64_t npair = static_cast<int64_t>(nshell) * (nshell + 1) / 2;
  int32_t count = 0;
  for (int64_t i = 1; i <= npair; ++i) {
    shpairlist(i) = 0;
    shpairmap(i) = 0;
    if (shpairflag(tu(1, i), tu(2, i)) == 1) {
      ++count;
      shpairlist(count) = static_cast<int32_t>(i);
      shpairmap(i) = count;
    }
  }
  NofShPair = count;
}

void remove_ba_pair(int32_t nshell, foundation::CIVec shltyp, foundation::CIMat shpairflag, int32_t& NofPair,
                    foundation::IVec bapairlist, foundation::IVec bapairmap) {
  int64_t w = 0;
  int32_t count = 0;
  // One block of n consecutive pair numbers, kept or dropped as a whole.
  const auto block = [&](int64_t n, bool keep) {
    for (int64_t m = 1; m <= n; ++m) {
      if (keep) {
        ++count;
        bapairlist(count) = static_cast<int32_t>(w + m);
        bapairmap(w + m) = count;
      } else {
        bapairlist(w + m) = 0;
        bapairmap(w + m) = 0;
      }
    }
    w += n;
  };
  for (int32_t i = 1; i <= nshell; ++i)
    for (int32_t j = 1; j <= shltyp(i); ++j) {
      block(shltyp(i) - j + 1, shpairflag(i, i) == 1);
      for (int32_t k = i + 1; k <= nshell; ++k) block(shltyp(k), shpairflag(k, i) == 1);
    }
  // A kept block writes its list entries at or before its own positions; clear
  // what lies behind the last kept entry, so the tail is zero.
  for (int64_t x = count + 1; x <= w; ++x) bapairlist(x) = 0;
  NofPair = count;
}

void fullpair(int32_t n, int32_t& count, foundation::IVec list, foundation::IVec map) {
  count = n;
  for (int32_t i = 1; i <= n; ++i) {
    list(i) = i;
    map(i) = i;
  }
}

}  // namespace integrals
