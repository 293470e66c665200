// Cartesian-to-spherical transformation tables and their application to one
// index of a Cartesian integral block vtemp(10,10,10,10).
//
// Rows are the spherical functions in slot order, columns the Cartesian
// components, each normalised by itself:
//   matd(6,6):  columns xx, xy, xz, yy, yz, zz; rows M = -2..2 and the r^2 function;
//   matf(7,10): columns xxx, xxy, xxz, xyy, xyz, xzz, yyy, yyz, yzz, zzz; rows M = -3..3.
// Both are stored column-major, read-only, shared by every thread.
#pragma once

#include <cstdint>

namespace ca2sp_matrix {

inline constexpr double kR3h = 0.8660254037844386;  // sqrt(3)/2
inline constexpr double kR5 = 0.4472135954999579;   // 1/sqrt(5)

inline constexpr double matd[36] = {
    0, 0, -0.5, 0, kR3h, kR5,   // xx
    1, 0, 0, 0, 0, 0,           // xy
    0, 0, 0, 1, 0, 0,           // xz
    0, 0, -0.5, 0, -kR3h, kR5,  // yy
    0, 1, 0, 0, 0, 0,           // yz
    0, 0, 1, 0, 0, kR5,         // zz
};

inline constexpr double matf[70] = {
    0, 0, 0, 0, -0.6123724356957945, 0, 0.7905694150420948,                 // xxx
    1.0606601717798212, 0, -0.27386127875258304, 0, 0, 0, 0,                // xxy
    0, 0, 0, -0.6708203932499369, 0, 0.8660254037844386, 0,                 // xxz
    0, 0, 0, 0, -0.27386127875258304, 0, -1.0606601717798212,               // xyy
    0, 1, 0, 0, 0, 0, 0,                                                    // xyz
    0, 0, 0, 0, 1.0954451150103321, 0, 0,                                   // xzz
    -0.7905694150420948, 0, -0.6123724356957945, 0, 0, 0, 0,                // yyy
    0, 0, 0, -0.6708203932499369, 0, -0.8660254037844386, 0,                // yyz
    0, 0, 1.0954451150103321, 0, 0, 0, 0,                                   // yzz
    0, 0, 0, 1, 0, 0, 0,                                                    // zzz
};

// matd(row, col) and matf(row, col), indices from 1.
constexpr double d(int row, int col) { return matd[(row - 1) + 6 * (col - 1)]; }
constexpr double f(int row, int col) { return matf[(row - 1) + 7 * (col - 1)]; }

}  // namespace ca2sp_matrix

namespace integrals {

// The three transforms of one index: five d rows (position 6 zeroed), all six d
// rows, or the seven f rows (positions 8..10 zeroed).
enum class SphericalTransform { d5 = 5, d6 = 6, f7 = 7 };

// Applies `t` in place along index `index` (1..4) of vtemp(10,10,10,10) for every
// combination of the other three indices within `counts` (their current
// component counts, in index order).  Nothing changes when a count is <= 0.
void rotvtemp(int index, SphericalTransform t, const int32_t* counts, double* vtemp);

// Copies of the tables for a host: matford fills A(6,6), matforf A(7,10).
void matford(double* A);
void matforf(double* A);

}  // namespace integrals
