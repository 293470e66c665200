// A frame fixed to the molecule around one of its atoms, and the rotation of
// that atom's one-centre block into it.
//
// A free atom's state has a shape (the d hole of K..Zn, the open p shell of
// C or O) along particular lab axes.  Placed as it is among ghosts that turn
// with the molecule, it would land on different states for different
// orientations of the same molecule.  Turned into the frame below, it stands
// in the same relation to the other centres however the molecule is oriented
// or its atoms are ordered, and along the axes of their symmetry about the
// atom, where the SCF keeps it.
//
// The frame of atom i (columns x, y, z, lab axes, R maps frame to lab
// vectors) comes from the principal axes of M = sum d d^T / |d|^4 over the
// directions d to the other centres (ghosts count), eigenvalues within
// kSiteTolerance of the largest counting as equal:
// - three distinct: the axis of the most distinct eigenvalue is z, that of
//   the larger of the other two x;
// - one distinct: its axis is z (every centre on one line included);
// - none: z points to the nearest centre;
// in the last two, x is the part normal to z of the direction to the nearest
// centre off that line, else (every centre on one line, which the basis
// cannot tell from any turn about it) the lab axis least aligned with z made
// normal to it.  Ties in distance within kFrameTolerance go to the first in
// input order; an axis from M points to the nearest centre with a part along
// it; y = z x x.  No other centre: the lab axes.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/frame.hpp"

namespace scf {

inline constexpr double kFrameTolerance = 1.0e-6;  // angstrom
// Far above the spread that coordinates written to four decimals give M.
inline constexpr double kSiteTolerance = 2.0e-3;
// Relative spread of the d shape's eigenvalues below which it is isotropic.
inline constexpr double kShapeTolerance = 1.0e-6;

using Frame = foundation::Frame;  // column-major (3,3)

// xyz (3,natom) in angstrom.
Frame atom_frame(int32_t i, foundation::CMat xyz);

// The principal axes of the d density of `atom` (both spins of P (n,n,2),
// overlaps S (n,n)) as the columns of a rotation: the eigenvectors of
// T = sum_mm' D(m,m') A_m A_m', D the d populations between real components
// and A_m the traceless quadrupole of component m.  A hole in a full shell
// (Cu 3d9) gives the hole's axes.  The most distinct eigenvalue's axis is
// the third column, the axis of the largest of the other two the first; an
// isotropic shell (empty, half or wholly filled) gives the identity.
Frame d_shape_axes(foundation::CArr3 P, foundation::CMat S, foundation::CIMat pp2tp,
                   foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a, int32_t atom);

// The same for the p shell: the axes of T = sum_mm' D(m,m') e_m e_m'^T, e_m
// the direction of p component m.  A p hole (Br 4p5) or a pair of p
// electrons (C 2p2) gives its axis as the third column.
Frame p_shape_axes(foundation::CArr3 P, foundation::CMat S, foundation::CIMat pp2tp,
                   foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a, int32_t atom);

// The axes of the shell of degree l (1 p, 2 d) of `atom` as the two above
// give them, or none where that shell is isotropic.
std::optional<Frame> shell_axes(int32_t l, foundation::CArr3 P, foundation::CMat S, foundation::CIMat pp2tp,
                                foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a, int32_t atom);

// R A^T: the frame R with a state's own axes A turned onto its axes.
Frame onto_frame(const Frame& R, const Frame& A);

// The lab rotation that turns a state by a quarter turn in the frame R, its
// z onto its x (axis 0, about its y) or onto its y (axis 1, about its x).
Frame quarter_turn_in(const Frame& R, int axis);

// Sparse rows or columns over the basis functions: (function, 0-based; weight).
using FunctionLists = std::vector<std::vector<std::pair<int64_t, double>>>;

// U, row by row, of the rotation by R of the real solid harmonics of the
// functions on `atom` (every atom when `atom` is 0; the identity elsewhere):
// row f lists the functions of f's set with weights D(m_f, m) of
// Y_m(R^T p) = sum_m' Y_m'(p) D(m', m).  Column f of U is function f laid in
// the frame R.
FunctionLists harmonic_turn_rows(const Frame& R, foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                                 foundation::CIVec sh2a, int32_t atom);

// P (n,n,2) <- U P U^T, U the rotation by R of the real solid harmonics of
// the functions on `atom` (the identity elsewhere): a block that describes a
// state in the frame's axes then describes it turned into the lab.
void rotate_atom_block(const Frame& R, foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                       foundation::CIVec sh2a, int32_t atom, foundation::Arr3 P);

// A state of one atom whose density (n,n,2) a half turn about a lab axis
// moves (some element by more than kHalfTurnTolerance) is replaced by its
// mean over the three half turns and the identity: the density and each
// array (n,n,2) of `with` (matrices of the same state, such as its
// potentials) so averaged.  True when it was.
inline constexpr double kHalfTurnTolerance = 1.0e-10;
bool average_over_half_turns(foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                             foundation::CIVec sh2a, int32_t atom, foundation::Arr3 density,
                             std::initializer_list<foundation::Arr3> with);

}  // namespace scf
