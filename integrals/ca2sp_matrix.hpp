// Cartesian-to-spherical transformation tables and their application to one
// index of a Cartesian integral block vtemp(10,10,10,10).
//
// Rows are the spherical functions in slot order, columns the Cartesian
// components, each normalised by itself:
//   matd(6,6):  columns xx, xy, xz, yy, yz, zz; rows M = -2..2 and the r^2 function;
//   matf(7,10): columns xxx, xxy, xxz, xyy, xyz, xzz, yyy, yyz, yzz, zzz; rows M = -3..3.
// Both are stored column-major, read-only, shared by every thread.
// ca2sp_matrix::d and ca2sp_matrix::f read them with 1-based indices.
#pragma once

#include <array>
#include <cstdint>
#include <source_location>
#include <string_view>

#include "integrals/ca2sp_matrix.h"

namespace ca2sp_matrix {

// matd(row, col) and matf(row, col), indices from 1; the storage is the
// exported ca2sp_matrix_matd and ca2sp_matrix_matf.
inline double d(int row, int col) { return ca2sp_matrix_matd[(row - 1) + 6 * (col - 1)]; }
inline double f(int row, int col) { return ca2sp_matrix_matf[(row - 1) + 7 * (col - 1)]; }

}  // namespace ca2sp_matrix

namespace integrals {

// The three transforms of one index: five d rows (position 6 zeroed), all six d
// rows, or the seven f rows (positions 8..10 zeroed).
enum class SphericalTransform { d5 = 5, d6 = 6, f7 = 7 };

// Applies `t` in place along index `index` (1..4) of vtemp(10,10,10,10) for every
// combination of the other three indices within `counts` (their current
// component counts, in index order).  Nothing changes when a count is <= 0.
// A derivative block carries `directions` components ahead of the four
// indices, vtemp(directions,10,10,10,10); each component is rotated alike.
void rotvtemp(int index, SphericalTransform t, const int32_t* counts, double* vtemp, int directions = 1);

// A host's counts of the three indices other than `index` (1..4), in index
// order, for a rotation of one index: each at most 10, the block's extent
// along every index, or the rotation would run past the block; counts <= 0
// stay allowed (nothing changes).  A count above 10 ends the host, named
// names[i - 1] after its index i, as an argument of the procedure at `where`.
std::array<int32_t, 3> component_counts(int index, const int32_t* n1, const int32_t* n2, const int32_t* n3,
                                        const std::array<std::string_view, 4>& names, std::source_location where);

// Copies of the tables for a host: matford fills A(6,6), matforf A(7,10).
void matford(double* A);
void matforf(double* A);

}  // namespace integrals
