// File names for test scratch files.  ctest runs every test case in its own
// process, many at once, so a fixed name in the shared temporary directory
// would let two cases overwrite each other's files: the process id keeps them
// apart.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace testing_support {

inline std::string scratch_path(const std::string& name) {
  return ::testing::TempDir() + "vod_" + std::to_string(::getpid()) + "_" + name;
}

}  // namespace testing_support
