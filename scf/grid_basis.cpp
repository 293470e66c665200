#include "scf/grid_basis.hpp"

#include <algorithm>
#include <utility>

#include "foundation/memory.hpp"
#include "grid/point_blocks.hpp"

namespace scf {

namespace {

// Room a new store leaves for the slightly larger plans of later
// geometries (the trial points of an optimisation), so that they reuse its
// block; never beyond the whole array of every function at every point.
constexpr double kStoreRoom = 1.0 / 32.0;

double gigabytes(int64_t reals) { return 8.0e-9 * static_cast<double>(reals); }

// The reals of a new store for `reals` values, of at most `whole`.
int64_t store_room(int64_t reals, int64_t whole) {
  return std::min(whole, static_cast<int64_t>(static_cast<double>(reals) * (1.0 + kStoreRoom)));
}

}  // namespace

bool stores_basis_values(int32_t NofPair, double values_gb, double ramlimit) {
  return foundation::incore01(NofPair, ramlimit - values_gb);
}

void GridBasis::place(const grid::ShellsOnAtoms& shells, foundation::CMat sxyz, int32_t NofPair, double ramlimit,
                      bool store) {
  NofPair_ = NofPair;
  ramlimit_ = ramlimit;
  store_ = store;
  const grid::BasisSource evaluated(shells, sxyz);
  const auto fits = [&](int64_t size) { return store && stores_basis_values(NofPair, gigabytes(size), ramlimit); };
  const int64_t whole = 4 * evaluated.ngrid() * evaluated.nbas();
  whole_ = whole;
  // On one thread the blocks are planned and stored in one sweep, each block
  // evaluated once: into the block kept from the last point, or into a new
  // one with room for every value, whose untouched tail costs no memory.
  if (grid::detail::point_team(evaluated.ngrid(), grid::detail::kFunctionWork * evaluated.nbas()) == 1 && whole > 0) {
    if (values_.size() == 0 && fits(whole)) values_.resize_uninitialised(static_cast<std::size_t>(whole));
    if (values_.size() > 0 && fits(static_cast<int64_t>(values_.size()))) {
      if (auto swept = evaluated.plan_and_pack(values_.data(), static_cast<int64_t>(values_.size()))) {
        reals_ = swept->packed_reals();
        source_ = grid::BasisSource(evaluated, std::make_shared<const grid::BlockPlan>(std::move(*swept)),
                                    values_.data());
        return;
      }
    }
  }
  auto plan = std::make_shared<const grid::BlockPlan>(grid::plan_blocks(evaluated));
  const int64_t reals = plan->packed_reals();
  reals_ = reals;
  const auto held = static_cast<int64_t>(values_.size());
  if (held < reals || !fits(held)) {
    // Every value is written by pack_values: a new block is left unwritten.
    values_.release();
    const int64_t room = store_room(reals, whole);
    if (reals > 0 && fits(room)) values_.resize_uninitialised(static_cast<std::size_t>(room));
  }
  if (values_.size() == 0) {
    source_ = grid::BasisSource(evaluated, std::move(plan), nullptr);
    return;
  }
  source_ = grid::BasisSource(evaluated, std::move(plan), values_.data());
  source_.pack_values(values_.data());
}

double GridBasis::packed_gb() const { return packed() ? gigabytes(store_room(reals_, whole_)) : 0.0; }

}  // namespace scf
