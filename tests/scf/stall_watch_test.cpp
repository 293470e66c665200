// When an SCF holding a turning hole counts as stalled, on traces of real runs.
#include "scf/stall_watch.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
  int64_t cycle;
  double gradient, rmsd;  // eV, density change
};

// The first cycle at which the watch reports a stall, 0 for none.
int64_t first_stall(bool with_density, const std::vector<Step>& trace) {
  scf::StallWatch w(with_density);
  for (const Step& s : trace) {
    w.add(s.cycle, s.gradient, s.rmsd);
    if (w.stalled(s.cycle)) return s.cycle;
  }
  return 0;
}

}  // namespace

TEST(StallWatch, OneCycleUpOnTheWayDownIsNoStall) {
  // A displaced B3LYP run of O2+ on the body diagonal: both measures rose at
  // cycle 7 and fell on by 1e-3 in two more cycles.
  const std::vector<Step> o2plus{{4, 4.786e-6, 4.899e-7}, {5, 8.479e-7, 6.537e-8}, {6, 6.616e-7, 5.331e-9},
                                 {7, 8.637e-7, 5.629e-9}, {8, 4.124e-7, 3.815e-9}, {9, 7.653e-9, 1.678e-9},
                                 {10, 1.558e-10, 7.556e-11}};
  EXPECT_EQ(first_stall(true, o2plus), 0);
  EXPECT_EQ(first_stall(false, o2plus), 0);
}

TEST(StallWatch, ATurningHoleStallsAfterThreeCyclesWithoutANewLow) {
  // The hole turns at a steady gradient while the density change wanders.
  const std::vector<Step> turning{{10, 2.0e-6, 3.0e-7}, {11, 1.9e-6, 1.2e-7}, {12, 2.1e-6, 2.6e-7},
                                  {13, 1.7e-6, 1.1e-7}, {14, 2.0e-6, 2.0e-7}, {15, 1.8e-6, 1.5e-7}};
  EXPECT_EQ(first_stall(true, turning), 14);  // cycle 11 brought a new low of the density change
  EXPECT_EQ(first_stall(false, turning), 13);
  // A falling density change alone keeps a close start going.
  std::vector<Step> falling = turning;
  double rmsd = 3.0e-7;
  for (Step& s : falling) s.rmsd = rmsd *= 0.5;
  EXPECT_EQ(first_stall(true, falling), 0);
  EXPECT_EQ(first_stall(false, falling), 13);
}

TEST(StallWatch, AGapInTheCyclesStartsTheCountAfresh) {
  const std::vector<Step> gap{{10, 2.0e-6, 3.0e-7}, {11, 2.0e-6, 3.0e-7}, {12, 2.0e-6, 3.0e-7},
                              {14, 2.0e-6, 3.0e-7}, {15, 2.0e-6, 3.0e-7}, {16, 2.0e-6, 3.0e-7},
                              {17, 2.0e-6, 3.0e-7}};
  EXPECT_EQ(first_stall(true, gap), 17);
}
