#include <gtest/gtest.h>

#include "commands/iam/iam_platform.h"
#include "platform/files.h"

namespace zt::commands::iam::testing {
namespace {

FakeResponse TokenReply(const std::string& access, const std::string& refresh) {
  return FakeResponse{200, R"({"access_token":")" + access + R"(","refresh_token":")" + refresh +
                               R"(","token_type":"bearer","expires_in":3600})"};
}

class SessionTokensTest : public IAMCommandTest {
 protected:
  std::string Stored(const std::string& file) {
    return platform::ReadWholeFile(runner_.config_dir() + file).value_or("");
  }
};

TEST_F(SessionTokensTest, RefreshesAndStoresBothTokensBeforePrintingThem) {
  platform_.RouteForHost(Host("iam"), "POST", "/identity/token", TokenReply("iam-new", "iam-r2"));
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token", TokenReply("uaa-new", "uaa-r2"));
  auto result = Zt({"oauth-tokens", "extra"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "IAM token:  bearer iam-new\nUAA token:  bearer uaa-new\n");
  EXPECT_NE(Stored("/config.json").find(R"("IAMToken": "bearer iam-new")"), std::string::npos)
      << Stored("/config.json");
  EXPECT_NE(Stored("/config.json").find("iam-r2"), std::string::npos);
  EXPECT_NE(Stored("/.cf/config.json").find("bearer uaa-new"), std::string::npos);
  EXPECT_NE(Stored("/.cf/config.json").find("uaa-r2"), std::string::npos);
}

TEST_F(SessionTokensTest, AnExpiredUAARefreshTokenFailsAfterTheIdentityLine) {
  platform_.RouteForHost(Host("iam"), "POST", "/identity/token", TokenReply("iam-new", "iam-r2"));
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token",
                         FakeResponse{401, R"({"error":"invalid_token","error_description":"expired"})"});
  auto result = Zt({"oauth-tokens"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out.rfind("IAM token:  bearer iam-new\nFAILED\n", 0), 0u) << result.out;
  EXPECT_NE(Stored("/config.json").find("bearer iam-new"), std::string::npos);
}

TEST_F(SessionTokensTest, DisconnectsOnlyWhenConfirmedAndTheServiceAgrees) {
  auto no = Zt({"dedicated-id-disconnect"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_EQ(no.out.find("The operation was cancelled by user.\n") != std::string::npos, true) << no.out;
  EXPECT_EQ(platform_.RequestCount(), 0u);

  platform_.RouteForHost(Host("login"), "POST", "/oauth/token/disconnect",
                         FakeResponse{403, R"({"error":"denied","error_description":"no"})"});
  EXPECT_EQ(Zt({"dedicated-id-disconnect", "-f"}).exit_code, 1);
  EXPECT_EQ(platform_.LastRequest().path, "/oauth/token/disconnect");
  EXPECT_NE(Stored("/config.json").find("IAMToken"), std::string::npos);
}

}  // namespace
}  // namespace zt::commands::iam::testing
