// One-electron matrices over the contracted basis functions, in angstrom and
// electronvolt: overlap S, kinetic energy T (eV), nuclear attraction Vne (eV),
// dipole integrals dipint(:,:,1..3) about the origin (angstrom), and the
// shell-pair screening flags.  All matrices are (nbas,nbas), symmetric and
// fully written.  Shells on one atom are integrated with that atom at the
// origin, and such pairs of different (L,M) labels are exactly zero (except an
// s function with the r^2 function of a six-function d shell).
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "integrals/basis_view.hpp"

namespace integrals {

// Zatom(natom) integer charges (0 for ghosts), xyz(3,natom) in angstrom.
// shpairflag(nshell,nshell) gets 1 where a_i a_j |A_i-A_j|^2/(a_i+a_j) <=
// ovlpcut for the last primitives of the two shells.  Opens a team of 8.
void calcmtrx(int32_t natom, foundation::CIVec Zatom, foundation::CMat xyz, int32_t nbas, const BasisView& b,
              double ovlpcut, foundation::IMat shpairflag, foundation::Mat S, foundation::Mat T,
              foundation::Mat Vne, foundation::Arr3 dipint);

// The attraction matrix V(nbas,nbas) of the integer charges charge(natom).
void calcvout(int32_t natom, foundation::CIVec charge, foundation::CMat xyz, int32_t nbas, const BasisView& b,
              foundation::Mat V);

// The overlap matrix S(nbas,nbas) alone, equal to calcmtrx's.
void overlap_matrix(foundation::CMat xyz, const BasisView& b, foundation::Mat S);

}  // namespace integrals
