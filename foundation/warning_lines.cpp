#include "foundation/warning_lines.hpp"

#include <cstdarg>
#include <cstdio>

namespace foundation {

namespace {

// The collector of each thread: the innermost living one, or none.
thread_local LineCollector* active = nullptr;

}  // namespace

LineCollector::LineCollector() : outer_(active) { active = this; }

LineCollector::~LineCollector() { active = outer_; }

void warning_line(const char* format, ...) {
  std::va_list args, copy;
  va_start(args, format);
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), format, args);
  va_end(args);
  line.back() = '\n';
  if (active)
    active->add(line);
  else
    print_lines(line);
}

void print_lines(const std::string& lines) {
  if (lines.empty()) return;
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  std::fflush(stdout);
}

}  // namespace foundation
