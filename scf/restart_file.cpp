#include "scf/restart_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/stop.hpp"

namespace scf {

namespace {

constexpr int64_t kMaxSubrecord = 2147483639;  // gfortran's largest subrecord

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

bool put_marker(std::FILE* f, int32_t m) { return std::fwrite(&m, sizeof m, 1, f) == 1; }

// The most records a restart file holds: a functional's rho, qmt, gamma, vdx.
constexpr size_t kMostRecords = 4;

// Lengths in bytes of the logical records of the file, or false when its
// framing is broken (truncated file, markers that disagree) or it goes on
// after kMostRecords records, which no run writes (the scan ends there, so
// that a long file of empty records is not scanned to its end).
bool scan_records(std::FILE* f, std::vector<int64_t>& lengths) {
  for (;;) {
    // The file ends cleanly only where a record would start; 1 to 3 bytes
    // left over are a damaged file, not its end.
    int32_t head = 0;
    const size_t got = std::fread(&head, 1, sizeof head, f);
    if (got != sizeof head) return got == 0 && std::feof(f) != 0;
    if (lengths.size() == kMostRecords) return false;
    int64_t total = 0;
    bool first = true;
    for (;;) {
      if (!first && std::fread(&head, sizeof head, 1, f) != 1) return false;
      const int64_t len = head < 0 ? -static_cast<int64_t>(head) : head;
      if (std::fseek(f, static_cast<long>(len), SEEK_CUR) != 0) return false;
      int32_t tail = 0;
      if (std::fread(&tail, sizeof tail, 1, f) != 1) return false;
      if ((tail < 0 ? -static_cast<int64_t>(tail) : tail) != len) return false;
      total += len;
      first = false;
      if (head >= 0) break;
    }
    lengths.push_back(total);
  }
}

bool read_record(std::FILE* f, double* data, int64_t count) {
  char* out = reinterpret_cast<char*>(data);
  int64_t done = 0;
  for (;;) {
    int32_t head = 0, tail = 0;
    if (std::fread(&head, sizeof head, 1, f) != 1) return false;
    const int64_t len = head < 0 ? -static_cast<int64_t>(head) : head;
    if (done + len > count * 8) return false;
    if (std::fread(out + done, 1, static_cast<size_t>(len), f) != static_cast<size_t>(len)) return false;
    if (std::fread(&tail, sizeof tail, 1, f) != 1) return false;
    done += len;
    if (head >= 0) break;
  }
  return done == count * 8;
}

}  // namespace

bool detail::write_record(std::FILE* f, const double* data, int64_t count, int64_t limit) {
  const char* in = reinterpret_cast<const char*>(data);
  const int64_t bytes = count * 8;
  int64_t done = 0;
  do {
    const int64_t len = std::min(limit, bytes - done);
    const bool more = done + len < bytes;
    const int32_t m = static_cast<int32_t>(len);
    if (!put_marker(f, more ? -m : m)) return false;
    if (len > 0 && std::fwrite(in + done, 1, static_cast<size_t>(len), f) != static_cast<size_t>(len)) return false;
    if (!put_marker(f, done > 0 ? -m : m)) return false;
    done += len;
  } while (done < bytes);
  return true;
}

void write_restart(std::string_view file, foundation::CArr3 rho, foundation::CArr3 qmt, foundation::CArr3 gamma,
                   foundation::CArr3 vdx) {
  const std::string name(foundation::trim_right(file));
  File f(std::fopen(name.c_str(), "wb"));
  if (!f) foundation::stop_with("Cannot write the restart file", name);
  bool ok = true;
  for (const foundation::CArr3* a : {&rho, &qmt, &gamma, &vdx})
    if (a->data()) ok = ok && detail::write_record(f.get(), a->data(), a->size(), kMaxSubrecord);
  if (!ok || std::fflush(f.get()) != 0) foundation::stop_with("Cannot write the restart file", name);
}

namespace {

// Opens the file for reading; stops unless it is a regular file.  A device
// (/dev/zero) or a pipe has no end to find, and a pipe read once by the
// check would be empty for the read; the open does not wait for a pipe's
// writer.
File open_regular(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) foundation::stop_with("Cannot open the start file", name);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    foundation::stop_with("Cannot read the start file", name);
  }
  File f(::fdopen(fd, "rb"));
  if (!f) {
    ::close(fd);
    foundation::stop_with("Cannot open the start file", name);
  }
  return f;
}

// Opens the file and stops unless it is a whole sequence of records holding
// exactly the records of the method (3 or 4), each of `bytes` bytes.
File open_matching(const std::string& name, bool functional, int64_t bytes) {
  File f = open_regular(name);
  std::vector<int64_t> lengths;
  if (!scan_records(f.get(), lengths) || lengths.empty()) foundation::stop_with("Cannot read the start file", name);
  const size_t records = functional ? 4 : 3;
  bool fits = lengths.size() == records;
  for (int64_t len : lengths) fits = fits && len == bytes;
  if (!fits)
    foundation::stop_with("The start file does not match the basis set or the method:", name, "records",
                          static_cast<int64_t>(lengths.size()), "expected", static_cast<int64_t>(records),
                          "of bytes", bytes);
  std::rewind(f.get());
  return f;
}

void check_values(const std::string& name, int record, const double* v, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    if (std::fabs(v[i]) <= kLargestRestartValue) continue;
    char line[160];
    std::snprintf(line, sizeof line, " record %d element %lld is %.6g (a restart file holds finite values within %g).",
                  record, static_cast<long long>(i + 1), v[i], kLargestRestartValue);
    foundation::stop("The start file is corrupt: " + name + line);
  }
}

// Reads record r (1-based) into to[r-1]: rho, qmt, gamma, and vdx for a
// functional, each of `count` doubles.
void read_checked(std::string_view file, bool functional, int64_t count, const std::array<double*, 4>& to) {
  const std::string name(foundation::trim_right(file));
  const File f = open_matching(name, functional, count * 8);
  const int records = functional ? 4 : 3;
  for (int r = 1; r <= records; ++r) {
    if (!read_record(f.get(), to[r - 1], count)) foundation::stop_with("Cannot read the start file", name);
    check_values(name, r, to[r - 1], count);
  }
}

}  // namespace

void read_restart(std::string_view file, bool functional, foundation::Arr3 rho, foundation::Arr3 qmt,
                  foundation::Arr3 gamma, foundation::Arr3 vdx) {
  read_checked(file, functional, rho.size(), {rho.data(), qmt.data(), gamma.data(), vdx.data()});
}

void check_restart(std::string_view file, bool functional, int64_t nbas) {
  std::vector<double> scratch(2 * nbas * nbas);
  double* p = scratch.data();
  read_checked(file, functional, static_cast<int64_t>(scratch.size()), {p, p, p, p});
}

}  // namespace scf
