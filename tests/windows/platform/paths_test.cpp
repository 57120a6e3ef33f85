#include "platform/paths.h"

#include <gtest/gtest.h>

namespace zt::platform {
namespace {

TEST(WindowsPaths, NativeRulesAreTheWindowsOnes) {
  EXPECT_EQ(PathSeparator(), '\\');
  EXPECT_EQ(ExecutableSuffix(), ".exe");
  EXPECT_EQ(JoinPath({"C:\\Users\\zt", ".zantrel", "config.json"}),
            "C:\\Users\\zt\\.zantrel\\config.json");
}

}  // namespace
}  // namespace zt::platform
