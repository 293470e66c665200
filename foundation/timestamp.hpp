// Progress lines: a message padded or cut to 40 characters, then the local
// wall-clock time and date, "hh:mm:ss MM/DD" with the month right-aligned and
// blank-filled and every other number zero-filled (54 characters).
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace foundation {

inline constexpr int kProgressMessageWidth = 40;

// The line for the broken-down time t (fields tm_hour, tm_min, tm_sec,
// tm_mon, tm_mday), without the line end.
std::string progress_line(std::string_view message, const std::tm& t);
// Writes progress_line(message, now) to standard output.
void timestamp(std::string_view message);

}  // namespace foundation
