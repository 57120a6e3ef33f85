#include "helpers/version.h"

#include <gtest/gtest.h>

namespace zt::helpers {
namespace {

// The rules are the toolkit's (tested there); this checks the helpers reach them with
// this build's CLI version.
TEST(VersionHelpers, CompareAndMinimumUseTheCLIVersion) {
  EXPECT_EQ(CompareVersion("1.2", "1.2.0"), 0);
  EXPECT_EQ(CompareVersion("v1.0.0", "2.0.0"), -1);
  EXPECT_TRUE(IsMinCLIVersion(std::string(kCLIVersion)));
  EXPECT_FALSE(IsMinCLIVersion("0.6.5"));
  EXPECT_TRUE(IsMinCLIVersion(""));
}

}  // namespace
}  // namespace zt::helpers
