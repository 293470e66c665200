// The one way the program ends on an error: the message goes to standard output
// as one line, the stream is flushed and the process exits with status 1.
// Safe to call from inside OpenMP regions (output is serialised, and the
// process ends without unwinding other threads).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

[[noreturn]] void stop(std::string_view message);

// From this call on, every stop also appends its message, prefixed by "#", as
// the last line of `file`, so that a result file cut short by a failure cannot
// be taken for a result.  Called once, by the driver, when it creates its
// result file and before any thread starts; an empty name ends the marking.
void mark_stops_in(std::string_view file);

// Message followed by values, separated by single blanks: stop_with("x", 9, 0).
template <class... V>
[[noreturn]] void stop_with(std::string_view message, const V&... values);

std::string format_value(int64_t v);
std::string format_value(double v);
std::string format_value(std::string_view v);
inline std::string format_value(int v) { return format_value(static_cast<int64_t>(v)); }
inline std::string format_value(const char* v) { return format_value(std::string_view(v)); }
inline std::string format_value(const std::string& v) { return format_value(std::string_view(v)); }

template <class... V>
[[noreturn]] void stop_with(std::string_view message, const V&... values) {
  std::string line(message);
  ((line += ' ', line += format_value(values)), ...);
  stop(line);
}

}  // namespace foundation
