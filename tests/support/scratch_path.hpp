// File names for test scratch files.  ctest runs every test case in its own
// process, many at once, so a fixed name in the shared temporary directory
// would let two cases overwrite each other's files: the process id keeps them
// apart.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

inline std::string scratch_prefix(pid_t pid) { return "vod_" + std::to_string(pid) + "_"; }

inline std::string scratch_path(const std::string& name) {
  return ::testing::TempDir() + scratch_prefix(::getpid()) + name;
}

// Removes every scratch file and folder of process `pid`.
inline void remove_scratch(pid_t pid) {
  const std::string prefix = scratch_prefix(pid);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(::testing::TempDir(), ec)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace testing_support
