// A fixture whose test runs in a directory of its own under the system's temporary one,
// removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/file_tree.h"
#include "platform/paths.h"

namespace zt::platform {

class TempDirectoryTest : public ::testing::Test {
 protected:
  explicit TempDirectoryTest(const char* prefix) : prefix_(prefix) {}
  void SetUp() override {
    auto made = CreateTempDirectory(SystemTempDirectory(), prefix_);
    ASSERT_TRUE(made) << made.error().message();
    dir_ = *made;
  }
  void TearDown() override { EXPECT_TRUE(RemoveTree(dir_)); }
  std::string dir_;

 private:
  const char* prefix_;
};

}  // namespace zt::platform
