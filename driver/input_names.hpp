// Checks of the input texts that become parts of file names (molecule name,
// method, basis, suffix) and of the start-file name.
#pragma once

#include <string>
#include <string_view>

namespace driver {

// Stops with a message naming the text when one of them is longer than its
// field (the reader would cut it silently), or when a file-name part, as its
// line holds it, holds a path separator, "..", or a control character: a
// slash touching a name ("H2O/ice", "'H2O'/ice") is part of it here, though
// the reader ends the value there.  `input_file` is read again with wide
// fields to see the full texts.
void check_input_names(std::string_view input_file);

// The start-file name as the input holds it when a slash cut it
// ("runs/a.bin" or "'runs'/a.bin", read as "runs"), else empty.
std::string start_file_cut_at_slash(std::string_view input_file);

// The same content test on one text; returns the reason or an empty view.
std::string_view file_name_fault(std::string_view text);

}  // namespace driver
