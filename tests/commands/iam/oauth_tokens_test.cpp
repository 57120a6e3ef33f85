/*
 * Runs zt oauth-tokens with fake token endpoints on two hosts, the identity service under iam and
 * UAA under login. A run refreshes the identity token first and the UAA token second, stores each
 * new pair in its own configuration file and prints the access tokens. The tests cover both
 * refreshes, a session without an identity token, the trace output and a UAA refresh that fails
 * halfway, where the identity part has to stay done.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/session_fixture.h"

namespace zt::commands::iam::testing {
namespace {

// Both texts go into the JSON unescaped, so they must hold no quote or backslash. zt joins type
// and token: "bearer" and "iam-new" are stored and printed as "bearer iam-new".
FakeResponse TokenReply(const std::string& access, const std::string& refresh) {
  return FakeResponse{200, R"({"access_token":")" + access + R"(","refresh_token":")" + refresh +
                               R"(","token_type":"bearer","expires_in":3600})"};
}

TEST_F(SessionTokensTest, RefreshesAndStoresBothTokensBeforePrintingThem) {
  platform_.RouteForHost(Host("iam"), "POST", "/identity/token", TokenReply("iam-new", "iam-r2"));
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token", TokenReply("uaa-new", "uaa-r2"));
  // The command accepts a surplus word instead of answering it with a usage error.
  auto result = Zt({"oauth-tokens", "extra"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "IAM token:  bearer iam-new\nUAA token:  bearer uaa-new\n");
  EXPECT_NE(Stored("/config.json").find(R"("IAMToken": "bearer iam-new")"), std::string::npos)
      << Stored("/config.json");
  EXPECT_NE(Stored("/config.json").find("iam-r2"), std::string::npos);
  EXPECT_NE(Stored("/.cf/config.json").find("bearer uaa-new"), std::string::npos);
  EXPECT_NE(Stored("/.cf/config.json").find("uaa-r2"), std::string::npos);
}

TEST_F(SessionTokensTest, WithoutAnIdentityTokenOnlyTheUAATokenIsRefreshed) {
  ForgetIdentityToken();
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token", TokenReply("uaa-new", "uaa-r2"));
  auto result = Zt({"oauth-tokens"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "UAA token:  bearer uaa-new\n");
  EXPECT_TRUE(Requests("POST", "/identity/token").empty());
  auto refreshes = Requests("POST", "/oauth/token");
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(refreshes[0].FormField("grant_type"), "refresh_token");
  EXPECT_EQ(refreshes[0].FormField("refresh_token"), "uaa-refresh");
  auto session = Session();
  EXPECT_EQ(session->UAAToken(), "bearer uaa-new");
  EXPECT_EQ(session->UAARefreshToken(), "uaa-r2");
  EXPECT_TRUE(session->IAMToken().empty());
}

TEST_F(SessionTokensTest, TheTraceShowsNoToken) {
  platform_.RouteForHost(Host("iam"), "POST", "/identity/token", TokenReply("iam-new", "iam-r2"));
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token", TokenReply("uaa-new", "uaa-r2"));
  // Read before the run, which replaces both in the session.
  const std::string old_iam = Session()->IAMToken(), old_uaa = Session()->UAAToken();
  runner_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Zt({"oauth-tokens"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Joined so that the checks hold whichever stream the trace goes to.
  const std::string all = result.out + result.err;
  EXPECT_NE(all.find("POST /oauth/token"), std::string::npos) << all;  // traced at all
  // The new access tokens on their own lines only; no refresh token and no old token.
  for (const char* shown : {"iam-new", "uaa-new"}) {
    EXPECT_NE(all.find(shown), std::string::npos) << shown;
    // First and last position agree when the token occurs exactly once.
    EXPECT_EQ(all.find(shown), all.rfind(shown)) << shown << "\n" << all;
  }
  // The old access tokens are cut after the blank, "bearer abc" to "abc", so that a bare token in
  // the trace is found too.
  for (const std::string& hidden :
       {std::string("iam-refresh"), std::string("uaa-refresh"), std::string("iam-r2"),
        std::string("uaa-r2"), old_iam.substr(old_iam.find(' ') + 1),
        old_uaa.substr(old_uaa.find(' ') + 1)}) {
    EXPECT_EQ(all.find(hidden), std::string::npos) << hidden << "\n" << all;
  }
}

TEST_F(SessionTokensTest, AnExpiredUAARefreshTokenFailsAfterTheIdentityLine) {
  platform_.RouteForHost(Host("iam"), "POST", "/identity/token", TokenReply("iam-new", "iam-r2"));
  const std::string uaa = Session()->UAAToken();
  // The codes differ in one character: invalid-token with a hyphen gets a message of its own,
  // invalid_token with an underscore the general one for a remote error.
  struct Case {
    std::string reply;
    std::string message;
  } cases[] = {
      {R"({"error":"invalid-token","error_description":"refresh token expired"})",
       "Invalid token: refresh token expired"},
      {R"({"error":"invalid_token","error_description":"expired"})",
       "Remote server error. Status code: 401, error code: invalid_token, message: expired"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    platform_.RouteForHost(Host("login"), "POST", "/oauth/token", FakeResponse{401, c.reply});
    auto result = Zt({"oauth-tokens"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "IAM token:  bearer iam-new\nFAILED\n" + c.message + "\n\n");
    EXPECT_NE(Stored("/config.json").find("bearer iam-new"), std::string::npos);
    // The old pair survives the failure, so the second case starts with the same UAA tokens.
    EXPECT_EQ(Session()->UAAToken(), uaa);
    EXPECT_EQ(Session()->UAARefreshToken(), "uaa-refresh");
  }
}

}  // namespace
}  // namespace zt::commands::iam::testing
