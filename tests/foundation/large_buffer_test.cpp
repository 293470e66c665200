// The large-buffer allocator: small blocks from the heap, large ones aligned
// to 2 MiB, every element writable up to the end of the request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/large_buffer.hpp"

using foundation::kHugePage;
using foundation::LargeBufferAllocator;

TEST(LargeBuffer, SizesAroundTheHugePage) {
  const std::size_t per_page = kHugePage / sizeof(double);
  for (const std::size_t n : {std::size_t{1}, per_page - 1, per_page, per_page + 1, 3 * per_page + 17}) {
    std::vector<double, LargeBufferAllocator<double>> v;
    v.assign(n, 0.0);
    if (n >= per_page) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % kHugePage, 0u) << n;
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i);
    double sum = 0.0;
    for (const double x : v) sum += x;
    EXPECT_EQ(sum, 0.5 * static_cast<double>(n) * static_cast<double>(n - 1)) << n;
  }
}

TEST(LargeBuffer, AssignZerosClearsFreshAndReusedBlocks) {
  const std::size_t per_page = kHugePage / sizeof(double);
  foundation::LargeVector v;
  for (const std::size_t n : {std::size_t{5}, 3 * per_page + 17, per_page, 4 * per_page}) {
    foundation::assign_zeros(v, n);
    ASSERT_EQ(v.size(), n);
    std::size_t nonzero = 0;
    for (const double x : v) nonzero += x != 0.0;
    EXPECT_EQ(nonzero, 0u) << n;
    std::fill(v.begin(), v.end(), 1.5);  // the next size reuses or replaces a dirty block
  }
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
