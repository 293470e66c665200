// Argument binding shared by the C shims of the writers: fixed-width text
// arguments of the interface become trimmed views.
#pragma once

#include <string_view>

#include "foundation/fixed_text.hpp"

namespace output {

// Widths of the text arguments of the writers.
constexpr int64_t kFileWidth = 120;
constexpr int64_t kNameWidth = 20;    // molecule, atom, basis and job names
constexpr int64_t kTheoryWidth = 10;

// A file name argument (120 characters, blank-padded) without its padding.
inline std::string_view file_arg(const char* f) { return foundation::CField(f, kFileWidth).trimmed(); }

// A text argument of `width` characters without its padding.
inline std::string_view text_arg(const char* t, int64_t width) { return foundation::CField(t, width).trimmed(); }

}  // namespace output
