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
#include <utility>
#include <vector>

#include "foundation/array_view.hpp"
#include "grid/sphere_frame.hpp"
#include "scf/atom_frame.hpp"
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

// The functions a level's members are built from, in basis order: each basis
// function (a real solid harmonic of its shell) laid in the molecule's sphere
// frame, as a combination of the functions of its shell.  Built from the
// frame, the members turn with the molecule, and a Pi radical's hole sits
// where it sits in every orientation: along an axis of the grid's spheres,
// where the grid keeps the molecule's mirror planes, so no grid anisotropy
// turns it from cycle to cycle.
using FunctionsInFrame = FunctionLists;

// pp2tp (2,n), lmsh (2,7,nshell), sh2a (nshell).
FunctionsInFrame functions_in_frame(const grid::SphereFrame& frame, foundation::CIMat pp2tp,
                                    foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a);

// Rotates, among the orbitals o (S-orthonormal columns), the level around
// the ns-th orbital when it reaches past it, to the basis built function by
// function: each next member is the level's projection of the first function
// (of `in_frame`, else of the basis) whose weight in the level's remaining
// part is at least kMemberShare of the largest such weight.  Nothing changes
// when ns is 0, m or the level is cut by a gap.
void settle_cut_level(int64_t ns, CMat S, detail::SpinOrbitals& o, const FunctionsInFrame* in_frame = nullptr);

}  // namespace scf
