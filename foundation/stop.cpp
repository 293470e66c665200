#include "foundation/stop.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace foundation {

void stop(std::string_view message) {
  // Only the first thread to fail gets to print; the others wait until the
  // process is gone.
  static std::mutex guard;
  guard.lock();
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  std::_Exit(1);
}

std::string format_value(int64_t v) { return std::to_string(v); }

std::string format_value(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  return buf;
}

std::string format_value(std::string_view v) { return std::string(v); }

}  // namespace foundation
