// Binding helpers shared by the C shims of the host-only procedures.
#pragma once

#include <algorithm>
#include <cstdint>

#include "integrals/basis_view.hpp"

namespace library {

// Several host procedures take the atom count but do not read it: the extent
// of xyz(3,.) is the highest atom that a shell refers to.
inline int64_t atoms_of(const integrals::BasisView& b) {
  int64_t natom = 1;
  for (int64_t i = 1; i <= b.nshell; ++i) natom = std::max<int64_t>(natom, b.sh2a(i));
  return natom;
}

}  // namespace library
