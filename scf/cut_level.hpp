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

// Rotates, among the orbitals o (S-orthonormal columns), the level around
// the ns-th orbital when it reaches past it, to the basis built function by
// function: each next member is the level's projection of the first basis
// function whose weight in the level's remaining part is at least half the
// largest such weight.  Nothing changes when ns is 0, m or the level is cut
// by a gap.
void settle_cut_level(int64_t ns, CMat S, detail::SpinOrbitals& o);

}  // namespace scf
