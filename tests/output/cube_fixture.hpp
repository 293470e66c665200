// Small molecules with shell tables, overlap, pair lists and orthonormal
// orbitals, for the cube and point-value tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "output/cube_export.hpp"
#include "support/molecule_fixture.hpp"

namespace cube_fixture {

struct System : fixture::Molecule {
  std::vector<int32_t> shpairflag, shpairlist, shpairmap;
  int32_t NofShPair = 0;
  std::vector<double> S;            // (n,n)
  std::vector<double> corb, rho;    // (n,n,2): S-orthonormal orbitals; their density
  std::vector<double> eorb;         // (n,2) made-up ascending energies

  output::ShellPairs pairs() const;
  output::CubeMolecule molecule() const;
  foundation::CArr3 rho3() const { return foundation::CArr3(rho.data(), nbas, nbas, 2); }
  foundation::CArr3 corb3() const { return foundation::CArr3(corb.data(), nbas, nbas, 2); }
};

// Builds the tables, S (from the integral front end), Gram-Schmidt orbitals
// of the unit vectors and the density of nalpha, nbeta occupied orbitals.
System build(std::string_view basname, const std::vector<int32_t>& Z, const std::vector<double>& xyz, int nalpha,
             int nbeta);

}  // namespace cube_fixture
