#include "scf/restart_file.hpp"

#include <algorithm>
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

// Lengths in bytes of the logical records of the file, or false when its
// framing is broken (truncated file, markers that disagree).
bool scan_records(std::FILE* f, std::vector<int64_t>& lengths) {
  for (;;) {
    int32_t head = 0;
    if (std::fread(&head, sizeof head, 1, f) != 1) return std::feof(f) != 0;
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

// Opens the file and stops unless it holds exactly the records of the method
// (3 or 4), each of `bytes` bytes.
File open_matching(std::string_view file, bool functional, int64_t bytes) {
  const std::string name(foundation::trim_right(file));
  File f(std::fopen(name.c_str(), "rb"));
  if (!f) foundation::stop_with("Cannot open the start file", name);
  std::vector<int64_t> lengths;
  const size_t records = functional ? 4 : 3;
  bool fits = scan_records(f.get(), lengths) && lengths.size() == records;
  for (int64_t len : lengths) fits = fits && len == bytes;
  if (!fits)
    foundation::stop_with("The start file does not match the basis set or the method:", name, "records",
                          static_cast<int64_t>(lengths.size()), "expected", static_cast<int64_t>(records),
                          "of bytes", bytes);
  std::rewind(f.get());
  return f;
}

}  // namespace

void read_restart(std::string_view file, bool functional, foundation::Arr3 rho, foundation::Arr3 qmt,
                  foundation::Arr3 gamma, foundation::Arr3 vdx) {
  const File f = open_matching(file, functional, rho.size() * 8);
  for (const foundation::Arr3* a : {&rho, &qmt, &gamma, &vdx}) {
    if (a == &vdx && !functional) break;
    if (!read_record(f.get(), a->data(), a->size()))
      foundation::stop_with("Cannot read the start file", foundation::trim_right(file));
  }
}

}  // namespace scf
