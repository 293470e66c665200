// The diagnostic file fort.35 of the working directory, which the propane
// and glycine re-symmetrisers write one block to per call.
#pragma once

#include <string_view>

namespace foundation {

// Appends a block of lines.  The first block of a process replaces any file
// left by an earlier process; later blocks follow it in call order.
void append_diagnostic_block(std::string_view block);

}  // namespace foundation
