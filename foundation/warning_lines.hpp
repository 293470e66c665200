// Warning lines on standard output.  Work that runs side by side with other
// work of the same loop collects its lines (LineCollector) so that the loop
// can print them afterwards in a fixed order, as a run one item at a time
// would have printed them.  A caller that reports what the lines concern
// collects them while passing them on (an echoing collector).
#pragma once

#include <string>

namespace foundation {

// Prints one formatted line (printf format, without the line break) and
// flushes, or appends it to the collector of the calling thread.
[[gnu::format(printf, 1, 2)]] void warning_line(const char* format, ...);

// While it lives, the warning lines of the calling thread go to lines();
// an echoing one also passes each on to the collector it replaced, or to
// standard output.
class LineCollector {
 public:
  explicit LineCollector(bool echo = false);
  ~LineCollector();
  LineCollector(const LineCollector&) = delete;
  LineCollector& operator=(const LineCollector&) = delete;
  const std::string& lines() const { return lines_; }
  void add(const std::string& line);

 private:
  std::string lines_;
  bool echo_;
  LineCollector* outer_;
};

// Prints collected lines and flushes, or hands them to the calling thread's
// collector (nothing for an empty text).
void print_lines(const std::string& lines);

}  // namespace foundation
