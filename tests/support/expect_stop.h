// Runs code that is expected to stop the program: in a child process, with its
// standard output captured.  Returns the exit status and what it printed.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

struct Outcome {
  int exit_status = -1;   // -1 when the child did not exit normally
  std::string output;     // everything written to standard output
};

Outcome run_captured(const std::function<void()>& body);

}  // namespace testing_support

// Asserts that `statement` stops with exit status 1 and that its output holds
// `message` (a plain substring, not a regular expression).
#define EXPECT_STOPS(statement, message)                                              \
  do {                                                                                \
    const auto vod_outcome_ = ::testing_support::run_captured([&] { statement; });   \
    EXPECT_EQ(vod_outcome_.exit_status, 1) << "output: " << vod_outcome_.output;      \
    EXPECT_NE(vod_outcome_.output.find(message), std::string::npos)                   \
        << "expected \"" << (message) << "\" in output: " << vod_outcome_.output;      \
  } while (0)
