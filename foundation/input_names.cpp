/*
 * Vets texts before they fill fixed-width fields or become parts of file names. The check
 * functions return quietly when a text passes and otherwise call stop with a message quoting it.
 * The two tests behind them, holds_control_character and file_name_fault, only report.
 */
#include "foundation/input_names.hpp"

#include <string>

#include "foundation/fixed_text.hpp"
#include "foundation/stop.hpp"

namespace foundation {

void check_text_fits(std::string_view label, std::string_view text, int64_t width) {
  // A field holds bytes: a character beyond ASCII takes two to four of them.
  text = trim_right(text);
  // Exactly width bytes still fit; what trim_right removed does not count.
  if (static_cast<int64_t>(text.size()) <= width) return;
  stop(" The " + std::string(label) + " \"" + std::string(text) + "\" is " + std::to_string(text.size()) +
       " bytes long, more than its field's " + std::to_string(width) +
       " (a character beyond ASCII takes 2 to 4 bytes).");
}

bool holds_control_character(std::string_view text) {
  // Without the cast, bytes of 0x80 and above would be negative where char is signed and count as
  // below 0x20.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

void check_no_control_character(std::string_view label, std::string_view text) {
  if (holds_control_character(text))
    stop(" The " + std::string(label) + " \"" + std::string(trim_right(text)) + "\" holds a control character.");
}

// The first fault found wins: "a/.." is reported as a path separator. The views returned point at
// string literals, so they outlive the call.
std::string_view file_name_fault(std::string_view text) {
  for (char c : text)
    if (c == '/' || c == '\\') return "a path separator";
  if (holds_control_character(text)) return "a control character";
  if (text.find("..") != std::string_view::npos) return "\"..\"";
  return {};
}

void check_file_name_part(std::string_view label, std::string_view written) {
  const std::string_view fault = file_name_fault(written);
  if (!fault.empty())
    stop(" The " + std::string(label) + " \"" + std::string(trim_right(written)) + "\" holds " + std::string(fault) +
         ", which a file name may not contain.");
}

}  // namespace foundation
