// Basis-function values (value, d/dx, d/dy, d/dz) on blocks of grid points:
// read from a caller's baslist(4,ngrid,nbas), evaluated from the shells at
// the block's points whenever a block asks for them, or read from values
// stored block by block in the layout of detail::BlockFunctions, only each
// block's significant functions (BlockPlan::packed_reals).  The caller's
// array takes 32 ngrid nbas bytes (gigabytes from about 50 atoms on); the
// evaluated source takes none of it, at the price of evaluating the
// functions again in every pass; the packed store hands a block's rows out
// without copying them.  All give the same numbers to the bit: all come
// from grid/shell_values.hpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "foundation/array_view.hpp"
#include "grid/block_plan.hpp"
#include "grid/point_blocks.hpp"
#include "grid/shell_values.hpp"
#include "grid/shells_on_atoms.hpp"

namespace grid {

class BasisSource {
 public:
  BasisSource() = default;
  // A caller's baslist(4,ngrid,nbas); converts implicitly, so every routine
  // that takes a source also takes a caller's array.
  BasisSource(foundation::CArr3 baslist);  // NOLINT(google-explicit-constructor)
  // The shells evaluated at the points sxyz(3,ngrid).
  BasisSource(const ShellsOnAtoms& shells, foundation::CMat sxyz);
  // An evaluated source with the plan of its blocks and, unless `packed` is
  // null, the values of each block's planned functions stored at packed
  // (plan->packed_reals() reals, written by pack_values).
  BasisSource(const BasisSource& evaluated, std::shared_ptr<const BlockPlan> plan, const double* packed);

  int32_t nbas() const { return nbas_; }
  int64_t ngrid() const { return ngrid_; }
  // Made from a caller's baslist.
  bool caller_array() const { return functions_ == nullptr; }
  // Values stored block by block.
  bool packed() const { return packed_ != nullptr; }
  // The plan the source carries, or null.
  const BlockPlan* plan() const { return plan_.get(); }
  // The caller's array; only for a source made from one.
  foundation::CArr3 values() const { return caller_values_; }

  // The listed functions (1-based, ascending) on the points of blk.  A
  // packed source hands out its own rows when they are the plan's functions
  // of one of its blocks, and copies them when they are some of those.
  void load(detail::BlockFunctions& bf, std::span<const int32_t> functions, const detail::Block& blk) const;
  // The functions significant on blk (value or a gradient component above
  // detail::kNegligible at some point of it), ascending, with their values.
  void load_significant(detail::BlockFunctions& bf, const detail::Block& blk) const;
  // The same functions only, into `out`; bf is scratch.
  void list_significant(const detail::Block& blk, std::vector<int32_t>& out, detail::BlockFunctions& bf) const;
  // Every block's planned functions, evaluated, into packed
  // (plan()->packed_reals() reals); only for an evaluated source with a plan.
  void pack_values(double* packed) const;
  // The plan of an evaluated source's blocks and their values stored at
  // packed as in pack_values, from one evaluation of each block on this
  // thread; nothing when the values would pass `capacity` reals.
  std::optional<BlockPlan> plan_and_pack(double* packed, int64_t capacity) const;

 private:
  // The functions whose primitives can be nonzero at some point of blk.
  void candidates(const detail::Block& blk, std::vector<int32_t>& out) const;
  // The listed functions on blk into out (4 na np reals), from the shells.
  void evaluate(std::span<const int32_t> functions, const detail::Block& blk, double* out) const;
  // The plan's index of blk, or -1 when blk is none of the plan's blocks.
  int64_t plan_block(const detail::Block& blk) const;

  int32_t nbas_ = 0;
  int64_t ngrid_ = 0;
  foundation::CArr3 caller_values_;
  foundation::CMat sxyz_;
  // Evaluated sources: the shells, and per function its shell and terms.
  struct Evaluated {
    std::vector<detail::ShellTerms> shells;
    std::vector<int32_t> shell_of;  // -1: a function no shell names, zero
    std::vector<detail::FunctionTerms> terms;
  };
  std::shared_ptr<const Evaluated> functions_;
  std::shared_ptr<const BlockPlan> plan_;
  const double* packed_ = nullptr;
};

// The plan of a source's blocks: the one the source carries, else found
// block by block.
BlockPlan plan_blocks(const BasisSource& basis);

}  // namespace grid
