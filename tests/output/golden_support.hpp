// Helpers of the writer tests: scratch files, golden files and fixed-width
// arguments.  Golden texts in tests/data/output were written by the gfortran
// programs in tools/fortran_golden from the same fixture values.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace golden {

inline constexpr double kBohr = 0.5291772108805446;
inline constexpr double kHartree = 27.211385041184638;

// A scratch file name unique to this process and test.
inline std::string scratch(const std::string& stem) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "vod_" + std::to_string(::getpid()) + "_" + info->name() + "_" + stem;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string golden(const std::string& name) {
  const std::string text = read_file(std::string(VOD_TEST_DATA) + "/output/" + name);
  EXPECT_FALSE(text.empty()) << "missing golden file " << name;
  return text;
}

// A text argument of the C interface: blank-padded to `width`, no NUL needed.
inline std::string fixed(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

// Water with a ghost oxygen as the fourth atom (the fixture of the goldens).
struct Water {
  int32_t natom = 4;
  double xyz[12] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692, -12.5, 3.25, 100.0};
  int32_t zatom[4] = {8, 1, 1, 0};
  int32_t zbasis[4] = {8, 1, 1, 8};
};

// Compares line by line first, so a failure names the first differing line.
inline void expect_same_text(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string la, le;
  int line = 0;
  while (true) {
    const bool ga = static_cast<bool>(std::getline(a, la));
    const bool ge = static_cast<bool>(std::getline(e, le));
    ++line;
    if (!ga || !ge) {
      EXPECT_EQ(ga, ge) << "line counts differ at line " << line;
      break;
    }
    if (la != le) {
      ADD_FAILURE() << "line " << line << "\n  actual: [" << la << "]\nexpected: [" << le << "]";
      return;
    }
  }
  EXPECT_EQ(actual, expected);
}

}  // namespace golden
