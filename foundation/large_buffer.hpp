// Allocator for buffers of hundreds of megabytes (the stored integrals):
// blocks of 2 MiB and more are aligned to 2 MiB and marked for transparent
// huge pages, so that clearing them costs one page fault per 2 MiB instead of
// one per 4 KiB and the SCF's streaming walk misses the TLB less.  Smaller
// blocks come from the ordinary heap.  Elements made without a value (resize)
// are left unwritten, so that assign_zeros can clear a fresh block with the
// whole team: the first touch of its pages is most of the cost.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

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
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, rounded, MADV_HUGEPAGE);  // advice only: without huge pages the block still works
#endif
    return static_cast<T*>(p);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kHugePage)
      ::operator delete(p);
    else
      std::free(p);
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
};

// A vector of doubles on that allocator (the stored two-electron integrals).
using LargeVector = std::vector<double, LargeBufferAllocator<double>>;

// v = n zeros, written in 2 MiB pieces shared by the team.
inline void assign_zeros(LargeVector& v, std::size_t n) {
  v.clear();
  v.resize(n);
  constexpr std::size_t piece = kHugePage / sizeof(double);
  const auto pieces = static_cast<std::ptrdiff_t>((n + piece - 1) / piece);
  double* data = v.data();
#pragma omp parallel for schedule(static) num_threads(region_team(static_cast<double>(n)))
  for (std::ptrdiff_t k = 0; k < pieces; ++k) {
    const std::size_t first = static_cast<std::size_t>(k) * piece;
    std::fill(data + first, data + std::min(n, first + piece), 0.0);
  }
}

}  // namespace foundation
