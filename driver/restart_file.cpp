/*
 * Writes arrays of doubles to a newly emptied file, each as length, data and length again, through
 * one helper that ends the run at the first short write.
 */
#include "driver/restart_file.hpp"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/stop.hpp"

namespace driver {
namespace {

// The bytes go out as they lie in memory, with no swapping.
static_assert(std::endian::native == std::endian::little, "the restart file is written in little-endian order");

void put(std::FILE* f, const void* data, size_t bytes, const std::string& name) {
  if (std::fwrite(data, 1, bytes, f) != bytes) foundation::stop(" Cannot write the restart file " + name);
}

}  // namespace

void write_restart(std::string_view file, std::span<const std::span<const double>> arrays) {
  const std::string name(file);
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) foundation::stop(" Cannot open the restart file " + name);
  // With n = 10 an array holds 200 values, so its record takes 4 + 1600 + 4 = 1608 bytes.
  for (const auto& a : arrays) {
    // The run refuses bases whose records would not fit a 4-byte length.
    const int32_t bytes = static_cast<int32_t>(a.size_bytes());
    put(f, &bytes, sizeof bytes, name);
    put(f, a.data(), a.size_bytes(), name);
    put(f, &bytes, sizeof bytes, name);
  }
  // Closing flushes what is still buffered, so a full disk may show only here.
  if (std::fclose(f) != 0) foundation::stop(" Cannot write the restart file " + name);
}

}  // namespace driver
