// Index maps between atoms, shells, basis functions and index pairs.
//
// Packed pairs: the pairs (t, u), t >= u, of 1..n are numbered column by
// column down the lower triangle: (1,1), (2,1), ..., (n,1), (2,2), ..., (n,n).
//
// Folded storage: a symmetric array indexed by pairs (a, b), a <= b, of 1..n
// fits without its redundant half into n rows and n/2 + 1 columns.  Column a
// keeps its rows a..n while a <= n/2 + 1; a later column a is folded into
// column n + 2 - a, rows 1..n + 1 - a, which the kept part leaves free.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/array_view.hpp"

namespace foundation {

// Number of the packed pair (t, u), t >= u, of 1..n.
constexpr int64_t packed_pair(int64_t n, int64_t t, int64_t u) {
  return (u - 1) * n - (u - 1) * (u - 2) / 2 + (t - u + 1);
}

struct Fold {
  int64_t m;  // row, 1..n
  int64_t k;  // column, 1..n/2+1
};

// Folded address of the pair (i, j) in the n x (n/2+1) rectangle; (0, 0)
// when i or j is 0.  Symmetric in i and j.
constexpr Fold ij2mn(int64_t n, int64_t i, int64_t j) {
  if (i == 0 || j == 0) return {0, 0};
  const int64_t a = std::min(i, j);
  const int64_t b = std::max(i, j);
  if (a <= n / 2 + 1) return {b, a};
  return {b - a + 1, n + 2 - a};
}

// Number of columns of the folded rectangle of n pair indices.
constexpr int64_t folded_columns(int64_t n) { return n / 2 + 1; }

// smb: 2 characters per atom, natom atoms.  Stops for a charge outside 1..54.
void listkind(int32_t natom, CIVec Zatom, char* smb, int32_t& nkind, IVec kind, IVec Zkind);

struct Offsets {
  int32_t total;  // sum of the per-atom counts
  int32_t npair;  // total (total + 1) / 2
};
// offset(i) = sum of count(1..i-1); used for shells (countshell) and basis
// functions (countbase).  natom >= 1.
Offsets count_offsets(int32_t natom, CIVec count, IVec offset);

void lista2sh(int32_t natom, CIVec shloff, CIVec nshlatm, IMat a2sh);  // a2sh (2,natom)
void listsh2a(int32_t natom, CIVec shloff, int32_t nshell, IVec sh2a);
void listi2tu(int32_t n, IMat tu);  // tu (2, n(n+1)/2)
void listpq2i(int32_t n, IMat pq2i);  // pq2i (n,n)
void listtp2pp(int32_t nshell, CIVec shltyp, IMat tp2pp);  // tp2pp (7,nshell)
void listpp2tp(int32_t nshell, CIVec shltyp, int32_t nbas, IMat pp2tp);  // pp2tp (2,nbas)

inline constexpr int kMaxShellFunctions = 7;

}  // namespace foundation
