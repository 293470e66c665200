/*
 * Trims, compares, pads and copies fixed-width text. Comparisons go through trim_right, so blank
 * padding and NUL padding count as equal. The views returned point into the caller's characters,
 * while padded returns its own copy.
 */
#include "foundation/fixed_text.hpp"

#include <algorithm>

namespace foundation {

std::string_view trim_right(std::string_view text) {
  // A C host fills the rest of a field with NUL characters: the first NUL
  // ends the text, whatever follows it.
  text = text.substr(0, text.find('\0'));
  // A text of blanks alone has no such position and yields an empty view.
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool padded_equal(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

std::string padded(std::string_view text, int64_t width) {
  // The width must not be negative, as the cast would turn it into a huge size.
  std::string out(text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(width))));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

void Field::assign(std::string_view text) const {
  const int64_t n = std::min<int64_t>(width_, static_cast<int64_t>(text.size()));
  std::copy_n(text.data(), n, data_);
  std::fill(data_ + n, data_ + width_, ' ');
}

std::string_view Field::trimmed() const { return trim_right(view()); }
bool Field::equals(std::string_view text) const { return CField(data_, width_).equals(text); }

std::string_view CField::trimmed() const { return trim_right(view()); }
// Text too long for the field is unequal rather than cut, unlike in assign.
bool CField::equals(std::string_view text) const {
  const std::string_view t = trim_right(text);
  return t.size() <= static_cast<size_t>(width_) && trimmed() == t;
}

}  // namespace foundation
