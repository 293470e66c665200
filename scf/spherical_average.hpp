// Rotational average of the one-centre blocks of a density-like matrix.
//
// A free atom's UHF density occupies particular p (or d, f) orbitals, so its
// block points along the axes of the atom's own frame.  Placed into a
// molecule, such a start favours whichever molecular orbitals happen to line
// up with those axes and can lead the SCF to a higher solution.  Averaging the
// block over all rotations removes that bias while keeping each shell's
// population:
//   P(a l m, b l' m') <- delta(l,l') delta(m,m') / (2l+1) sum_m'' P(a l m'', b l m'')
// for functions a, b of one atom (solid-harmonic components, each normalised).
// The r^2 function of a six-function d shell counts as l = 0.  Elements
// between different atoms are left unchanged.
#pragma once

#include <cstdint>

#include <vector>

#include "foundation/array_view.hpp"

namespace scf {

// m of the r^2 function of a six-function d shell in the shell tables (lmsh):
// an s function.
inline constexpr int32_t kR2Component = 10;

// Angular label of one basis function: its atom, the set of 2l+1 components
// it belongs to (numbered over the basis by shell and occurrence of the set
// within the shell), l and m (the r^2 function: l = m = 0).
struct AngularLabel {
  int32_t atom, set, l, m;
};
std::vector<AngularLabel> angular_labels(foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                                         foundation::CIVec sh2a);

// pp2tp (2,n): shell and slot of each function; lmsh (2,7,nshell); sh2a
// (nshell); P (n,n,2) in/out, both spins.
void spherical_average(foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a,
                       foundation::Arr3 P);

}  // namespace scf
