// The integral-direct increment of the two-electron potential.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/large_buffer.hpp"
#include "integrals/basis_view.hpp"
#include "scf/two_electron.hpp"

namespace scf {

// Shell quartets kept in memory between the builds of one geometry
// (semi-direct): those of the largest Schwarz bounds that a build screened
// with `cut` (the SCF's drctcut) can compute, as many as `bytes` hold, each
// stored as the build uses it when a build first computes it.  Owned by the
// caller of the SCF for one geometry and basis; the slots are laid out at
// the first build, the start's included.
struct QuartetCache {
  QuartetCache(double bytes_, double cut_) : bytes(bytes_), cut(cut_) {}
  double bytes, cut;
  std::shared_ptr<const void> setup;  // the build set-up whose pair order the slots follow
  std::vector<int64_t> row;    // (pairs + 1): the first slot of each sorted pair
  std::vector<int64_t> start;  // (pairs + 1): where the first block of each sorted pair starts in data
  // Of each slot: its partner, ascending within a row, and whether its block
  // has been computed.  The blocks of a row follow each other in data.
  foundation::LargeBuffer<int32_t> partner;
  foundation::LargeBuffer<uint8_t> filled;
  foundation::LargeVector data;
  // Prefaults the pages of data ahead of the builds; declared last, so it stops first.
  foundation::PagePrefaulter prefaulter;
};

// The bytes of a quartet cache under a RAM limit (GB) for n basis functions:
// most of what the limit leaves beside the SCF's own matrices.
double quartet_cache_bytes(double ramlimit, int64_t n);

// What the quartet routine needs: the basis, the atoms, the screening.
struct DirectIntegrals {
  ShellPairs pairs;
  integrals::BasisView basis;  // with sh2a
  CMat xyz;                    // (3,natom), angstrom
  double ovlpcut;              // passed through, not read
  CMat Vjdg;                   // (n,n), eV
  QuartetCache* cache = nullptr;  // none: every quartet computed in every build
};

// The shell quartets of one build: every unordered pair of kept shell pairs,
// and those the screen keeps for the change rho - rhoold.
struct DirectQuartets {
  int64_t quartets, computed;
};
DirectQuartets direct_quartets(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho);

// V += the Coulomb and xfrac times the exchange potential of rho - rhoold;
// K, where given, gathers the exchange potential of the change unscaled.
void updatedrctxch(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, double xfrac, Arr3 V,
                   Arr3 K = {});
void updatehartree(const DirectIntegrals& in, double drctcut, CArr3 rhoold, CArr3 rho, Arr3 V);

}  // namespace scf
