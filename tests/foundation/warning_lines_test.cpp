// Warning lines and their collectors: a caller that reports what the lines
// concern sees every line of the work below it, those that side-by-side work
// gathered and printed afterwards included, while standard output gets each
// line once.
#include "foundation/warning_lines.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WarningLines, EchoingCollectorSeesGatheredLinesAndPrintsEachOnce) {
  testing::internal::CaptureStdout();
  std::string gathered, seen;
  {
    const foundation::LineCollector report(true);
    foundation::warning_line("Warning: first %d", 1);
    {
      // Work run side by side gathers its lines and prints them afterwards.
      const foundation::LineCollector side;
      foundation::warning_line("Warning: second");
      gathered = side.lines();
    }
    foundation::print_lines(gathered);
    seen = report.lines();
  }
  foundation::warning_line("Warning: third");
  EXPECT_EQ(gathered, "Warning: second\n");
  EXPECT_EQ(seen, "Warning: first 1\nWarning: second\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: first 1\nWarning: second\nWarning: third\n");
}

}  // namespace
