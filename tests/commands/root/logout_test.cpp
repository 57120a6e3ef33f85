#include <gtest/gtest.h>

#include "commands/root/root_test_support.h"

namespace zt::commands::root {
namespace {

using testing::RootCommandTest;
using zt::testing::ZtResult;

class LogoutTest : public RootCommandTest {};

TEST_F(LogoutTest, ForgetsTheSessionAndKeepsTheEndpointTwice) {
  SetEndpoint();
  LogIn();
  platform_.ClearRequests();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ZtResult result = Zt({"logout"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Logging out...\nOK\n");
    auto stored = Stored();
    EXPECT_FALSE(stored->IsLoggedIn());
    EXPECT_EQ(stored->UAARefreshToken(), "");
    EXPECT_EQ(stored->IAMToken(), "");
    EXPECT_EQ(stored->IAMRefreshToken(), "");
    EXPECT_EQ(stored->Account().GUID, "");
    EXPECT_EQ(stored->ResourceGroup().GUID, "");
    EXPECT_EQ(stored->OrganizationFields().GUID, "");
    EXPECT_EQ(stored->SpaceFields().GUID, "");
    EXPECT_EQ(stored->APIEndpoint(), Url("api"));
    EXPECT_EQ(stored->Region().Name, "us-south");
    EXPECT_EQ(stored->IAMEndpoint(), Url("iam"));
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::root
