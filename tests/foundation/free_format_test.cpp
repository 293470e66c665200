// List-directed reading of one record after the other.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/fixed_text.hpp"
#include "foundation/free_format.hpp"
#include "support/expect_stop.h"

using namespace foundation;
using Status = FreeFormatReader::Status;

namespace {

// One read of (text of 6, integer, real, real) from `text`.
struct Record {
  Text<6> word{"unset"};
  int32_t n = -7;
  double x = -7.0;
  double y = -7.0;
  Status status = Status::complete;
};

Record read_one(const std::string& text) {
  std::istringstream in(text);
  FreeFormatReader reader(in, "test.inp");
  Record r;
  r.status = reader.read({r.word.field(), &r.n, &r.x, &r.y});
  return r;
}

}  // namespace

TEST(FreeFormat, OneRecordForms) {
  struct Case {
    const char* text;
    const char* word;
    int32_t n;
    double x, y;
  };
  const Case cases[] = {
      {"abc 1 2.5 3", "abc", 1, 2.5, 3.0},
      {"abc,1,2.5,3", "abc", 1, 2.5, 3.0},               // commas
      {"abc , 1 ,2.5, 3 and more", "abc", 1, 2.5, 3.0},  // rest of line ignored
      {"\tabc\t1 2.5 3\r", "abc", 1, 2.5, 3.0},         // tabs, DOS line end
      {"abc 1\n\n  2.5\n3 9 9\n", "abc", 1, 2.5, 3.0},  // continued over lines, blank line skipped
      {"'a b' 1 2 3", "a b", 1, 2.0, 3.0},               // quoted text keeps its blank
      {"\"it''s\" 1 2 3", "it''s", 1, 2.0, 3.0},         // other quote: apostrophes are plain
      {"'it''s' 1 2 3", "it's", 1, 2.0, 3.0},            // doubled quote
      {"abcdefgh 1 2 3", "abcdef", 1, 2.0, 3.0},         // cut to the field
      {"x +1 1.5D2 -2.d-1", "x", 1, 150.0, -0.2},        // D exponents, signs
      {"x -3 .5 7.", "x", -3, 0.5, 7.0},
      {"x 1 1e3 1E+3", "x", 1, 1000.0, 1000.0},
      {"x,,2.5,3", "x", -7, 2.5, 3.0},                   // null value keeps the item
      {",4,2.5,,", "unset", 4, 2.5, -7.0},               // null first and last
      {"x 1 2 /", "x", 1, 2.0, -7.0},                    // slash ends the read
      {"x 1 2*4.5", "x", 1, 4.5, 4.5},                   // repeat count
      {"x 2* 9", "x", -7, -7.0, 9.0},                    // repeated nulls
      {"a/b 1 2 3", "a", -7, -7.0, -7.0},                // a slash ends a word and the read
  };
  for (const auto& c : cases) {
    const Record r = read_one(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(r.status, Status::complete);
    EXPECT_EQ(r.word.view(), padded(c.word, 6));
    EXPECT_EQ(r.n, c.n);
    EXPECT_DOUBLE_EQ(r.x, c.x);
    EXPECT_DOUBLE_EQ(r.y, c.y);
  }
}

TEST(FreeFormat, EachReadStartsOnANewLine) {
  std::istringstream in("first word ignored\n\n  \nsecond, 5 rest\n\"third word\"\n");
  FreeFormatReader reader(in, "test.inp");
  Text<20> a, b, c;
  int32_t n = 0;
  EXPECT_EQ(reader.read({a.field()}), Status::complete);
  EXPECT_EQ(reader.read({b.field(), &n}), Status::complete);
  EXPECT_EQ(reader.read({c.field()}), Status::complete);
  EXPECT_EQ(a.trimmed(), "first");
  EXPECT_EQ(b.trimmed(), "second");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(c.trimmed(), "third word");
  EXPECT_EQ(reader.read({a.field()}), Status::end_of_file);
}

TEST(FreeFormat, WholeTexts) {
  // A string item takes a text of any length, where a field cuts it.
  const std::string long_word(300, 'w');
  std::istringstream in("'" + long_word + "' " + long_word + "x\r\n");
  FreeFormatReader reader(in, "test.inp");
  std::string a, b;
  ASSERT_EQ(reader.read({&a, &b}), Status::complete);
  EXPECT_EQ(a, long_word);
  EXPECT_EQ(b, long_word + "x");
  EXPECT_EQ(reader.line().back(), 'x');  // a CRLF line without its carriage return
}

TEST(FreeFormat, ValuesCutAtASlash) {
  // A slash outside quotes ends the value, quoted or not; when more than a
  // blank, a comma or the line's end follows it, the value as written runs
  // on to the next blank or comma.
  struct Case {
    const char *line, *read;
    bool cut;
    const char* written;
  };
  const Case cases[] = {
      {"H2O/ice gas", "H2O", true, "H2O/ice"},
      {"'H2O'/ice", "H2O", true, "H2O/ice"},
      {"\"H2O\"/gas", "H2O", true, "H2O/gas"},
      {"1*run/1,x", "run", true, "run/1"},
      {"H2O//ice", "H2O", true, "H2O//ice"},
      {"'a/b'/c", "a/b", true, "a/b/c"},
      {"'a b'/c d", "a b", true, "a b/c"},
      {"abc/", "abc", false, "abc"},
      {"'abc'/", "abc", false, "abc"},
      {"abc /x", "abc", false, "abc"},
      {"abc/ x", "abc", false, "abc"},
      {"'a/b' c", "a/b", false, "a/b"},
      {"/x", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream in(c.line);
    FreeFormatReader reader(in, "test.inp");
    std::string text;
    ASSERT_EQ(reader.read({&text}), Status::complete);
    EXPECT_EQ(text, c.read);
    EXPECT_EQ(reader.last_value_cut_at_slash(), c.cut);
    EXPECT_EQ(reader.last_value_as_written(), c.written);
  }
  // Only the last value counts, and each read starts afresh.
  std::istringstream in("a/b 7/x\nc\n");
  FreeFormatReader reader(in, "test.inp");
  std::string text;
  int32_t n = 0;
  ASSERT_EQ(reader.read({&text, &n}), Status::complete);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(n, 0);
  EXPECT_EQ(reader.last_value_as_written(), "a/b");
  ASSERT_EQ(reader.read({&text}), Status::complete);
  EXPECT_FALSE(reader.last_value_cut_at_slash());
  EXPECT_EQ(reader.last_value_as_written(), "c");
}

TEST(FreeFormat, EndOfFileInsideARead) {
  const Record partial = read_one("Xe 1 2.0");
  EXPECT_EQ(partial.status, Status::end_of_file);
  EXPECT_EQ(read_one("").status, Status::end_of_file);
  EXPECT_EQ(read_one("\n   \n\n").status, Status::end_of_file);
}

TEST(FreeFormat, UnreadableValuesStop) {
  EXPECT_STOPS(read_one("x 1.0 2 3"), "Unreadable input in line 1 of test.inp");
  EXPECT_STOPS(read_one("x abc 2 3"), "\"abc\" is not an integer");
  EXPECT_STOPS(read_one("x 1 2,5x 3"), "\"5x\" is not a real number");
  EXPECT_STOPS(read_one("x 1 2 1.0E"), "is not a real number");
  EXPECT_STOPS(read_one("x 1 2 1e999"), "is not a real number");
  EXPECT_STOPS(read_one("x 1 2 nan"), "is not a real number");
  EXPECT_STOPS(read_one("x 99999999999 2 3"), "is not an integer");
  EXPECT_STOPS(read_one("x '1' 2 3"), "where a number is expected");
  EXPECT_STOPS(read_one("\n'open quote\n"), "Unreadable input in line 2 of test.inp: a quoted text");
}

TEST(FreeFormat, NumberParsers) {
  int32_t i = 0;
  double x = 0.0;
  EXPECT_TRUE(parse_integer("-2147483648", i));
  EXPECT_EQ(i, INT32_MIN);
  EXPECT_FALSE(parse_integer("2147483648", i));
  EXPECT_FALSE(parse_integer("+-5", i));
  EXPECT_FALSE(parse_integer("-", i));
  EXPECT_TRUE(parse_real("1.0D-3", x));
  EXPECT_DOUBLE_EQ(x, 1.0e-3);
  EXPECT_FALSE(parse_real(".", x));
  EXPECT_FALSE(parse_real("1.0.0", x));
  EXPECT_FALSE(parse_real("0x10", x));
  EXPECT_FALSE(parse_real("inf", x));
}
