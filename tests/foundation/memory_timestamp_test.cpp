// Memory estimates and the progress line.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

#include "foundation/fixed_text.hpp"
#include "foundation/memory.hpp"
#include "foundation/timestamp.h"
#include "foundation/timestamp.hpp"
#include "support/expect_stop.h"

using namespace foundation;

// Estimates are products of exact integers scaled by 1e-9: relative 1e-15.
TEST(Memory, Estimates) {
  // 50000^2 * 4e-9 = 10. The square, 2.5e9, already exceeds the 32-bit signed range, so the
  // product must be formed in a wider type.
  EXPECT_NEAR(ramvint(50000), 10.0, 1e-14);
  EXPECT_NEAR(rammp2(100), 0.9, 1e-15);
  EXPECT_NEAR(ramrpa(1000), 0.032, 1e-16);
  EXPECT_NEAR(ramtda(1000), 0.024, 1e-16);
  EXPECT_NEAR(ramkohnsham(100000, 100), 0.32, 1e-15);
  EXPECT_NEAR(rammp2(1000), 9000.0, 1e-11);  // n^4 beyond 32-bit integers
  EXPECT_EQ(ramvint(0), 0.0);
  EXPECT_EQ(ramkohnsham(0, 7), 0.0);
}

TEST(Memory, Decisions) {
  EXPECT_TRUE(incore01(50000, 10.1));
  EXPECT_FALSE(incore01(50000, 9.9));
  EXPECT_TRUE(incore01(50000, ramvint(50000)));  // equality fits
  EXPECT_TRUE(incore01(0, 0.0));
  // The small margin keeps rounding in the estimate of 0.9 from deciding the result.
  EXPECT_TRUE(mp2ram01(100, 0.9 + 1e-12));
  EXPECT_FALSE(mp2ram01(100, 0.8));
  // The limit is the sum of two estimates: ramvint(10000) = 0.4 plus ramrpa(1000) = 0.032 gives
  // 0.432, between 0.43 and 0.44. With ramtda the sum is 0.424, hence the lower pair of limits
  // below.
  EXPECT_TRUE(rparam01(10000, 1000, 0.44));
  EXPECT_FALSE(rparam01(10000, 1000, 0.43));
  EXPECT_TRUE(tdaram01(10000, 1000, 0.43));
  EXPECT_FALSE(tdaram01(10000, 1000, 0.42));
}

namespace {

// Takes the month as 1 to 12, while tm_mon counts from 0. Fields not set, such as the year, stay
// zero.
std::tm at(int mon, int mday, int hour, int min, int sec) {
  std::tm t{};
  t.tm_mon = mon - 1;
  t.tm_mday = mday;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  return t;
}

}  // namespace

TEST(ProgressLine, LayoutAtAFixedClock) {
  const std::string forty(40, 'x');
  struct Case {
    std::string message;
    std::tm time;
    std::string line;
  };
  const Case cases[] = {
      {"Population analysis ok.", at(3, 4, 9, 5, 7), "Population analysis ok.                 09:05:07  3/04"},
      {"", at(12, 25, 18, 30, 0), std::string(40, ' ') + "18:30:00 12/25"},
      {"", at(1, 1, 0, 0, 0), std::string(40, ' ') + "00:00:00  1/01"},
      {forty, at(10, 10, 23, 59, 59), forty + "23:59:59 10/10"},
      {forty + "cut", at(7, 9, 1, 2, 3), forty + "01:02:03  7/09"},
  };
  for (const auto& c : cases) {
    const std::string line = progress_line(c.message, c.time);
    EXPECT_EQ(line, c.line);
    // 40 columns of message, 8 of time, a blank and 5 of date make 54. Longer messages are cut,
    // shorter ones padded.
    EXPECT_EQ(line.size(), 54u);
  }
}

TEST(ProgressLine, WritesOneLineWithTheCurrentTime) {
  const auto out = testing_support::run_captured([] {
    foundation::timestamp("SCF iteration for atoms start.");
    ::timestamp(padded("Done.", 40).c_str());
  });
  EXPECT_EQ(out.exit_status, 0);
  // The first message has 30 characters and the second 5, so 10 and 35 blanks fill the 40 columns.
  // Seconds may begin with 6 to admit a leap second.
  const std::regex line("SCF iteration for atoms start\\. {10}[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [ 1][0-9]/[0-3][0-9]\n"
                        "Done\\. {35}[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [ 1][0-9]/[0-3][0-9]\n");
  EXPECT_TRUE(std::regex_match(out.output, line)) << out.output;
}
