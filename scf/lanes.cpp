/*
 * Runs each element's stages on the threads that call work(), drawing the next piece from shared
 * state under one mutex. The lock guards the queue position, the stage flags, the reader count and
 * the storing of a failure, and it is dropped while a stage computes. Aufbau and keeping runs of
 * one element can overlap on two lanes; the last to end releases the grid. The line and failure
 * getters take no lock, so call them when no lane can still be writing.
 */
#include "scf/lanes.hpp"

#include <omp.h>

#include <algorithm>
#include <numeric>

#include "foundation/teams.hpp"
#include "foundation/warning_lines.hpp"

namespace scf {

// Collects the warning lines of one stage while it lives, a failing stage's
// included.
class Lanes::StageLines {
 public:
  explicit StageLines(std::string& into) : into_(into) {}
  ~StageLines() { into_ = collector_.lines(); }
  StageLines(const StageLines&) = delete;
  StageLines& operator=(const StageLines&) = delete;

 private:
  std::string& into_;
  foundation::LineCollector collector_;
};

// One Kohn-Sham run under way on this lane: each of its cycles opens its
// grid loops on this thread and its share of the threads to lend.
class Lanes::Borrowing {
 public:
  explicit Borrowing(Lanes& lanes) : lanes_(lanes) { ++lanes_.running_; }
  ~Borrowing() { --lanes_.running_; }
  Borrowing(const Borrowing&) = delete;
  Borrowing& operator=(const Borrowing&) = delete;
  EachCycle each_cycle() {
    return [this] {
      // Integer division shares out the idle threads: 5 idle and 2 runs give each run a team of 1
      // + 2 = 3, and one thread stays unused.
      if (lanes_.lend_) team_.set(1 + lanes_.idle_.load() / std::max(1, lanes_.running_.load()));
    };
  }

 private:
  Lanes& lanes_;
  foundation::PointLoopTeam team_;
};

Lanes::Lanes(const std::vector<LaneWork*>& work, bool lend, int spare)
    : work_(work), lend_(lend), idle_(spare), state_(work.size()), order_(work.size()) {
  std::iota(order_.begin(), order_.end(), size_t{0});
  std::stable_sort(order_.begin(), order_.end(), [&](size_t i, size_t j) { return work[i]->cost() > work[j]->cost(); });
}

void Lanes::work() {
  try {
    while (take_element() || take_keeping()) {
    }
  } catch (...) {
    // An exception must not leave a thread of an OpenMP region, so it is stored; the first one
    // wins and the other lanes go on.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
  }
  ++idle_;
}

void Lanes::rethrow() const {
  if (failure_) std::rethrow_exception(failure_);
}

std::string Lanes::lines(size_t i) const {
  const State& s = state_[i];
  return s.lines[kStart] + s.lines[kAufbau] + (work_[i]->keeping_counts() ? s.lines[kKeeping] : "");
}

const std::string& Lanes::start_lines(size_t i) const { return state_[i].lines[kStart]; }

bool Lanes::take_element() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (next_ == order_.size()) return false;
  const size_t i = order_[next_++];
  lock.unlock();
  LaneWork& element = *work_[i];
  State& s = state_[i];
  {
    const StageLines lines(s.lines[kStart]);
    element.start();
  }
  if (!element.has_kohn_sham_runs()) return true;
  lock.lock();
  s.aufbau_running = true;
  s.readers = 1;
  lock.unlock();
  {
    const StageLines lines(s.lines[kAufbau]);
    Borrowing borrowing(*this);
    element.aufbau(borrowing.each_cycle());
  }
  lock.lock();
  s.aufbau_running = false;
  const bool settled = element.aufbau_settles();
  if (settled) s.cancel = true;
  // Whoever finds keeping_taken false sets it under the lock, so the keeping run happens at most
  // once. If it stays here, the reader is not given up yet, and the grid survives into that run.
  const bool keep_here = !settled && !s.keeping_taken;
  s.keeping_taken = true;
  if (!keep_here) run_ended(i);
  lock.unlock();
  if (keep_here) {
    {
      const StageLines lines(s.lines[kKeeping]);
      Borrowing borrowing(*this);
      element.keeping(s.cancel, borrowing.each_cycle());
    }
    lock.lock();
    run_ended(i);
  }
  return true;
}

bool Lanes::take_keeping() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (const size_t i : order_) {
    State& s = state_[i];
    if (!s.aufbau_running || s.keeping_taken || !work_[i]->keeping_may_follow()) continue;
    s.keeping_taken = true;
    ++s.readers;
    lock.unlock();
    try {
      const StageLines lines(s.lines[kKeeping]);
      Borrowing borrowing(*this);
      work_[i]->keeping(s.cancel, borrowing.each_cycle());
    } catch (const RunCancelled&) {
    }
    lock.lock();
    run_ended(i);
    return true;
  }
  return false;
}

void Lanes::run_ended(size_t i) {
  if (--state_[i].readers == 0) work_[i]->release_grid();
}

int lanes_for(const std::vector<LaneWork*>& work) {
  if (omp_in_parallel() || work.empty()) return 1;
  // Three elements with Kohn-Sham runs give 6, cut to 4 when there are 4 threads. The first
  // element answers for all.
  const int runs = static_cast<int>(work.size()) * (work.front()->has_kohn_sham_runs() ? 2 : 1);
  return std::max(1, std::min(omp_get_max_threads(), runs));
}

}  // namespace scf
