// The shared helpers: array views, fixed-width text, the stop function.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "foundation/stop.hpp"
#include "support/expect_stop.h"
#include "support/scratch_path.hpp"

using namespace foundation;

TEST(ArrayView, ColumnMajorFromOne) {
  std::vector<double> a(12);
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<double>(i);
  const Mat m(a.data(), 3, 4);
  EXPECT_EQ(m(1, 1), 0.0);
  EXPECT_EQ(m(3, 1), 2.0);
  EXPECT_EQ(m(1, 2), 3.0);
  EXPECT_EQ(m(3, 4), 11.0);
  const Arr3 t(a.data(), 2, 3, 2);
  EXPECT_EQ(t(2, 3, 2), 11.0);
  EXPECT_EQ(t.size(), 12);
}

TEST(FixedText, PadTruncateCompare) {
  char buf[5];
  const Field f(buf, 5);
  f.assign("He");
  EXPECT_EQ(f.view(), "He   ");
  EXPECT_TRUE(f.equals("He"));
  EXPECT_TRUE(f.equals("He "));
  EXPECT_FALSE(f.equals("he"));
  EXPECT_FALSE(f.equals(" He"));
  f.assign("abcdefg");
  EXPECT_EQ(f.view(), "abcde");
  EXPECT_FALSE(f.equals("abcdefg"));
  EXPECT_EQ(Text<4>("x").trimmed(), "x");
  EXPECT_EQ(padded("ab", 4), "ab  ");
}

TEST(FixedText, NulEndsTheText) {
  // C code pads its buffers with NUL: the first NUL ends the text.
  const char basis[20] = "STO-3G";
  EXPECT_EQ(CField(basis, 20).trimmed(), "STO-3G");
  EXPECT_TRUE(CField(basis, 20).equals("STO-3G"));
  const char theory[10] = {'H', 'F', '\0', 'x', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_TRUE(padded_equal(std::string_view(theory, 10), "HF"));
  const char none[120] = {};
  EXPECT_TRUE(CField(none, 120).blank());
}

TEST(Stop, PrintsOneLineAndExitsOne) {
  EXPECT_STOPS(stop("Invalid ghost atoms."), "Invalid ghost atoms.\n");
  EXPECT_STOPS(stop_with("Invalid combination in Nelectron.", 9, 0, 1), "Invalid combination in Nelectron. 9 0 1");
}

TEST(Stop, SafeInsideParallelRegion) {
  const auto out = testing_support::run_captured([] {
#pragma omp parallel num_threads(4)
    stop("boom");
  });
  EXPECT_EQ(out.exit_status, 1);
  EXPECT_EQ(out.output, "boom\n");
}

// A stop after the driver has marked its result file ends that file with the
// message as a "#" line, also when the file's last line was left unfinished
// and when the stop comes from inside a parallel region.
TEST(Stop, MarksTheRegisteredFile) {
  struct Case {
    const char* before;  // file content at the stop
    const char* message;
    const char* after;
  };
  const Case cases[] = {
      {"# Title\n", " Two atoms are closer", "# Title\n# Two atoms are closer\n"},
      {"# Title\n", "Basis set is not large enough. 4 5", "# Title\n# Basis set is not large enough. 4 5\n"},
      {"# Title\n#  Emol = ", "SCF not converged", "# Title\n#  Emol = \n# SCF not converged\n"},
  };
  const std::string file = testing_support::scratch_path("marked.txt");
  for (const Case& c : cases) {
    std::ofstream(file) << c.before;
    const auto out = testing_support::run_captured([&] {
      mark_stops_in(file);
#pragma omp parallel num_threads(4)
      stop(c.message);
    });
    EXPECT_EQ(out.exit_status, 1);
    EXPECT_EQ(out.output, std::string(c.message) + "\n");
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), c.after);
  }
}
