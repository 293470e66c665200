// Checks of the input's texts that fill fixed fields (method, basis, job,
// start-file name, suffix, molecule name) and of those that become parts of
// file names, made on the texts as the reader took them from their lines.
#pragma once

#include <cstdint>
#include <string_view>

namespace foundation {

// Stops with a message naming the text (`label`: "molecule name") when it is
// longer than its field of `width` bytes, which would cut it silently.
void check_text_fits(std::string_view label, std::string_view text, int64_t width);

// True when `text` holds a byte below 0x20 or 0x7f (a NUL included, which
// would end the text where a field is trimmed).
bool holds_control_character(std::string_view text);

// Stops with a message naming the text when it holds a control character:
// a NUL would cut the job or start-file name silently ("energy<NUL>typo").
void check_no_control_character(std::string_view label, std::string_view text);

// Stops when a file-name part, as its line holds it, holds a path separator,
// "..", or a control character: a slash touching a name ("H2O/ice",
// "'H2O'/ice") is part of it here, though the reader ends the value there.
void check_file_name_part(std::string_view label, std::string_view written);

// The content test of check_file_name_part; returns the reason or an empty
// view.
std::string_view file_name_fault(std::string_view text);

}  // namespace foundation
