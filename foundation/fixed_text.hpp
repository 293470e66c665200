// Fixed-width text fields: blank-padded, no terminating NUL, compared over the
// whole width and case-sensitively.  A NUL inside a field ends its text, as C
// code pads its buffers.  This is how every name (method, basis,
// job, file name, element symbol) travels between procedures and across the
// library interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// A writable field of `width` characters.
class Field {
 public:
  Field(char* data, int64_t width) : data_(data), width_(width) {}

  // Copies `text`, cutting it to the width or padding it with blanks.
  void assign(std::string_view text) const;
  // The whole field, trailing blanks included.
  std::string_view view() const { return {data_, static_cast<size_t>(width_)}; }
  // The field without trailing blanks.
  std::string_view trimmed() const;
  // Equal when `text`, padded to the width, equals the field.
  bool equals(std::string_view text) const;
  bool blank() const { return trimmed().empty(); }
  int64_t width() const { return width_; }
  char* data() const { return data_; }

 private:
  char* data_;
  int64_t width_;
};

// A read-only field.
class CField {
 public:
  CField(const char* data, int64_t width) : data_(data), width_(width) {}
  std::string_view view() const { return {data_, static_cast<size_t>(width_)}; }
  std::string_view trimmed() const;
  bool equals(std::string_view text) const;
  bool blank() const { return trimmed().empty(); }
  int64_t width() const { return width_; }

 private:
  const char* data_;
  int64_t width_;
};

// Text without trailing blanks, ending at its first NUL if it holds one.
std::string_view trim_right(std::string_view text);
// Compares two texts as fixed-width fields: trailing blanks do not count.
bool padded_equal(std::string_view a, std::string_view b);
// `text` cut or blank-padded to exactly `width` characters.
std::string padded(std::string_view text, int64_t width);

// A fixed-width field that owns its characters, for locals of the C++ code.
template <int64_t W>
struct Text {
  char c[W];
  Text() { Field(c, W).assign(""); }
  explicit Text(std::string_view s) { Field(c, W).assign(s); }
  Field field() { return Field(c, W); }
  CField field() const { return CField(c, W); }
  std::string_view view() const { return {c, static_cast<size_t>(W)}; }
  std::string_view trimmed() const { return trim_right(view()); }
  bool operator==(std::string_view s) const { return padded_equal(view(), s); }
};

}  // namespace foundation
