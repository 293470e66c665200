// The orbitals of a degenerate level that the occupation cuts through.
//
// When the last occupied orbital and the first empty one of a spin have the
// same energy (a doublet's half-filled pi level started from spherical free
// atoms), the eigensolver returns some basis of the level, chosen by the
// rounding of the Fock matrix, and aufbau occupies its first members: which
// component is occupied, and so the whole state the SCF then follows, would
// depend on the order of the threads' sums.  The level is given a basis
// that depends on its span only, so the same component is occupied at every
// thread count.
#pragma once

#include <cstdint>

#include "scf/fock_solve.hpp"

namespace scf {

// Energies closer than this (eV) form one level; far above the rounding of
// the orbital energies (about 1e-11 eV), far below a level split by the
// state itself.
inline constexpr double kDegenerateLevel = 1.0e-7;

// A basis function qualifies as the next member's source when its weight in
// the level's remaining part is at least this share of the largest weight.
// A weight exactly at the share would leave the choice to rounding, so the
// share is no ratio that a symmetric orientation gives: not 1/2 (a Pi level
// in a coordinate plane at 45 degrees weighs 1, 1/2, 1/2 on pz, px, py), nor
// any ratio of weights that a one- or two-member level along a direction of
// whole numbers up to 40 gives (1/3, 2/5, 4/9, ...).  Rounding moves a
// weight by about 1e-15 of the largest, so every such orientation stays on
// one side.
inline constexpr double kMemberShare = 0.43;

// Rotates, among the orbitals o (S-orthonormal columns), the level around
// the ns-th orbital when it reaches past it, to the basis built function by
// function: each next member is the level's projection of the first basis
// function whose weight in the level's remaining part is at least
// kMemberShare of the largest such weight.  Nothing changes when ns is 0, m
// or the level is cut by a gap.
void settle_cut_level(int64_t ns, CMat S, detail::SpinOrbitals& o);

}  // namespace scf
