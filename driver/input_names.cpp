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
  int64_t width;
};

// The text records of the input file in full length.
struct WideTexts {
  foundation::Text<kWide> theory, basis, job, startfile, suffix, molname;
  bool startfile_cut = false;  // a slash ended the start-file name
  // The suffix and the molecule name as written where a slash inside the
  // word cut them ("H2O/ice" read as "H2O"), else empty.
  std::string suffix_with_slash, molname_with_slash;
};

// The word that a slash cut, when the slash is not just its last character
// (a lone trailing slash ends the values, as on any line).
std::string slash_inside(const foundation::FreeFormatReader& in) {
  const std::string_view word = in.word_with_slash();
  return word.find('/') + 1 < word.size() ? std::string(word) : std::string();
}

WideTexts read_wide(std::string_view input_file) {
  WideTexts w;
  std::ifstream file{std::string(input_file)};
  foundation::FreeFormatReader in(file, std::string(input_file));
  foundation::Text<kWide> comment;
  int32_t i = 0;
  const auto skip = [&] { in.read({comment.field()}); };
  skip();
  in.read({w.theory.field()});
  skip();
  in.read({w.basis.field()});
  skip();
  in.read({w.job.field(), &i});
  skip();
  in.read({&i});
  skip();
  in.read({&i});
  skip();
  in.read({w.startfile.field()});
  w.startfile_cut = in.cut_at_slash();
  skip();
  in.read({w.suffix.field()});
  w.suffix_with_slash = slash_inside(in);
  skip();
  in.read({&i, &i});
  skip();
  in.read({w.molname.field()});
  w.molname_with_slash = slash_inside(in);
  return w;
}

}  // namespace

bool start_file_cut_at_slash(std::string_view input_file) { return read_wide(input_file).startfile_cut; }

std::string_view file_name_fault(std::string_view text) {
  for (char c : text) {
    if (c == '/' || c == '\\') return "a path separator";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character";
  }
  if (text.find("..") != std::string_view::npos) return "\"..\"";
  return {};
}

void check_input_names(std::string_view input_file, const foundation::RunSettings& run) {
  const WideTexts w = read_wide(input_file);
  const NamedText lengths[] = {{"method", w.theory.trimmed(), 10},        {"basis name", w.basis.trimmed(), 20},
                               {"job", w.job.trimmed(), 20},              {"start file name", w.startfile.trimmed(), 120},
                               {"file-name suffix", w.suffix.trimmed(), 20}, {"molecule name", w.molname.trimmed(), 20}};
  for (const NamedText& t : lengths)
    if (static_cast<int64_t>(t.full.size()) > t.width)
      foundation::stop(" The " + std::string(t.label) + " \"" + std::string(t.full) + "\" is longer than its " +
                       std::to_string(t.width) + " characters.");
  // The suffix goes into the names with its blanks, the others trimmed.  A
  // molecule name or suffix written with a slash inside, which the reader
  // cut there, is tested as written: two runs named "H2O/ice" and "H2O/gas"
  // would otherwise write the same files.
  const auto as_written = [](const std::string& with_slash, std::string_view read) {
    return with_slash.empty() ? read : std::string_view(with_slash);
  };
  const NamedText parts[] = {{"molecule name", as_written(w.molname_with_slash, run.molname.trimmed()), 20},
                             {"method", run.theory.trimmed(), 10},
                             {"basis name", run.BasName.trimmed(), 20},
                             {"file-name suffix", as_written(w.suffix_with_slash, run.suffix.view()), 20}};
  for (const NamedText& t : parts) {
    const std::string_view fault = file_name_fault(t.full);
    if (!fault.empty())
      foundation::stop(" The " + std::string(t.label) + " \"" + std::string(foundation::trim_right(t.full)) +
                       "\" holds " + std::string(fault) + ", which a file name may not contain.");
  }
}

}  // namespace driver
