// The 21 canonical classes of the axis-frame driver by code, and the
// permutations that take a caller's quartet to them.
#pragma once

namespace integrals::eri::axis {

// Angular momenta of the canonical shells 1..4 of class code 1..21.
inline constexpr int kClassL[22][4] = {
    {0, 0, 0, 0},                                              // unused
    {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1},    // ss|ss ss|sp ss|pp sp|sp
    {0, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 2}, {0, 0, 1, 2},    // sp|pp pp|pp ss|sd ss|pd
    {0, 1, 0, 2}, {0, 0, 2, 2}, {0, 1, 1, 2}, {0, 2, 0, 2},    // sp|sd ss|dd sp|pd sd|sd
    {1, 1, 0, 2}, {0, 1, 2, 2}, {0, 2, 1, 2}, {1, 1, 1, 2},    // pp|sd sp|dd sd|pd pp|pd
    {0, 2, 2, 2}, {1, 1, 2, 2}, {1, 2, 1, 2}, {1, 2, 2, 2},    // sd|dd pp|dd pd|pd pd|dd
    {2, 2, 2, 2}};                                             // dd|dd

// Rows of the permutation table: canonical shells 1..4 = caller shells.
inline constexpr int kIntijkl[9][4] = {{0, 0, 0, 0},
                                       {1, 2, 3, 4}, {2, 1, 3, 4}, {1, 2, 4, 3}, {3, 4, 1, 2},
                                       {2, 1, 4, 3}, {3, 4, 2, 1}, {4, 3, 1, 2}, {4, 3, 2, 1}};

}  // namespace integrals::eri::axis
