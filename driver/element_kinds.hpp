// Element kinds, symbols and grid elements of the run's atoms, ghosts
// included.  A ghost atom (Zatom 0) takes its printed symbol and its atomic
// grid from its basis element Zbasis, and ghosts of one basis element form a
// kind of their own, so that the free-atom blocks (per kind of charged atoms)
// and the real atoms' kinds never mix with ghosts.  Without ghosts this is
// listkind.
#pragma once

#include "driver/run_state.hpp"

namespace driver {

// Fills r.smb, r.nkind, r.kind and r.Zkind (the grid element of each kind).
void list_element_kinds(Run& r);

// Symbols (2 characters each) and coordinates (3,·) of the charged atoms.
struct RealAtoms {
  std::vector<char> smb;
  std::vector<double> xyz;
  int32_t count = 0;
};
RealAtoms real_atoms(const Run& r, const std::vector<double>& xyz);

}  // namespace driver
