// The kinds (lo, hi) of a pair of shells by rank (0 s, 1 sp, 2 d):
// s s < s sp < sp sp < s d < sp d < d d.
#pragma once

namespace integrals::eri::joint {

inline constexpr int kPairKinds[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}};

}  // namespace integrals::eri::joint
