// Checks of the input texts that become parts of file names (molecule name,
// method, basis, suffix) and of the start-file name.
#pragma once

#include <string_view>

#include "foundation/input.hpp"

namespace driver {

// Stops with a message naming the text when one of them is longer than its
// field (the reader would cut it silently), or when a file-name part holds a
// path separator, "..", or a control character.  `input_file` is read again
// with wide fields to see the full texts.
void check_input_names(std::string_view input_file, const foundation::RunSettings& run);

// True when a slash ended the start-file name of the input: an unquoted path
// reads as the text before its first slash.
bool start_file_cut_at_slash(std::string_view input_file);

// The same content test on one text; returns the reason or an empty view.
std::string_view file_name_fault(std::string_view text);

}  // namespace driver
