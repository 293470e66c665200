// The scheduler that runs the free atoms side by side.
//
// Each element's work comes in up to three stages: a start (its
// Hartree-Fock SCF and Kohn-Sham start), an aufbau run, and a run that keeps
// the start's configuration, wanted only where aufbau misses.  The lanes
// (threads of one region, or the caller alone) take the elements costliest
// first and run start and aufbau in one go, followed by the keeping run
// where aufbau missed.  A lane with no element left to start takes up the
// keeping run of an element whose aufbau is still under way; that run is
// cancelled once aufbau settles the element.  Which lane runs what changes
// no number: every run is the same on any lane.  The threads that no lane
// holds, and those of lanes with nothing left to take, join the grid loops
// of the Kohn-Sham runs still under way (their results do not depend on the
// team), so that the last runs do not leave threads idle.  The warning
// lines of each stage are collected and handed back in the order one
// element at a time would print them.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace scf {

// Called on the run's thread at the start of each Kohn-Sham cycle.
using EachCycle = std::function<void()>;

// Thrown by the step of a keeping run that is no longer wanted.
struct RunCancelled {};

// One element's stages, as the lanes see them.
class LaneWork {
 public:
  virtual ~LaneWork() = default;
  // The relative cost of the element's runs: the costliest start first.
  virtual double cost() const = 0;
  // Whether aufbau and keeping runs follow the start at all.
  virtual bool has_kohn_sham_runs() const = 0;
  virtual void start() = 0;
  virtual void aufbau(const EachCycle& each_cycle) = 0;
  // After aufbau: no keeping run is wanted.
  virtual bool aufbau_settles() const = 0;
  // A keeping run may be wanted (may be asked before aufbau has ended).
  virtual bool keeping_may_follow() const = 0;
  // Ends by RunCancelled at its next cycle once `cancelled` is set.
  virtual void keeping(const std::atomic<bool>& cancelled, const EachCycle& each_cycle) = 0;
  // After every run: the keeping run's outcome is the element's.
  virtual bool keeping_counts() const = 0;
  // No Kohn-Sham run is left to read the element's grid.
  virtual void release_grid() = 0;
};

class Lanes {
 public:
  // `lend`: the lanes are threads of one region, beside `spare` threads of
  // the thread count that the runs may borrow too.
  Lanes(const std::vector<LaneWork*>& work, bool lend, int spare);

  // Works until nothing is left for this lane; a failure is kept for rethrow().
  void work();
  void rethrow() const;
  // The warning lines of element i's runs that count, in the order one at
  // a time would print them.
  std::string lines(size_t i) const;
  const std::string& start_lines(size_t i) const;

 private:
  enum Stage { kStart, kAufbau, kKeeping };
  struct State {
    bool aufbau_running = false, keeping_taken = false;
    int readers = 0;  // Kohn-Sham runs under way on the grid
    std::atomic<bool> cancel{false};
    std::string lines[3];  // each stage's warning lines, written by the lane that runs it
  };
  class StageLines;
  class Borrowing;

  bool take_element();
  bool take_keeping();
  // With the lock held: one of the element's Kohn-Sham runs has ended; the
  // last one frees the grid, so that the lanes hold the grids of the
  // elements under way only.
  void run_ended(size_t i);

  std::vector<LaneWork*> work_;
  bool lend_;
  std::atomic<int> idle_, running_{0};  // threads to lend, Kohn-Sham runs under way
  std::vector<State> state_;
  std::vector<size_t> order_;
  size_t next_ = 0;
  std::mutex mutex_;
  std::exception_ptr failure_;
};

// Lanes that the elements can keep busy: up to two runs an element, one
// outside a parallel region.
int lanes_for(const std::vector<LaneWork*>& work);

}  // namespace scf
