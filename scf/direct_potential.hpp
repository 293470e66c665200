// The integral-direct increment of the two-electron potential.
#pragma once

#include "integrals/basis_view.hpp"
#include "scf/two_electron.hpp"

namespace scf {

// What the quartet routine needs: the basis, the atoms, the screening.
struct DirectIntegrals {
  ShellPairs pairs;
  integrals::BasisView basis;  // with sh2a
  CMat xyz;                    // (3,natom), angstrom
  double ovlpcut;              // passed through, not read
  CMat Vjdg;                   // (n,n), eV
};

// The shell quartets of one build: every unordered pair of kept shell pairs,
// and those the screen keeps for the change rho - rhoold.
struct DirectQuartets {
  int64_t quartets, computed;
};
DirectQuartets direct_quartets(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho);

void updatedrctxch(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, double xfrac, Arr3 V);
void updatehartree(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, Arr3 V);

}  // namespace scf
