/*
 * Sends text to standard output or to the calling thread's innermost collector. Living collectors
 * form a stack per thread, linked by outer_, so they must end in reverse order of creation, on the
 * thread that made them.
 */
#include "foundation/warning_lines.hpp"

#include <cstdarg>
#include <cstdio>

namespace foundation {

namespace {

// The collector of each thread: the innermost living one, or none.
thread_local LineCollector* active = nullptr;

// Writes lines to standard output and flushes.
void write_lines(const std::string& lines) {
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

LineCollector::LineCollector(bool echo) : echo_(echo), outer_(active) { active = this; }

LineCollector::~LineCollector() { active = outer_; }

void LineCollector::add(const std::string& line) {
  lines_ += line;
  if (!echo_) return;
  // The outer collector's own echo flag decides whether the text travels further.
  if (outer_)
    outer_->add(line);
  else
    write_lines(line);
}

void warning_line(const char* format, ...) {
  std::va_list args, copy;
  va_start(args, format);
  va_copy(copy, args);
  // Measuring uses up the copy, leaving args for the real pass. "abc" gives size 3 and a buffer of
  // 4, whose final null becomes the line break.
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(static_cast<size_t>(size > 0 ? size : 0) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), format, args);
  va_end(args);
  line.back() = '\n';
  print_lines(line);
}

void print_lines(const std::string& lines) {
  if (lines.empty()) return;
  if (active)
    active->add(lines);
  else
    write_lines(lines);
}

}  // namespace foundation
