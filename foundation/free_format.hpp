// List-directed reading of the input and parameter files.
//
// Each read starts on a new line and takes its items in order:
//  - values are separated by blanks (tabs, carriage returns) or by a comma;
//    two commas in a row, or a comma first in a read, give a null value that
//    leaves its item unchanged; a slash ends the read, leaving the remaining
//    items unchanged; "r*v" stands for r copies of v and "r*" for r nulls;
//  - a read that needs more items than its line holds continues on the next
//    lines (a blank line holds none and is skipped); whatever follows the last
//    item on its line is ignored;
//  - a text item is quoted ('...' or "...", a doubled quote stands for one;
//    it must close on its line) or a single word without blanks, commas or
//    slashes; it is cut to the field's width or padded with blanks (a
//    std::string item takes it whole);
//  - integers have no decimal point; reals may have one and an exponent
//    introduced by E or D (either case).
// A value that cannot be read as its item's type stops the run.  A read may
// also ask for more (RecordRule): every value given, and nothing after the
// last one but a "!" comment.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/fixed_text.hpp"

namespace foundation {

// A text item is a fixed-width field, or a string that takes the text whole
// (where a cut text would read as another value).
using ReadItem = std::variant<int32_t*, double*, Field, std::string*>;

// What one record must hold beyond the list-directed rules, and how messages
// name it.  The default asks for nothing more.
struct RecordRule {
  bool every_value = false;   // no empty value: ",,", a comma first, "r*" alone, "/" before the last item
  bool nothing_more = false;  // after the last value (or a slash that ends the read early) only blanks,
                              // one comma or slash, and a "!" comment
  // When named, every message of the read ends with "; <name> needs <needs>."
  // and names the record's first line when the read went on to a later one.
  std::string_view name;   // "the charge line"
  std::string_view needs;  // "one integer"
};

class FreeFormatReader {
 public:
  // `name` names the file in messages.
  FreeFormatReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

  enum class Status {
    complete,  // every item read (or ended early by a slash)
    end_of_file,  // the file ended before the read was complete
  };
  // One read of `items`.  On end_of_file the items read so far keep their
  // new values.
  Status read(std::initializer_list<ReadItem> items, const RecordRule& rule = {});
  // True when a read of `items` under `rule` takes them all from `line`
  // alone, as `read` would (the items keep the values read); false where
  // that read would stop the run or need a further line.
  static bool reads_within(std::string_view line, std::initializer_list<ReadItem> items,
                           const RecordRule& rule = {});

  // Lines consumed so far (for messages).
  int64_t line_number() const { return line_no_; }
  // The line on which the last read met its first value (a null value
  // included), or 0 when it met none: a read that ends at the end of the
  // file with 0 here found only blank lines.
  int64_t first_value_line() const { return first_value_line_; }
  // The last value of the last read as its line holds it.  A "/" outside
  // quotes ends a value and the line's values; when one touches the end of
  // the value and more than a blank, a comma or the line's end follows it,
  // the text from that slash up to the next blank or comma joins the value
  // here: "H2O/ice" and "'H2O'/ice" both read as "H2O" and are written
  // "H2O/ice", while "H2O/" and "H2O /ice" are written "H2O".  Empty when the
  // read met no value.
  const std::string& last_value_as_written() const { return as_written_; }
  // True when a slash cut the last value: last_value_as_written() holds more
  // than the value read.
  bool last_value_cut_at_slash() const { return cut_at_slash_; }
  // The line the last read ended on, as written less the carriage return
  // that ends a line of a CRLF file.
  const std::string& line() const { return line_; }
  // A sentence that every later message of this reader ends with (what
  // the reader has seen that may explain a failure), or none when empty.
  void set_note(std::string note) { note_ = std::move(note); }
  const std::string& note() const { return note_; }
  // `message` followed by the note, if any.
  std::string with_note(std::string message) const;

 private:
  bool next_line();
  // Records `token`, which ended at pos_, as the read's last value as
  // written (see last_value_as_written).
  void note_written(const std::string& token);
  // Parses the value token starting at pos_ into `item`; a quoted token is
  // stored as text only.
  void assign(const ReadItem& item, std::string_view token, bool quoted) const;
  // Stops unless the rest of the line after the last item is empty, one
  // comma or slash, or a "!" comment.
  void check_rest_of_line() const;
  [[noreturn]] void fail(std::string_view what) const;

  std::istream& in_;
  std::string name_;
  std::string line_;
  size_t pos_ = 0;
  int64_t line_no_ = 0;
  int64_t first_value_line_ = 0;
  std::string as_written_;  // see last_value_as_written
  bool cut_at_slash_ = false;
  RecordRule rule_;  // of the last read
  std::string note_;
  bool trial_ = false;  // reads_within: a failed read returns false instead of stopping
};

// Parses a whole token as a list-directed integer or real; false when the
// token is not one.
bool parse_integer(std::string_view token, int32_t& value);
bool parse_real(std::string_view token, double& value);

}  // namespace foundation
