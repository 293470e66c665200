// Allocator for buffers of hundreds of megabytes (the stored integrals):
// blocks of 2 MiB and more are mapped from the system, aligned to 2 MiB and
// marked for transparent huge pages, so that faulting them in costs one page
// fault per 2 MiB instead of one per 4 KiB and the SCF's streaming walk
// misses the TLB less.  Smaller blocks come from the ordinary heap.  A block
// freshly mapped reads as zeros, and elements made without a value are left
// unwritten, so assign_zeros need not write a fresh block at all: the first
// touch of its pages, most of the cost in a virtual machine, then happens
// where the block is filled, spread over that work.  LargeBuffer wraps the
// vector so that this is visible where it happens (resize_uninitialised).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "foundation/teams.hpp"

namespace foundation {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

template <class T>
struct LargeBufferAllocator {
  using value_type = T;

  LargeBufferAllocator() = default;
  template <class U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
    // One huge page more than asked, then the ends trimmed to 2 MiB bounds.
    const std::size_t rounded = mapped_bytes(bytes), span = rounded + kHugePage;
    void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (base + kHugePage - 1) / kHugePage * kHugePage;
    if (first > base) munmap(p, first - base);
    if (base + span > first + rounded) munmap(reinterpret_cast<void*>(first + rounded), base + span - (first + rounded));
    void* block = reinterpret_cast<void*>(first);
#ifdef MADV_HUGEPAGE
    madvise(block, rounded, MADV_HUGEPAGE);  // advice only: without huge pages the block still works
#endif
    return static_cast<T*>(block);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kHugePage)
      ::operator delete(p);
    else
      munmap(p, mapped_bytes(n * sizeof(T)));
  }

  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;  // default-initialised: no write
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const LargeBufferAllocator<U>&) const noexcept {
    return true;
  }

  // Whether a block of n elements is mapped from the system (and so reads
  // as zeros when fresh).
  static bool mapped(std::size_t n) { return n * sizeof(T) >= kHugePage; }

 private:
  static std::size_t mapped_bytes(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
};

// A contiguous buffer on that allocator.  It has no resize: a block's new
// elements are either left unwritten (resize_uninitialised), for a caller that
// writes them itself, or written with a value (assign).
template <class T>
class LargeBuffer {
 public:
  // Size n; the elements beyond the old size are left unwritten and their
  // pages untouched until someone writes them.
  void resize_uninitialised(std::size_t n) { v_.resize(n); }
  void assign(std::size_t n, const T& value) { v_.assign(n, value); }
  // Size 0; the block is kept for the next resize.
  void clear() { v_.clear(); }
  // Elements the block holds.
  std::size_t capacity() const { return v_.capacity(); }
  // Size and capacity 0: the block goes back to the system.
  void release() { std::vector<T, LargeBufferAllocator<T>>().swap(v_); }

  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  std::size_t size() const { return v_.size(); }
  T& operator[](std::size_t i) { return v_[i]; }
  const T& operator[](std::size_t i) const { return v_[i]; }
  T* begin() { return v_.data(); }
  T* end() { return v_.data() + v_.size(); }
  const T* begin() const { return v_.data(); }
  const T* end() const { return v_.data() + v_.size(); }

 private:
  std::vector<T, LargeBufferAllocator<T>> v_;
};

// The stored two-electron integrals and other large blocks of doubles.
using LargeVector = LargeBuffer<double>;

// v = n zeros.  A block too small for v is replaced by a fresh one, which
// reads as zeros when the system maps it: its pages are left untouched.  A
// reused block, or a small one from the heap, is written in 2 MiB pieces
// shared by the team.
inline void assign_zeros(LargeVector& v, std::size_t n) {
  if (v.capacity() < n && LargeBufferAllocator<double>::mapped(n)) {
    v.release();
    v.resize_uninitialised(n);
    return;
  }
  v.clear();
  v.resize_uninitialised(n);
  constexpr std::size_t piece = kHugePage / sizeof(double);
  const auto pieces = static_cast<std::ptrdiff_t>((n + piece - 1) / piece);
  double* data = v.data();
#pragma omp parallel for schedule(static) num_threads(region_team(static_cast<double>(n)))
  for (std::ptrdiff_t k = 0; k < pieces; ++k) {
    const std::size_t first = static_cast<std::size_t>(k) * piece;
    std::fill(data + first, data + std::min(n, first + piece), 0.0);
  }
}

// Prefaults the pages of a fresh block (as a write would, keeping what is
// already written) on a thread of its own, ahead of the team that will write
// them.  The first touch of fresh memory is slow (in a virtual machine most of
// all) and does not speed up with more threads, so it is done beside the
// computation instead of inside it.  The thread is one more than the team: it
// starts only when the run may use more than one thread, and where it cannot
// start the writers fault the pages themselves.
class PagePrefaulter {
 public:
  PagePrefaulter() = default;
  PagePrefaulter(const PagePrefaulter&) = delete;
  PagePrefaulter& operator=(const PagePrefaulter&) = delete;
  ~PagePrefaulter() { stop(); }

  // Starts prefaulting [data, data + bytes), after stopping one under way.
  void start(void* data, std::size_t bytes) {
    stop();
#ifdef MADV_POPULATE_WRITE
    if (bytes < kHugePage || team(kTeam) < 2) return;
    stopping_ = false;
    try {
      thread_ = std::thread([this, data, bytes] {
        constexpr std::size_t kPiece = 8 * kHugePage;  // a short hold of the address-space lock
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        char* const first = static_cast<char*>(data);
        char* const begin = first + (page - reinterpret_cast<std::uintptr_t>(first) % page) % page;
        for (char* at = begin; at < first + bytes && !stopping_; at += kPiece)
          if (madvise(at, std::min<std::size_t>(kPiece, first + bytes - at), MADV_POPULATE_WRITE) != 0) return;
      });
    } catch (const std::system_error&) {
      // No thread to spare (a limit on threads or memory): no prefaulting.
    }
#else
    (void)data;
    (void)bytes;
#endif
  }

  // Ends the prefaulting under way, if any, and waits for its thread.
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
  std::atomic<bool> stopping_{false};
};

}  // namespace foundation
