// Whether an SCF that holds a turning hole has stalled: its orbital gradient
// (and, where asked, its density change) reached no new low for a few
// cycles in a row.  A single cycle without one is no stall: DIIS steps
// often rise for a cycle on the way down, and where that rise sits follows
// the last bits of the sums.
#pragma once

#include <algorithm>
#include <cstdint>

namespace scf {

inline constexpr double kStalledRatio = 0.8;  // a new low lies below this share of the lowest so far
inline constexpr int64_t kStalledCycles = 3;  // cycles in a row without one

class StallWatch {
 public:
  // with_density: the density change must stall as well.
  explicit StallWatch(bool with_density) : with_density_(with_density) {}

  // The orbital gradient and density change of cycle `cycle`; a gap in the
  // cycles starts the count afresh.
  void add(int64_t cycle, double gradient, double rmsd) {
    if (cycle != cycle_ + 1) {
      lowest_gradient_ = gradient;
      lowest_rmsd_ = rmsd;
      calm_ = 0;
    } else {
      const bool new_low =
          gradient < kStalledRatio * lowest_gradient_ || (with_density_ && rmsd < kStalledRatio * lowest_rmsd_);
      calm_ = new_low ? 0 : calm_ + 1;
      lowest_gradient_ = std::min(lowest_gradient_, gradient);
      lowest_rmsd_ = std::min(lowest_rmsd_, rmsd);
    }
    cycle_ = cycle;
    gradient_ = gradient;
  }

  // The last cycle added, and its orbital gradient.
  int64_t cycle() const { return cycle_; }
  double gradient() const { return gradient_; }

  // Cycle `cycle` was added and closed kStalledCycles cycles without a new low.
  bool stalled(int64_t cycle) const { return cycle_ == cycle && calm_ >= kStalledCycles; }

 private:
  bool with_density_;
  int64_t cycle_ = 0, calm_ = 0;  // the last cycle added; cycles in a row since a new low
  double gradient_ = 0.0, lowest_gradient_ = 0.0, lowest_rmsd_ = 0.0;
};

}  // namespace scf
