// The basis values a Kohn-Sham point reads.  The plan of the grid's blocks
// (each block's significant functions) is made once per geometry; the values
// of exactly those functions are stored block by block (a function's value
// and gradient at a point: four reals, 32 bytes) when the caller asks for a
// store and they fit in the RAM limit beside the two-electron integrals the
// point stores, and otherwise each pass evaluates them block by block from
// the shells (the same numbers), so the grid takes no share of the RAM limit
// from the integrals.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/array_view.hpp"
#include "foundation/large_buffer.hpp"
#include "grid/xc_integration.hpp"

namespace scf {

// The one rule of every Kohn-Sham path that may store them (molecule,
// counterpoise atoms, free atoms, polarizability): the basis values on the
// grid, values_gb of them, are stored only where they fit in the RAM limit
// (GB) beside the stored integrals of NofPair pairs (0 for integral-direct
// builds).
bool stores_basis_values(int32_t NofPair, double values_gb, double ramlimit);

class GridBasis {
 public:
  // Plans the blocks of the shells on the points sxyz(3,ngrid) and, unless
  // `store` is false, stores their values when stores_basis_values allows
  // it.  The store's block is kept from point to point: a point whose values
  // fit in it reuses it, so that the pages are not cleared anew for every
  // geometry.
  void place(const grid::ShellsOnAtoms& shells, foundation::CMat sxyz, int32_t NofPair, double ramlimit,
             bool store = true);
  // The same for the shells and points at new positions, under the limits
  // of the last place.
  void place_again(const grid::ShellsOnAtoms& shells, foundation::CMat sxyz) {
    place(shells, sxyz, NofPair_, ramlimit_, store_);
  }
  bool packed() const { return source_.packed(); }
  // GB the stored values take, counted as a new store for this point's
  // values would be whichever block holds them, so that the count does not
  // depend on the points before or the threads; 0 when they are evaluated.
  double packed_gb() const;
  // The point's values: the store, or the shells at the points (an empty
  // source before the first place).
  const grid::BasisSource& source() const { return source_; }

 private:
  foundation::LargeVector values_;
  grid::BasisSource source_;
  int32_t NofPair_ = 0;
  double ramlimit_ = 0.0;
  bool store_ = true;
  int64_t reals_ = 0, whole_ = 0;  // the values of the last place and every function at every point
};

}  // namespace scf
