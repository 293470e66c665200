// The large-buffer allocator: small blocks from the heap, large ones aligned
// to 2 MiB, every element writable up to the end of the request.
#include <gtest/gtest.h>
#include <omp.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "foundation/large_buffer.hpp"
#include "support/expect_stop.h"

using foundation::kHugePage;
using foundation::LargeBufferAllocator;

TEST(LargeBuffer, SizesAroundTheHugePage) {
  const std::size_t per_page = kHugePage / sizeof(double);
  for (const std::size_t n : {std::size_t{1}, per_page - 1, per_page, per_page + 1, 3 * per_page + 17}) {
    std::vector<double, LargeBufferAllocator<double>> v;
    v.assign(n, 0.0);
    if (n >= per_page) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % kHugePage, 0u) << n;
    }
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i);
    double sum = 0.0;
    for (const double x : v) sum += x;
    EXPECT_EQ(sum, 0.5 * static_cast<double>(n) * static_cast<double>(n - 1)) << n;
  }
}

// Pages of the block in memory.
std::size_t resident_pages(const void* data, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> in(bytes / page);
  if (mincore(const_cast<void*>(data), in.size() * page, in.data()) != 0) return std::size_t(-1);
  return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}

// A block too small is replaced by a freshly mapped one, whose pages stay
// untouched (the system's pages read as zeros); a reused dirty block and a
// small one from the heap are written.
TEST(LargeBuffer, AssignZerosClearsFreshAndReusedBlocks) {
  const std::size_t per_page = kHugePage / sizeof(double);
  foundation::LargeVector v;
  for (const std::size_t n : {std::size_t{5}, 3 * per_page + 17, per_page, 4 * per_page}) {
    const bool fresh = v.capacity() < n && n >= per_page;
    foundation::assign_zeros(v, n);
    ASSERT_EQ(v.size(), n);
    if (fresh) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % kHugePage, 0u) << n;
      EXPECT_EQ(resident_pages(v.data(), n * sizeof(double)), 0u) << n;
    }
    std::size_t nonzero = 0;
    for (const double x : v) nonzero += x != 0.0;
    EXPECT_EQ(nonzero, 0u) << n;
    std::fill(v.begin(), v.end(), 1.5);  // the next size reuses or replaces a dirty block
  }
}

// A large buffer has no resize whose name hides that new elements stay
// unwritten: resize_uninitialised keeps the elements it had and leaves the
// pages of a fresh block untouched (the team that fills it faults them in),
// assign writes every element.
template <class V>
concept HasResize = requires(V& v) { v.resize(std::size_t{1}); };
static_assert(!HasResize<foundation::LargeVector>);
TEST(LargeBuffer, ResizeUninitialisedKeepsElementsAndTouchesNoFreshPage) {
  const std::size_t n = 4 * (kHugePage / sizeof(double));
  foundation::LargeVector v;
  v.resize_uninitialised(n);
  ASSERT_EQ(v.size(), n);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % kHugePage, 0u);
  EXPECT_EQ(resident_pages(v.data(), n * sizeof(double)), 0u);
  for (std::size_t i = 0; i < 5; ++i) v[i] = 2.0 * static_cast<double>(i);
  v.resize_uninitialised(3 * n);  // a new block: the old elements move along
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(v[i], 2.0 * static_cast<double>(i));
  v.assign(n, 0.75);
  EXPECT_EQ(std::count(v.begin(), v.end(), 0.75), static_cast<std::ptrdiff_t>(n));
}

// Prefaulting the pages of a block while other threads write it keeps every
// write: values written before, during and after the prefaulting all survive,
// also when it is stopped part way and started again.
TEST(PagePrefaulter, KeepsWhatIsWritten) {
  const std::size_t n = 6 * (kHugePage / sizeof(double)) + 5;
  foundation::LargeVector v;
  v.resize_uninitialised(n);
  for (std::size_t i = 0; i < n; i += 3) v[i] = static_cast<double>(i);
  foundation::PagePrefaulter prefaulter;
  prefaulter.start(v.data(), n * sizeof(double));
  for (std::size_t i = 1; i < n; i += 3) v[i] = static_cast<double>(i);
  prefaulter.stop();
  prefaulter.start(v.data(), n * sizeof(double));
  for (std::size_t i = 2; i < n; i += 3) v[i] = static_cast<double>(i);
  prefaulter.stop();
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < n; ++i) wrong += v[i] != static_cast<double>(i);
  EXPECT_EQ(wrong, 0u);
}

// Where no thread can be started (here a limit on the address space leaves no
// room for its stack) the block is used without prefaulting; the run goes on.
TEST(PagePrefaulter, NoThreadToSpareMeansNoPrefaulting) {
  const auto outcome = testing_support::run_captured([] {
    omp_set_num_threads(2);  // the prefaulting thread is one beside a team of more than one
    const std::size_t n = 2 * (kHugePage / sizeof(double));
    foundation::LargeVector v;
    v.resize_uninitialised(n);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlimit room{static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &room) != 0) std::_Exit(2);
    foundation::PagePrefaulter prefaulter;
    prefaulter.start(v.data(), n * sizeof(double));
    std::fill(v.begin(), v.end(), 1.0);
    prefaulter.stop();
  });
  EXPECT_EQ(outcome.exit_status, 0) << outcome.output;
}
