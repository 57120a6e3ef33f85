/*
 * Runs "logout" as a real process over config files the fixture has filled with a session, then
 * reads those files back. One test checks what a logout removes and what it keeps, the other that
 * a failed write changes nothing.
 */
#include <gtest/gtest.h>

#include "commands/root/root_fixture.h"

namespace zt::commands::root {
namespace {

using testing::RootCommandTest;
using zt::testing::ZtResult;

class LogoutTest : public RootCommandTest {};

TEST_F(LogoutTest, ForgetsTheSessionAndKeepsTheEndpointTwice) {
  SetEndpoint();
  LogIn();
  // Drops whatever setting the endpoint asked of the platform, so the zero count at the end speaks
  // for the logouts alone.
  platform_.ClearRequests();
  // The second pass starts with the session already gone and must still print the same text and
  // exit with 0.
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

// Logging out empties both files: with the main file made read-only, neither changes.
TEST_F(LogoutTest, AMainFileThatCannotBeWrittenLeavesBothFilesAsTheyWere) {
  SetEndpoint();
  LogIn();
  const std::string main_file = zt_.config_dir() + "/config.json";
  const std::string cf_file = zt_.config_dir() + "/.cf/config.json";
  const std::string main_before = platform::ReadWholeFile(main_file).value();
  const std::string cf_before = platform::ReadWholeFile(cf_file).value();
  ZtWithReadOnlyMainFile({"logout"}, [&](const ZtResult& result) {
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.out.find("open " + main_file + ": Permission denied"), std::string::npos)
        << result.out << result.err;
  });
  // Only the main file was made read-only, so a logout that emptied this one before failing on the
  // other would show here.
  EXPECT_EQ(platform::ReadWholeFile(cf_file).value(), cf_before);
  EXPECT_EQ(platform::ReadWholeFile(main_file).value(), main_before);
}

}  // namespace
}  // namespace zt::commands::root
