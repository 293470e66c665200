/*
 * Builds a progress line from a broken-down time and writes it to standard output in one call,
 * flushed at once; the C entry goes through the same path.
 */
#include "foundation/timestamp.hpp"

#include <cstdio>

#include "foundation/fixed_text.hpp"
#include "foundation/timestamp.h"

namespace foundation {

std::string progress_line(std::string_view message, const std::tm& t) {
  char stamp[64];
  // tm_mon counts from 0: March, stored as 2, prints as 3.
  std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d %2d/%02d", t.tm_hour, t.tm_min, t.tm_sec, t.tm_mon + 1,
                t.tm_mday);
  return padded(message, kProgressMessageWidth) + stamp;
}

void timestamp(std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const std::string line = progress_line(message, t) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace foundation

void timestamp(const char* message) {  // in: 40 characters
  // The explicit length means message needs no terminating null.
  foundation::timestamp(std::string_view(message, foundation::kProgressMessageWidth));
}
