#include "foundation/diagnostic_file.hpp"

#include <cstdio>
#include <mutex>

#include "foundation/stop.hpp"

namespace foundation {

void append_diagnostic_block(std::string_view block) {
  // The file belongs to the process: whether it has been started is the one
  // piece of process-wide state, guarded so that blocks of concurrent calls
  // never interleave.
  static std::mutex guard;
  static bool started = false;
  const std::lock_guard<std::mutex> lock(guard);
  std::FILE* f = std::fopen("fort.35", started ? "a" : "w");
  if (f == nullptr) stop("Cannot open fort.35.");
  started = true;
  std::fwrite(block.data(), 1, block.size(), f);
  std::fclose(f);
}

}  // namespace foundation
