// A molecule with its shell tables and index maps, built the way the program
// sets up a geometry: shell lists and scale factors per atom, makebasis, then
// the shell, slot and pair maps.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "basis/makebasis.hpp"
#include "integrals/basis_view.hpp"

namespace fixture {

struct Molecule {
  int32_t natom = 0, nshell = 0, nbas = 0;
  std::vector<int32_t> Z;
  std::vector<double> xyz;  // (3,natom), angstrom
  basis::ShellArrays shells;
  std::vector<int32_t> sh2a, tp2pp, tu, pq2i;

  foundation::CMat coords() const { return foundation::CMat(xyz.data(), 3, natom); }
  foundation::CIVec charges() const { return foundation::CIVec(Z.data(), natom); }
  integrals::BasisView view() const;
};

Molecule build(std::string_view basname, const std::vector<int32_t>& Z, const std::vector<double>& xyz);

// Water near its equilibrium geometry (angstrom), O first.
Molecule water(std::string_view basname);

}  // namespace fixture
