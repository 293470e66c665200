// A lone atom's Hartree-Fock state laid on the axes of its p shape, where
// it has the mirrors' symmetry (atom_mirrors.hpp).
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace scf {

// The Hartree-Fock state rho, qmt (n,n,2) of a lone atom of atomic number
// z, the system's only centre (functions labelled by pp2tp (2,n), lmsh
// (2,7,nshell), sh2a (nshell), overlaps S (n,n)), turned so that its p shape
// lies along the axes (p_shape_axes), with the elements between functions of
// different parities set to zero.  Returns false and leaves the state as it
// was for an atom of K..Zn, and where the turned state lacks the mirrors'
// symmetry (an open d shell).  The free atoms lay their state so before
// their Kohn-Sham runs on the mirrors, and a one-atom molecule of the
// program does the same, so that its energy is its free atom's.
bool lay_on_axes(int32_t z, foundation::CMat S, foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                 foundation::CIVec sh2a, foundation::Arr3 rho, foundation::Arr3 qmt);

}  // namespace scf
