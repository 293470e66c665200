// The basis values a Kohn-Sham point reads.  They are stored as
// baslist(4,ngrid,nbas), 32 ngrid nbas bytes, when that fits in the RAM limit
// beside the two-electron integrals the point stores; otherwise each pass
// evaluates them block by block from the shells (the same numbers), so the
// grid takes no share of the RAM limit from the integrals.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "foundation/large_buffer.hpp"
#include "grid/xc_integration.hpp"

namespace scf {

// The one rule of every Kohn-Sham path (molecule, counterpoise atoms, free
// atoms, polarizability, displaced points of a Hessian): the basis values on
// the grid are stored only where they fit in the RAM limit (GB) beside the
// stored integrals of NofPair pairs (0 for integral-direct builds).
bool stores_basis_values(int32_t NofPair, int64_t ngrid, int32_t nbas, double ramlimit);

class GridBasis {
 public:
  // Stores the values of the coming point when `store`, else evaluates them.
  void choose(bool store, int64_t ngrid, int32_t nbas);
  bool stored() const { return store_; }
  // The array to fill for a stored point (empty otherwise).
  foundation::Arr3 array() { return {values_.data(), 4, store_ ? ngrid_ : 0, nbas_}; }
  // The point's values: the array, or the shells at the points sxyz(3,ngrid).
  grid::BasisSource source(const grid::ShellsOnAtoms& shells, foundation::CMat sxyz) const;

 private:
  foundation::LargeVector values_;
  int64_t ngrid_ = 0;
  int32_t nbas_ = 0;
  bool store_ = false;
};

}  // namespace scf
