// The molecule's shell tables (see basis/makebasis.hpp) at the atoms' positions,
// as the grid code evaluates basis functions from them.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace grid {

using CIArr3 = foundation::View<const int32_t, 3>;

// On the points sxyz(3,ngrid), list_basis and BasisSource.
struct ShellsOnAtoms {
  foundation::CMat xyz;      // (3,natom)
  int32_t nbas, nshell;
  foundation::CIVec shltyp;  // (nshell)
  foundation::CIVec sh2a;    // (nshell)
  foundation::CIMat tp2pp;   // (7,nshell)
  CIArr3 lmsh;               // (2,7,nshell)
  foundation::CIVec kcntr;   // (nshell)
  foundation::CMat expnt;    // (6,nshell)
  foundation::CArr3 ccoef;   // (6,7,nshell)
};

}  // namespace grid
