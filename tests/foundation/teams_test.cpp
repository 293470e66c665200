// Team sizes: work-sized teams, nested teams within the thread count, and a
// serial phases that give the thread count back.
#include <gtest/gtest.h>

#include <omp.h>

#include "foundation/teams.hpp"

using namespace foundation;

namespace {

// Sets the thread count for one test and restores the previous one.
class Threads {
 public:
  // The initialiser list runs before the body, so saved_ holds the count from before
  // omp_set_num_threads(n).
  explicit Threads(int n) : saved_(omp_get_max_threads()) { omp_set_num_threads(n); }
  ~Threads() { omp_set_num_threads(saved_); }

 private:
  int saved_;
};

}  // namespace

TEST(Teams, WorkTeamGivesOneThreadPerShareOfWork) {
  struct Case {
    int threads;
    double work;
    int nominal;
    int expected;
  };
  // Shares round down with a floor of one thread: 2w - 1 still gives 1, 2w gives 2 and 5.5w gives
  // 5. The result is then capped by the thread count and by the nominal size.
  const double w = kWorkPerThread;
  const Case cases[] = {
      {8, 0.0, kTeam, 1},        {8, 2.0 * w - 1.0, kTeam, 1}, {8, 2.0 * w, kTeam, 2},
      {8, 5.5 * w, kTeam, 5},    {8, 1.0e15, kTeam, 8},        {4, 1.0e15, kTeam, 4},
      {8, 1.0e15, kSpinTeam, 2}, {1, 1.0e15, kTeam, 1},        {16, 1.0e15, kTeam, kTeam},
  };
  for (const Case& c : cases) {
    const Threads t(c.threads);
    EXPECT_EQ(work_team(c.work, c.nominal), c.expected) << c.threads << " threads, work " << c.work;
  }
}

TEST(Teams, RegionTeamIsOneThreadOrTheWholeTeam) {
  struct Case {
    int threads;
    double work;
    int expected;
  };
  // A region has no sizes in between: 5.5w on 8 threads gives all 8, where work_team gives 5,
  // while anything below two shares stays on one thread.
  const double w = kWorkPerThread;
  const Case cases[] = {{8, 0.0, 1}, {8, 2.0 * w - 1.0, 1}, {8, 2.0 * w, 8}, {8, 5.5 * w, 8},
                        {4, 3.0 * w, 4}, {1, 1.0e15, 1},     {16, 1.0e15, kTeam}};
  for (const Case& c : cases) {
    const Threads t(c.threads);
    EXPECT_EQ(region_team(c.work), c.expected) << c.threads << " threads, work " << c.work;
  }
}

TEST(Teams, NestedTeamKeepsBothLevelsWithinTheThreadCount) {
  struct Case {
    int threads, outer, nominal, expected;
  };
  // The expected size is threads / outer rounded down, held between 1 and nominal: 6 / 2 gives 3,
  // and 1 / 2 gives 0, raised to 1. An outer of 0 counts as 1.
  const Case cases[] = {{8, 2, 4, 4}, {6, 2, 4, 3}, {4, 2, 4, 2}, {3, 2, 4, 1},
                        {1, 2, 4, 1}, {8, 1, 4, 4}, {8, 0, 4, 4}, {2, 1, 4, 2}};
  for (const Case& c : cases) {
    const Threads t(c.threads);
    EXPECT_EQ(nested_team(c.outer, c.nominal), c.expected) << c.threads << " threads, outer " << c.outer;
  }
}

TEST(Teams, SerialPhaseRunsRegionsOnOneThreadAndRestoresTheCount) {
  const Threads t(4);
  {
    const SerialPhase serial;
    EXPECT_EQ(team(kTeam), 1);
    int size = 0;
#pragma omp parallel
    {
#pragma omp single
      // size is shared by the region, so single lets one thread write it.
      size = omp_get_num_threads();
    }
    EXPECT_EQ(size, 1);
  }
  EXPECT_EQ(omp_get_max_threads(), 4);
  EXPECT_EQ(team(kTeam), 4);
}

// Both phases run the ordinary regions on one thread; only the sums phase
// leaves the grid-point loops the whole team, and neither survives its end.
TEST(Teams, SumsPhaseKeepsTheTeamForPointLoopsOnly) {
  const Threads t(4);
  // small is one share, under the two that a team needs, so it gives 1 even where the point loops
  // keep their team.
  const double big = 100.0 * kWorkPerThread, small = kWorkPerThread;
  EXPECT_EQ(point_region_team(big), 4);
  {
    const SerialPhase serial;
    EXPECT_EQ(region_team(big), 1);
    EXPECT_EQ(point_region_team(big), 1);
  }
  {
    const SerialSumsPhase sums;
    EXPECT_EQ(region_team(big), 1);
    EXPECT_EQ(point_region_team(big), 4);
    EXPECT_EQ(point_region_team(small), 1);
    {
      // A serial phase inside the sums phase takes the point loops' team away too, and its end
      // must bring back the sums phase's state, not the state outside both.
      const SerialPhase inner;
      EXPECT_EQ(point_region_team(big), 1);
    }
    EXPECT_EQ(point_region_team(big), 4);
  }
  EXPECT_EQ(point_region_team(big), 4);
  EXPECT_EQ(region_team(small), 1);
}
