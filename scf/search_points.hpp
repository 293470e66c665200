// The point side of a geometry search over the state of optimize_mole or of
// the host optimisers: evaluating the current geometry, saving the working
// set of the point a step leaves and restoring it when the step is undone,
// and, for a functional, the basis functions on the grid of the current
// point, which the Kohn-Sham gradient reads (rebuilt after a restore).  Also
// the gradient inputs of the current point.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/large_buffer.hpp"
#include "foundation/working_set.hpp"
#include "gradient/hf_gradient.hpp"
#include "gradient/ks_gradient.hpp"
#include "scf/geometry_search.hpp"
#include "scf/optimize_point.hpp"

namespace scf::detail {

// Copies of everything a point leaves in the output arguments, so that a
// rejected trial point can be undone exactly: the working set of storehf
// (and storeks for a functional), north, Enuc, the energy records and both
// dipoles.
class SavedPoint {
 public:
  SavedPoint(const OptimizeSetup& in, const OptimizeState& out, bool functional);
  void save();
  void restore();

 private:
  std::array<double*, 5> records() const { return {out_.edmnuc, out_.eele, out_.exc, out_.etot, out_.edmele}; }

  const OptimizeState& out_;
  bool functional_;
  int64_t nshell_, n_, ngrid_;
  std::vector<int32_t> flags_;
  std::vector<double> one_, dens_, vdx_, sxyz_, wght_, srho_;
  double eele_[3]{}, exc_[3]{};
  foundation::HfSet live_{}, copy_{};
  foundation::KsSet ks_live_{}, ks_copy_{};
  int32_t north_ = 0;
  double enuc_ = 0.0;
  double records_[5][3]{};
};

class SearchPoints {
 public:
  // `on_grid`: a functional whose points carry a grid (not a dry run).
  SearchPoints(const OptimizeSetup& in, const OptimizeState& out, PointDrivers drivers, bool on_grid);

  // Sets evaluate, save, restore and search_done of `hooks`; this object
  // must outlive the search.
  void attach(SearchHooks& hooks);

  // The gradient inputs of the current point; p keeps its pair lists alive.
  gradient::HfGradientInput hf_input(const PairLists& p) const;
  gradient::KsGradientInput ks_input(const PairLists& p) const;

 private:
  // Lays the atomic grids (a functional's) in the frame of the current
  // geometry and lays the basis functions in it, where the set-up gives a
  // frame source.
  void follow_frame();

  const OptimizeSetup& setup_;
  OptimizeSetup in_;  // the set-up, with the atomic grids of the current frame
  const OptimizeState& out_;
  PointDrivers drivers_;
  bool functional_, on_grid_;
  GridBasis basis_;  // the basis values on the grid of a functional's point
  SavedPoint saved_;
  // The current geometry's sphere frame, the atomic grids laid in it and the
  // basis functions laid in it; none without a frame source.
  grid::SphereFrame frame_{};
  std::vector<double> grids_;
  std::optional<FunctionsInFrame> in_frame_;
};

}  // namespace scf::detail
