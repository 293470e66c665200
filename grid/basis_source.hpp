// Basis-function values (value, d/dx, d/dy, d/dz) on blocks of grid points,
// either read from a stored baslist(4,ngrid,nbas) or evaluated from the
// shells at the block's points whenever a block asks for them.  The stored
// array takes 32 ngrid nbas bytes (gigabytes from about 50 atoms on); the
// evaluated source takes none of it, at the price of evaluating the
// functions again in every pass.  Both give the same numbers to the bit:
// both come from grid/shell_values.hpp.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/array_view.hpp"
#include "grid/point_blocks.hpp"
#include "grid/shell_values.hpp"
#include "grid/shells_on_atoms.hpp"

namespace grid {

class BasisSource {
 public:
  BasisSource() = default;
  // A stored baslist(4,ngrid,nbas); converts implicitly, so every routine
  // that takes a source also takes a caller's array.
  BasisSource(foundation::CArr3 baslist);  // NOLINT(google-explicit-constructor)
  // The shells evaluated at the points sxyz(3,ngrid).
  BasisSource(const ShellsOnAtoms& shells, foundation::CMat sxyz);

  int32_t nbas() const { return nbas_; }
  int64_t ngrid() const { return ngrid_; }
  bool stored() const { return functions_ == nullptr; }
  // The stored array; only for a stored source.
  foundation::CArr3 values() const { return stored_; }

  // The listed functions (1-based, ascending) on the points of blk.
  void load(detail::BlockFunctions& bf, std::span<const int32_t> functions, const detail::Block& blk) const;
  // The functions significant on blk (value or a gradient component above
  // detail::kNegligible at some point of it), ascending, with their values.
  void load_significant(detail::BlockFunctions& bf, const detail::Block& blk) const;
  // The same functions only, into `out`; bf is scratch.
  void list_significant(const detail::Block& blk, std::vector<int32_t>& out, detail::BlockFunctions& bf) const;

 private:
  // The functions whose primitives can be nonzero at some point of blk.
  void candidates(const detail::Block& blk, std::vector<int32_t>& out) const;

  int32_t nbas_ = 0;
  int64_t ngrid_ = 0;
  foundation::CArr3 stored_;
  foundation::CMat sxyz_;
  // Evaluated sources: the shells, and per function its shell and terms.
  struct Evaluated {
    std::vector<detail::ShellTerms> shells;
    std::vector<int32_t> shell_of;  // -1: a function no shell names, zero
    std::vector<detail::FunctionTerms> terms;
  };
  std::shared_ptr<const Evaluated> functions_;
};

}  // namespace grid
