/*
 * Reads blank- or comma-separated values from text lines into typed targets, in the style of
 * Fortran list-directed input. read fetches a fresh line, walks it with pos_, cuts out tokens and
 * hands them to assign, which converts by target type and calls fail on a mismatch. fail builds a
 * message with the line number and the record's rule and stops, or throws when the reader is a
 * trial made by reads_within. The line, its number, the position and the current rule are members
 * shared by these steps.
 */
#include "foundation/free_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "foundation/stop.hpp"

namespace foundation {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool ends_word(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Longest line read; a longer one is refused.
constexpr size_t kMaxLineBytes = size_t{64} << 20;

// Largest repeat count accepted in "r*v".
constexpr int64_t kMaxRepeat = 1000000;

// What a trial read throws where a read would stop the run.
struct TrialRefused {};

}  // namespace

bool parse_integer(std::string_view token, int32_t& value) {
  // [sign] digits, within the 32-bit range.
  const bool plus = !token.empty() && token.front() == '+';
  // from_chars takes no plus sign, so it is removed here. The minus test is then skipped, which
  // refuses "+-5".
  if (plus) token.remove_prefix(1);
  const size_t first_digit = !plus && !token.empty() && token.front() == '-' ? 1 : 0;
  if (token.size() == first_digit) return false;
  for (size_t i = first_digit; i < token.size(); ++i)
    if (!is_digit(token[i])) return false;
  // Parsed into a local so that value stays untouched on failure. 2147483648 is reported as out of
  // range and refused, while -2147483648 fits.
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (ec != std::errc() || end != token.data() + token.size()) return false;
  value = v;
  return true;
}

// The grammar is checked by hand because strtod alone would also take "inf", "nan", hexadecimal
// numbers and trailing text.
bool parse_real(std::string_view token, double& value) {
  // [sign] digits [. digits] [E|D [sign] digits], at least one mantissa digit.
  std::string text(token);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  // Digits on either side of the point will do: "5." and ".5" pass, "." and "-" do not.
  if (digits == 0) return false;
  if (i < text.size()) {
    const char e = text[i];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return false;
    // strtod does not know the Fortran exponent letter D, so "1.5D-3" becomes "1.5e-3".
    text[i++] = 'e';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++exp_digits;
    if (exp_digits == 0 || i != text.size()) return false;
  }
  const double v = std::strtod(text.c_str(), nullptr);
  // An overflowing number such as 1e999 comes back as infinity and is refused.
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

bool FreeFormatReader::next_line() {
  // Read byte by byte up to a bound, so that a file without line ends
  // (/dev/zero named as the input) is refused instead of filling memory.
  std::streambuf& in = *in_.rdbuf();
  int c = in.sbumpc();
  // Only an end of file before the first character counts; a last line without a line end is still
  // delivered. On false, the old line and its number stay as they were.
  if (c == std::char_traits<char>::eof()) return false;
  line_.clear();
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {
    if (line_.size() == kMaxLineBytes) {
      // The line number is advanced before failing, so that the message names the line being read
      // and not the one before it.
      ++line_no_;
      pos_ = 0;
      line_.clear();
      fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    }
    line_.push_back(static_cast<char>(c));
  }
  // A CRLF line's carriage return reads as a blank anyway; without it a
  // message that quotes the line is not overwritten on a terminal.
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  pos_ = 0;
  ++line_no_;
  return true;
}

void FreeFormatReader::fail(std::string_view what) const {
  // Must come before any message is built or the run stopped: a trial only needs to know that the
  // input was refused.
  if (trial_) throw TrialRefused{};
  std::string message =
      "Unreadable input in line " + std::to_string(line_no_) + " of " + name_ + ": " + std::string(what);
  if (!rule_.name.empty()) {
    message += "; " + std::string(rule_.name);
    // A record can span lines. The line where it began is added only if the error lies on a later
    // one.
    if (first_value_line_ != 0 && first_value_line_ != line_no_)
      message += " (line " + std::to_string(first_value_line_) + ")";
    message += " needs " + std::string(rule_.needs) + ".";
  }
  stop(with_note(std::move(message)));
}

// Runs the normal read on a single line held in memory. Too few values end in end_of_file and also
// count as false. The items are really written, so those converted before a refusal keep their new
// values.
bool FreeFormatReader::reads_within(std::string_view line, std::initializer_list<ReadItem> items,
                                    const RecordRule& rule) {
  std::istringstream in{std::string(line)};
  FreeFormatReader trial(in, {});
  trial.trial_ = true;
  try {
    return trial.read(items, rule) == Status::complete;
  } catch (const TrialRefused&) {
    return false;
  }
}

std::string FreeFormatReader::with_note(std::string message) const {
  if (note_.empty()) return message;
  // Needs a nonempty message, since back() is undefined on an empty string.
  if (message.back() != '.') message += '.';
  return message + " " + note_;
}

// Accepts one separator after the last value, then blanks or a comment starting with "!". So "5 ,
// ! note" passes after the 5 is read, while "5 6" fails and quotes the 6. The position is not
// moved.
void FreeFormatReader::check_rest_of_line() const {
  size_t k = pos_;
  while (k < line_.size() && is_blank(line_[k])) ++k;
  if (k < line_.size() && (line_[k] == ',' || line_[k] == '/')) ++k;
  while (k < line_.size() && is_blank(line_[k])) ++k;
  if (k >= line_.size() || line_[k] == '!') return;
  size_t end = line_.size();
  while (end > k && is_blank(line_[end - 1])) --end;
  fail("\"" + line_.substr(k, end - k) + "\" is left over after the last value");
}

// Expects pos_ just behind the token. An unquoted data/run1 is cut to "data" by the slash;
// as_written_ then holds "data/run1" and cut_at_slash_ is set. A slash with nothing attached
// behind it is not a cut.
void FreeFormatReader::note_written(const std::string& token) {
  as_written_ = token;
  size_t end = pos_;
  if (end < line_.size() && line_[end] == '/')
    while (end < line_.size() && !is_blank(line_[end]) && line_[end] != ',') ++end;
  cut_at_slash_ = end > pos_ + 1;
  if (cut_at_slash_) as_written_ += line_.substr(pos_, end - pos_);
}

// The order of the tests matters: text targets take quoted and plain tokens alike, so the quoted
// test comes after them and applies to numbers alone.
void FreeFormatReader::assign(const ReadItem& item, std::string_view token, bool quoted) const {
  if (const auto* field = std::get_if<Field>(&item)) {
    field->assign(token);
  } else if (auto* text = std::get_if<std::string*>(&item)) {
    **text = token;
  } else if (quoted) {
    fail("text \"" + std::string(token) + "\" where a number is expected");
  } else if (auto* i = std::get_if<int32_t*>(&item)) {
    if (!parse_integer(token, **i)) fail("\"" + std::string(token) + "\" is not an integer");
  } else if (!parse_real(token, *std::get<double*>(item))) {
    fail("\"" + std::string(token) + "\" is not a real number");
  }
}

// Each call starts on a new line, so whatever the previous read left on its line is dropped unless
// nothing_more was set. Targets skipped by null values or an early "/" keep the values they had.
FreeFormatReader::Status FreeFormatReader::read(std::initializer_list<ReadItem> items, const RecordRule& rule) {
  auto item = items.begin();
  first_value_line_ = 0;
  as_written_.clear();
  cut_at_slash_ = false;
  rule_ = rule;
  const auto empty_value = [&](std::string_view what) {
    if (rule.every_value) fail(what);
  };
  if (!next_line()) return Status::end_of_file;
  // Starts as true so that a leading comma is a null: ",5" skips the first item. In "3,,5" the
  // first comma merely ends the 3 and the second skips an item.
  bool value_may_follow = true;  // no value since the last comma
  while (item != items.end()) {
    while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) {
      // Values may continue on following lines, and blank lines in between are skipped.
      if (!next_line()) return Status::end_of_file;
      continue;
    }
    const char c = line_[pos_];
    if (first_value_line_ == 0) first_value_line_ = line_no_;
    if (c == ',') {
      if (value_may_follow) {
        empty_value("an empty value");
        ++item;  // null value
      }
      ++pos_;
      value_may_follow = true;
      continue;
    }
    if (c == '/') {
      empty_value("\"/\" ends the line before its last value");
      // A slash may end a read early, but it does not end the line: what
      // follows it would be dropped with no word.
      if (rule.nothing_more) check_rest_of_line();
      return Status::complete;
    }

    // A repeat count "r*" in front of a value, or alone for r nulls.
    const size_t value_start = pos_;
    int64_t repeat = 1;
    size_t d = pos_;
    while (d < line_.size() && is_digit(line_[d])) ++d;
    // Digits without a following "*" leave pos_ where it is, so they are read again below as an
    // ordinary value.
    if (d > pos_ && d < line_.size() && line_[d] == '*') {
      repeat = 0;
      // Stops adding digits once the limit is passed, so a long run of digits cannot overflow the
      // count.
      for (size_t k = pos_; k < d && repeat <= kMaxRepeat; ++k) repeat = repeat * 10 + (line_[k] - '0');
      if (repeat < 1 || repeat > kMaxRepeat) fail("bad repeat count");
      pos_ = d + 1;
    }
    value_may_follow = false;
    // Blanks, commas and slashes were dealt with above, so this is reached only behind "r*". For
    // "2*,5" two items are skipped, and the comma then only separates.
    if (pos_ >= line_.size() || ends_word(line_[pos_])) {
      empty_value("\"" + line_.substr(value_start, pos_ - value_start) + "\" gives empty values");
      for (; repeat > 0 && item != items.end(); --repeat) ++item;  // r nulls
      continue;
    }

    std::string token;
    bool quoted = false;
    const char q = line_[pos_];
    if (q == '\'' || q == '"') {
      quoted = true;
      size_t k = pos_ + 1;
      for (;; ++k) {
        if (k >= line_.size()) fail("a quoted text does not close on its line");
        if (line_[k] == q) {
          // A doubled quote stands for one quote character: 'it''s' gives it's. Blanks, commas and
          // slashes inside the quotes are kept.
          if (k + 1 < line_.size() && line_[k + 1] == q) {
            token += q;
            ++k;
            continue;
          }
          break;
        }
        token += line_[k];
      }
      pos_ = k + 1;
    } else {
      const size_t start = pos_;
      while (pos_ < line_.size() && !ends_word(line_[pos_])) ++pos_;
      token = line_.substr(start, pos_ - start);
    }
    note_written(token);
    // Stops at the last item even if repeats remain: "5*1.0" with three items left stores three
    // and leaves repeat at 2, which the next test refuses under nothing_more.
    for (; repeat > 0 && item != items.end(); --repeat) assign(*item++, token, quoted);
    if (repeat > 0 && rule.nothing_more)
      fail("\"" + line_.substr(value_start, pos_ - value_start) + "\" gives more values than are left to read");
  }
  if (rule.nothing_more) check_rest_of_line();
  return Status::complete;
}

}  // namespace foundation
