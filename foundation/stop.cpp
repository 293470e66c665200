#include "foundation/stop.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace foundation {

namespace {

// The file that stops are marked in: process-wide by nature, set by the
// driver before any thread exists and only read afterwards.  A fixed buffer
// keeps stop free of allocation (it also reports a failed allocation).
constexpr size_t kMarkNameMax = 4096;
char marked_file[kMarkNameMax] = {};

// Appends "#message" (with a blank after "#" unless the message starts with
// one) as a line of its own; a file whose last line is unfinished gets a line
// break first.  Failures are ignored: the message is on standard output.
void append_mark(std::string_view message) {
  if (marked_file[0] == '\0') return;
  const int fd = ::open(marked_file, O_RDWR | O_APPEND);
  if (fd < 0) return;
  struct stat st {};
  char last = '\n';
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
  // "\n# " cut to what the file and the message need.
  static constexpr char kLead[] = "\n# ";
  const size_t from = last == '\n' ? 1 : 0, to = !message.empty() && message.front() == ' ' ? 2 : 3;
  static constexpr char kEnd[] = "\n";
  iovec parts[3] = {{const_cast<char*>(kLead + from), to - from},
                    {const_cast<char*>(message.data()), message.size()},
                    {const_cast<char*>(kEnd), 1}};
  [[maybe_unused]] const ssize_t written = ::writev(fd, parts, 3);
  ::close(fd);
}

}  // namespace

void mark_stops_in(std::string_view file) {
  const size_t n = file.size() < kMarkNameMax - 1 ? file.size() : kMarkNameMax - 1;
  file.copy(marked_file, n);
  marked_file[n] = '\0';
}

void stop(std::string_view message) {
  // Only the first thread to fail gets to print; the others wait until the
  // process is gone.
  static std::mutex guard;
  guard.lock();
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  append_mark(message);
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
