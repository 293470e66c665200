// Fortran edit descriptors.  The digits come from the C library's correctly
// rounded conversions (%f, %e), which round the exact binary value to nearest
// with ties to even, the same rule the GNU Fortran runtime applies by default;
// the layout rules (optional leading zero, exponent forms, G switching,
// asterisks, NaN and Infinity) are the runtime's.
#include "output/formatter.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/stop.hpp"

namespace output {
namespace {

std::string stars(int w) { return std::string(static_cast<size_t>(w > 0 ? w : 0), '*'); }

// `s` right-aligned in w columns, asterisks when it does not fit; w = 0 keeps
// the text as it is (the minimal-width forms I0, F0.d).
std::string right(const std::string& s, int w) {
  if (w == 0) return s;
  const auto n = static_cast<int>(s.size());
  if (n > w) return stars(w);
  return std::string(static_cast<size_t>(w - n), ' ') + s;
}

std::string printf_string(const char* fmt, int precision, double v) {
  const int n = std::snprintf(nullptr, 0, fmt, precision, v);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), fmt, precision, v);
  s.resize(static_cast<size_t>(n));
  return s;
}

// NaN and infinities take the whole field in every real descriptor.
std::string non_finite(double v, int w) {
  if (std::isnan(v)) return w < 3 ? stars(w) : right("NaN", w);
  if (std::signbit(v)) {
    if (w >= 9) return right("-Infinity", w);
    return w >= 4 ? right("-Inf", w) : stars(w);
  }
  if (w >= 8) return right("Infinity", w);
  return w >= 3 ? right("Inf", w) : stars(w);
}

// Decimal digits of |v| rounded to `ndigits` significant digits, and the
// decimal exponent of the form d.ddd (0 for zero).
struct Scientific {
  std::string digits;
  int exponent = 0;
};

Scientific scientific(double v, int ndigits) {
  Scientific s;
  if (v == 0.0) {
    s.digits.assign(static_cast<size_t>(ndigits > 0 ? ndigits : 1), '0');
    return s;
  }
  const std::string t = printf_string("%.*e", ndigits > 0 ? ndigits - 1 : 0, std::fabs(v));
  const size_t epos = t.find('e');
  for (size_t k = 0; k < epos; ++k)
    if (t[k] != '.') s.digits += t[k];
  s.exponent = std::atoi(t.c_str() + epos + 1);
  return s;
}

// The exponent part of E and ES fields; empty when it does not fit.
std::string exponent_text(int exponent, int e) {
  const int a = exponent < 0 ? -exponent : exponent;
  const char sign = exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(a);
  if (e > 0) {
    if (static_cast<int>(digits.size()) > e) return {};
    return std::string("E") + sign + std::string(static_cast<size_t>(e) - digits.size(), '0') + digits;
  }
  if (a <= 99) return std::string("E") + sign + (a < 10 ? "0" : "") + digits;
  if (a <= 999) return std::string(1, sign) + digits;
  return {};
}

}  // namespace

std::string format_i(int64_t v, int w) { return right(std::to_string(v), w); }

std::string format_i_fit(int64_t v, int w) {
  const std::string out = format_i(v, w);
  return out.find('*') == std::string::npos ? out : format_i(v, 0);
}

std::string format_f(double v, int w, int d) {
  if (!std::isfinite(v)) return non_finite(v, w);
  const std::string sign = std::signbit(v) ? "-" : "";
  std::string digits = printf_string("%.*f", d, std::fabs(v));
  if (d == 0) digits += '.';
  // The zero before the point is optional when decimals follow it.
  if (w > 0 && d > 0 && digits[0] == '0' && static_cast<int>(sign.size() + digits.size()) > w)
    digits.erase(0, 1);
  return right(sign + digits, w);
}

std::string format_f_fit(double v, int w, int d) {
  std::string out = format_f(v, w, d);
  for (int wide = w + 1; std::isfinite(v) && out.find('*') != std::string::npos; ++wide) out = format_f(v, wide, d);
  return out;
}

std::string format_f_apart(double v, int w, int d) {
  const std::string out = format_f(v, w, d);
  if (!std::isfinite(v) || out.empty() || out[0] == ' ') return out;
  return " " + format_f_fit(v, w, d);
}

std::string format_e(double v, int w, int d, int e) {
  if (!std::isfinite(v)) return non_finite(v, w);
  const Scientific s = scientific(v, d);
  const std::string exp = exponent_text(v == 0.0 ? 0 : s.exponent + 1, e);
  if (exp.empty()) return stars(w);
  const std::string sign = std::signbit(v) ? "-" : "";
  std::string text = sign + "0." + s.digits.substr(0, static_cast<size_t>(d)) + exp;
  if (w > 0 && static_cast<int>(text.size()) > w) text.erase(sign.size(), 1);
  return right(text, w);
}

std::string format_es(double v, int w, int d, int e) {
  if (!std::isfinite(v)) return non_finite(v, w);
  const Scientific s = scientific(v, d + 1);
  const std::string exp = exponent_text(s.exponent, e);
  if (exp.empty()) return stars(w);
  const std::string sign = std::signbit(v) ? "-" : "";
  return right(sign + s.digits.substr(0, 1) + "." + s.digits.substr(1) + exp, w);
}

std::string format_g(double v, int w, int d, int e) {
  if (!std::isfinite(v)) return non_finite(v, w);
  const int tail = e > 0 ? e + 2 : 4;
  // Exponent of the form 0.ddd after rounding to d significant digits; the
  // fixed form serves 0.1 <= |v| < 10**d, zero printing as F with d-1 decimals.
  const int k = v == 0.0 ? 1 : scientific(v, d).exponent + 1;
  if (k < 0 || k > d) return format_e(v, w, d, e);
  const std::string fixed = format_f(v, w - tail, d - k);
  if (fixed.find('*') != std::string::npos) return stars(w);
  return fixed + std::string(static_cast<size_t>(tail), ' ');
}

std::string format_a(std::string_view s, int w) {
  if (w == 0) return std::string(s);
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<size_t>(w)));
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + std::string(s);
}

Line& Line::f(std::span<const double> v, int w, int d) {
  for (double x : v) f(x, w, d);
  return *this;
}

Line& Line::es(std::span<const double> v, int w, int d, int ew) {
  for (double x : v) es(x, w, d, ew);
  return *this;
}

TextFile::TextFile(std::string_view name, FileStart start) : name_(name) {
  f_ = std::fopen(name_.c_str(), start == FileStart::append ? "a" : "w");
  if (f_ == nullptr) foundation::stop("Cannot open file " + name_ + ": " + std::strerror(errno));
}

TextFile::~TextFile() {
  if (std::fclose(f_) != 0) foundation::stop("Cannot write file " + name_ + ": " + std::strerror(errno));
}

void TextFile::put(std::string_view line) {
  if (std::fwrite(line.data(), 1, line.size(), f_) != line.size() || std::fputc('\n', f_) == EOF)
    foundation::stop("Cannot write file " + name_ + ": " + std::strerror(errno));
}

}  // namespace output
