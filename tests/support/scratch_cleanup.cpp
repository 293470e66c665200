// Removes the scratch files and folders a test program made under the
// temporary directory (every name from scratch_path) when its tests end, so
// that repeated runs do not fill the disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/scratch_path.hpp"

namespace {

class ScratchCleanup : public ::testing::Environment {
 public:
  void TearDown() override { testing_support::remove_scratch(::getpid()); }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

}  // namespace
