// Fortran edit descriptors as the GNU Fortran runtime prints them.  Every line
// of the result file, the log and the other text outputs is built from these
// fields, because users' scripts read those files by column.
//
// Field functions (w = width, d = decimals, e = exponent digits, 0 = default):
//   format_i(v, w)        Iw     right-aligned; I0 when w = 0
//   format_f(v, w, d)     Fw.d   fixed point
//   format_e(v, w, d, e)  Ew.d   0.ddd form with exponent ("E+xx", or "+xxx"
//                                for |exponent| 100..999 when e = 0)
//   format_es(v, w, d, e) ESw.d  d.ddd form with exponent
//   format_g(v, w, d, e)  Gw.d   Fw'.d' plus trailing blanks when the value
//                                rounds to 0.1 <= |v| < 10**d, else Ew.d
//   format_a(s, w)        Aw     right-aligned, or the leftmost w characters;
//                                A (as is) when w = 0
// Rounding is to nearest on the exact binary value, ties to even; a negative
// value (negative zero included) keeps its minus sign even when it rounds to
// zero; a value wider than its field prints as w asterisks; NaN prints "NaN"
// and infinities "Infinity", "-Infinity", "Inf" or "-Inf", whichever fits, all
// right-aligned (asterisks when none fits).
//
// Lines are built with `Line`, whose members append one field each, and
// written with `TextFile`, which opens a file for one block and closes it
// again:
//   TextFile out(name, FileStart::append);
//   out.put(Line("#  Emol = ").f(emol, 16, 7).a(" [eV]"));
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace output {

std::string format_i(int64_t v, int w);
std::string format_i_fit(int64_t v, int w);  // Iw; I0 where the value overflows w
std::string format_f(double v, int w, int d);
std::string format_f_fit(double v, int w, int d);  // Fw.d, wider where a finite value needs it
// Fw.d; a finite value that overflows w, or fills it to its first column,
// takes the width of its digits plus one leading blank, so that columns of
// such fields stay apart.
std::string format_f_apart(double v, int w, int d);
std::string format_e(double v, int w, int d, int e = 0);
std::string format_es(double v, int w, int d, int e = 0);
std::string format_g(double v, int w, int d, int e = 0);
std::string format_a(std::string_view s, int w = 0);

// One output record, built field by field.  Overloads taking a span apply the
// descriptor to each value in turn, like a repeat count (3F12.6).
class Line {
 public:
  Line() = default;
  explicit Line(std::string_view text) : s_(text) {}

  Line& a(std::string_view s) { s_ += s; return *this; }
  Line& a(std::string_view s, int w) { s_ += format_a(s, w); return *this; }
  Line& x(int n) { s_.append(static_cast<size_t>(n > 0 ? n : 0), ' '); return *this; }
  Line& i(int64_t v, int w) { s_ += format_i(v, w); return *this; }
  Line& i0(int64_t v) { s_ += format_i(v, 0); return *this; }
  // Iw, widened to the digits of a value that overflows w (settings read from
  // files, which may hold any int32_t), so that no setting prints as asterisks.
  Line& iw(int64_t v, int w) { s_ += format_i_fit(v, w); return *this; }
  Line& f(double v, int w, int d) { s_ += format_f(v, w, d); return *this; }
  // Fw.d, widened to the digits of a finite value that overflows w (energies
  // of heavy atoms and large molecules), so that no result prints as asterisks.
  Line& fw(double v, int w, int d) { s_ += format_f_fit(v, w, d); return *this; }
  // Fw.d in a column (coordinates, rotational constants): widened as
  // format_f_apart does.
  Line& fc(double v, int w, int d) { s_ += format_f_apart(v, w, d); return *this; }
  Line& e(double v, int w, int d, int ew = 0) { s_ += format_e(v, w, d, ew); return *this; }
  Line& es(double v, int w, int d, int ew = 0) { s_ += format_es(v, w, d, ew); return *this; }
  Line& g(double v, int w, int d, int ew = 0) { s_ += format_g(v, w, d, ew); return *this; }
  Line& f(std::span<const double> v, int w, int d);
  Line& es(std::span<const double> v, int w, int d, int ew = 0);

  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

// Where a block starts writing: after the file's last line, or at its start
// (replacing what the file held).
enum class FileStart { append, truncate };

// A text file open for the lifetime of one writer call.  A file that cannot be
// opened or written stops the program with a message naming it.
class TextFile {
 public:
  TextFile(std::string_view name, FileStart start);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void put(std::string_view line);
  void put(const Line& line) { put(line.str()); }

 private:
  std::FILE* f_ = nullptr;
  std::string name_;
};

// The value, or 0 when its magnitude is below `threshold`; used by blocks that
// must not print a negative zero.  NaN is kept.
inline double zero_below(double v, double threshold) {
  return (v < threshold && v > -threshold) ? 0.0 : v;
}

}  // namespace output
