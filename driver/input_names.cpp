#include "driver/input_names.hpp"

#include <fstream>
#include <string>

#include "foundation/fixed_text.hpp"
#include "foundation/free_format.hpp"
#include "foundation/stop.hpp"

namespace driver {
namespace {

constexpr int64_t kWide = 1024;

struct NamedText {
  std::string_view label;
  std::string_view full;  // as written in the input file, trailing blanks removed
  int64_t width;          // bytes
};

// One text record of the input file: the text in full length, and as the
// line holds it (see FreeFormatReader::last_value_as_written).
struct WideText {
  foundation::Text<kWide> read;
  std::string written;
  bool cut_at_slash = false;
};

struct WideTexts {
  WideText theory, basis, startfile, suffix, molname;
  foundation::Text<kWide> job;
};

WideTexts read_wide(std::string_view input_file) {
  WideTexts w;
  std::ifstream file{std::string(input_file)};
  foundation::FreeFormatReader in(file, std::string(input_file));
  foundation::Text<kWide> comment;
  int32_t i = 0;
  const auto skip = [&] { in.read({comment.field()}); };
  const auto text = [&](WideText& t) {
    skip();
    in.read({t.read.field()});
    t.written = in.last_value_as_written();
    t.cut_at_slash = in.last_value_cut_at_slash();
  };
  text(w.theory);
  text(w.basis);
  skip();
  in.read({w.job.field(), &i});
  skip();
  in.read({&i});
  skip();
  in.read({&i});
  text(w.startfile);
  text(w.suffix);
  skip();
  in.read({&i, &i});
  text(w.molname);
  return w;
}

}  // namespace

std::string start_file_cut_at_slash(std::string_view input_file) {
  const WideText start = read_wide(input_file).startfile;
  return start.cut_at_slash ? start.written : std::string();
}

std::string_view file_name_fault(std::string_view text) {
  for (char c : text) {
    if (c == '/' || c == '\\') return "a path separator";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character";
  }
  if (text.find("..") != std::string_view::npos) return "\"..\"";
  return {};
}

void check_input_names(std::string_view input_file) {
  const WideTexts w = read_wide(input_file);
  // A field holds bytes: a character beyond ASCII takes two to four of them.
  const NamedText lengths[] = {
      {"method", w.theory.read.trimmed(), 10},         {"basis name", w.basis.read.trimmed(), 20},
      {"job", w.job.trimmed(), 20},                    {"start file name", w.startfile.read.trimmed(), 120},
      {"file-name suffix", w.suffix.read.trimmed(), 20}, {"molecule name", w.molname.read.trimmed(), 20}};
  for (const NamedText& t : lengths)
    if (static_cast<int64_t>(t.full.size()) > t.width)
      foundation::stop(" The " + std::string(t.label) + " \"" + std::string(t.full) + "\" is " +
                       std::to_string(t.full.size()) + " bytes long, more than its field's " +
                       std::to_string(t.width) + " (a character beyond ASCII takes 2 to 4 bytes).");
  // The parts of the file names as the lines hold them: "H2O/ice" and
  // "'H2O'/gas", both read as "H2O", would write the same files.
  const NamedText parts[] = {{"molecule name", w.molname.written, 20},
                             {"method", w.theory.written, 10},
                             {"basis name", w.basis.written, 20},
                             {"file-name suffix", w.suffix.written, 20}};
  for (const NamedText& t : parts) {
    const std::string_view fault = file_name_fault(t.full);
    if (!fault.empty())
      foundation::stop(" The " + std::string(t.label) + " \"" + std::string(foundation::trim_right(t.full)) +
                       "\" holds " + std::string(fault) + ", which a file name may not contain.");
  }
}

}  // namespace driver
