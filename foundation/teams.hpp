// OpenMP team sizes.  Every parallel region of the program uses one of these
// fixed sizes, capped at omp_get_max_threads() so that OMP_NUM_THREADS=1 gives
// a serial run, or a size from the work of the region (work_team) so that
// short loops do not pay for waking a team.  Where each result is summed by
// one thread (the dense products, the eigensolvers, the density update), the
// team size decides only which thread sums it, never in what order, so the bits
// do not change.  Where threads add partial sums into one result, the work is
// cut into shares fixed by the problem alone, each summed on its own and the
// shares added in share order (merged_in_share_order, and the callers' own
// buffers), so the bits do not depend on the team or the run either.
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace foundation {

inline constexpr int kTeam = 8;           // loops over points, atoms, pairs, quartets
inline constexpr int kSpinTeam = 2;       // the two spins of the density update
inline constexpr int kSpinInnerTeam = 4;  // nested team inside each spin
inline constexpr int kDipoleTeam = 3;     // electronic dipole-derivative term

// Arithmetic operations each thread of a work-sized team gets at least (about
// half a millisecond).  Waking a team and meeting at its closing barrier cost
// microseconds on idle cores but a scheduler time slice (milliseconds) when
// another process holds one of them, so a shorter share does not repay it.
inline constexpr double kWorkPerThread = 524288.0;

// Threads to request for a team of nominal size `n`.
inline int team(int n) {
#ifdef _OPENMP
  return std::max(1, std::min(n, omp_get_max_threads()));
#else
  (void)n;
  return 1;
#endif
}

// True when a loop of about `work` arithmetic operations repays a team: each
// of at least two threads gets kWorkPerThread of it.
inline bool repays_team(double work) { return work / kWorkPerThread >= 2.0; }

// Threads for a loop of about `work` arithmetic operations: one per
// kWorkPerThread of it, one when two threads would get less, at most team(n).
inline int work_team(double work, int n = kTeam) {
  return repays_team(work) ? static_cast<int>(std::min(static_cast<double>(team(n)), work / kWorkPerThread)) : 1;
}

// Threads for a top-level region of about `work` operations: the whole team
// when work_team would wake more than one thread, else one.  The OpenMP
// runtime ends the pooled threads that a smaller top-level team leaves idle
// and starts them again for the next full team, which costs far more (about
// 0.2 ms a thread here) than a few idle members of a full team.
inline int region_team(double work, int n = kTeam) { return repays_team(work) ? team(n) : 1; }

// Threads of a team of nominal size `n` nested inside a team of `outer`
// threads: the two levels together stay within the thread count.
inline int nested_team(int outer, int n) {
  outer = std::max(1, outer);
  return std::max(1, team(outer * n) / outer);
}

// Runs update(s, team) for the two spins s = 1, 2 of work about `work` each
// (products and eigensolver).  When that repays a team the spins run side by
// side in a region of the whole team (a smaller one would make the runtime
// end and restart pooled threads every call), each with the inner team left
// within the thread count; otherwise one after the other, each with the
// whole team for its own products.
template <class Update>
void for_both_spins(double work, Update&& update) {
  const int spins = region_team(work);
  if (spins > 1) {
    const int inner = nested_team(spins, kSpinInnerTeam);
#pragma omp parallel for schedule(static) num_threads(spins)
    for (int s = 1; s <= 2; ++s) update(s, inner);
  } else {
    for (int s = 1; s <= 2; ++s) update(s, team(kTeam));
  }
}

// Runs work(s), which returns an accumulator, for the shares s = 0 ..
// count-1 over a team that takes them as its threads come free, and
// merge(accumulator) for each share in share order as soon as the shares
// before it are merged: whichever thread finishes the next share in order
// merges it and every finished share after it.  No thread waits for
// another's work, at most the finished shares wait in memory, and the result
// has the same bits whatever the team.
template <class Work, class Merge>
void merged_in_share_order(int count, Work&& work, Merge&& merge) {
  using Accumulator = decltype(work(0));
  std::vector<std::unique_ptr<Accumulator>> done(static_cast<size_t>(std::max(count, 0)));
  int next = 0;  // the first share not merged yet
  std::mutex merging;
#pragma omp parallel for schedule(dynamic, 1) num_threads(team(kTeam))
  for (int s = 0; s < count; ++s) {
    auto acc = std::make_unique<Accumulator>(work(s));
    const std::lock_guard<std::mutex> lock(merging);
    done[s] = std::move(acc);
    for (; next < count && done[next]; ++next) {
      merge(*done[next]);
      done[next].reset();
    }
  }
}

namespace detail {
// Threads that an open SerialSumsPhase of this thread keeps for the loops
// over grid points (0: none open).
inline thread_local int point_loop_threads = 0;

// Sets the thread count of the regions opened while it lives to one; the
// grid-point loops keep the whole team with `keep_point_team` (outside a
// parallel region), else they too take one.  Both come back at its end.
class OneThreadRegions {
 public:
#ifdef _OPENMP
  explicit OneThreadRegions(bool keep_point_team)
      : threads_(omp_get_max_threads()), point_threads_(point_loop_threads) {
    point_loop_threads = keep_point_team && !omp_in_parallel() ? threads_ : 0;
    omp_set_num_threads(1);
  }
  ~OneThreadRegions() {
    omp_set_num_threads(threads_);
    point_loop_threads = point_threads_;
  }
#else
  explicit OneThreadRegions(bool) {}
#endif
  OneThreadRegions(const OneThreadRegions&) = delete;
  OneThreadRegions& operator=(const OneThreadRegions&) = delete;

 private:
  int threads_ = 1, point_threads_ = 0;
};
}  // namespace detail

// Runs every parallel region opened while it lives on one thread, for a
// phase of many small regions or one whose sums must not depend on the
// thread count.
class SerialPhase : detail::OneThreadRegions {
 public:
  SerialPhase() : OneThreadRegions(false) {}
};

// Runs the parallel regions opened while it lives on one thread, but for
// the loops over grid points, which keep the whole team: their results do
// not depend on the team (each point or block writes its own values, and
// partial sums are added in a fixed order), so a phase opened for the sake
// of the other regions' sums loses nothing by leaving them the team.
class SerialSumsPhase : detail::OneThreadRegions {
 public:
  SerialSumsPhase() : OneThreadRegions(true) {}
};

// The team of the loops over grid points that this thread opens while it
// lives, as set (at least one thread); the former one comes back at its end.
// Inside a region, where nesting is enabled, those loops are nested teams:
// a thread of the region can lend its idle fellows to its own loops.  Their
// results do not depend on the team.
class PointLoopTeam {
 public:
  PointLoopTeam() : former_(detail::point_loop_threads) {}
  ~PointLoopTeam() { detail::point_loop_threads = former_; }
  PointLoopTeam(const PointLoopTeam&) = delete;
  PointLoopTeam& operator=(const PointLoopTeam&) = delete;
  void set(int threads) { detail::point_loop_threads = std::max(1, threads); }

 private:
  int former_;
};

// Threads for a top-level loop over grid points of about `work` operations:
// region_team's choice, on the team an open SerialSumsPhase kept for them or
// a PointLoopTeam set.
inline int point_region_team(double work) {
  const int threads = detail::point_loop_threads > 0 ? std::min(kTeam, detail::point_loop_threads) : team(kTeam);
  return repays_team(work) ? threads : 1;
}

}  // namespace foundation
