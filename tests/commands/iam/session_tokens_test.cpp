/*
 * Runs oauth-tokens and dedicated-id-disconnect on a logged-in session and checks the output, the
 * requests and what is left in the two configuration files. oauth-tokens refreshes the identity
 * token first and the UAA token second, storing each pair, so a failure of the second leaves the
 * first in place. The disconnect asks first unless forced, and clears the session only once the
 * service has accepted it. The tests read the files back because the stored session is the state
 * that the commands share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "commands/iam/iam_platform.h"
#include "platform/files.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::iam::testing {
namespace {

// Builds the JSON by joining strings, so neither token may hold a quote or backslash. The token
// type is bearer, and zt stores and prints it in front of the access token.
FakeResponse TokenReply(const std::string& access, const std::string& refresh) {
  return FakeResponse{200, R"({"access_token":")" + access + R"(","refresh_token":")" + refresh +
                               R"(","token_type":"bearer","expires_in":3600})"};
}

class SessionTokensTest : public IAMCommandTest {
 protected:
  // The name needs its leading slash, as it is joined straight to the directory. A file that
  // cannot be read gives an empty string, so a search in it fails rather than the read.
  std::string Stored(const std::string& file) {
    return platform::ReadWholeFile(runner_.config_dir() + file).value_or("");
  }
  // Both files as zt reads them.
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> Session() const {
    // Each call builds a new object from the paths, so call it again after a run to see what that
    // run stored. Errors go to an empty handler.
    return sdk::configuration::core_config::NewCoreConfigFromPath(
        runner_.config_dir() + "/.cf/config.json", runner_.config_dir() + "/config.json",
        [](const Error&) {});
  }
  // What a logout clears, from both files.
  std::vector<std::string> SessionValues() const {
    // One vector holds the tokens of both files and the account, so a single comparison shows that
    // none of them changed.
    auto session = Session();
    return {session->IAMToken(), session->IAMRefreshToken(), session->Account().GUID,
            session->UAAToken(), session->UAARefreshToken()};
  }
  // A session as a login to the UAA alone leaves it: no identity token.
  void ForgetIdentityToken() {
    // The patterns expect no space after the colon, as the fixture writes the file. zt itself
    // writes "IAMToken": with a space, so edit the file before a run that saves it.
    std::string text = Stored("/config.json");
    text = std::regex_replace(text, std::regex(R"("IAMToken":"[^"]*")"), R"("IAMToken":"")");
    text = std::regex_replace(text, std::regex(R"("IAMRefreshToken":"[^"]*")"),
                              R"("IAMRefreshToken":"")");
    Write(runner_.config_dir() + "/config.json", text);
    // Catches a pattern that matched nothing. An ASSERT needs a void function and leaves only this
    // helper, not the test that called it.
    ASSERT_TRUE(Session()->IAMToken().empty());
  }
};

TEST_F(SessionTokensTest, RefreshesAndStoresBothTokensBeforePrintingThem) {
  platform_.RouteForHost(Host("iam"), "POST", "/identity/token", TokenReply("iam-new", "iam-r2"));
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token", TokenReply("uaa-new", "uaa-r2"));
  // The surplus argument is accepted and has no effect.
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
  // No identity token is stored, so that exchange is skipped rather than tried and failed.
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
  // Read before the run, which replaces both.
  const std::string old_iam = Session()->IAMToken(), old_uaa = Session()->UAAToken();
  runner_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Zt({"oauth-tokens"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string all = result.out + result.err;
  // Without this check the searches for hidden tokens would also pass with tracing off.
  EXPECT_NE(all.find("POST /oauth/token"), std::string::npos) << all;  // traced at all
  // The new access tokens on their own lines only; no refresh token and no old token.
  for (const char* shown : {"iam-new", "uaa-new"}) {
    EXPECT_NE(all.find(shown), std::string::npos) << shown;
    // First and last position agree only when the text occurs once.
    EXPECT_EQ(all.find(shown), all.rfind(shown)) << shown << "\n" << all;
  }
  // The stored tokens start with their type, as in bearer iam-new. Cutting after the space leaves
  // the token itself, so it is found even where it stands without the type.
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
  // The spelling of the error code decides: invalid-token with a hyphen gets the short message,
  // invalid_token the general one with the status code.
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
    // The identity token was saved before the UAA refused, while the UAA pair stays as it was.
    EXPECT_NE(Stored("/config.json").find("bearer iam-new"), std::string::npos);
    EXPECT_EQ(Session()->UAAToken(), uaa);
    EXPECT_EQ(Session()->UAARefreshToken(), "uaa-refresh");
  }
}

constexpr const char* kDisconnectQuestion =
    "Do you really want to disconnect user@example.com from public Qeltid? (Y/N)> ";

TEST_F(SessionTokensTest, AForcedDisconnectLogsOutOfBothConfigurations) {
  // Each fragment ends in a comma because it is spliced into a JSON object. Group, organization
  // and space are set so that their removal can be seen.
  WriteSession(R"("CloudName":"zantrel","CloudType":"public",)"
               R"("ResourceGroup":{"GUID":"group-1","Name":"Default"},)",
               R"("OrganizationFields":{"GUID":"org-1","Name":"dev"},)"
               R"("SpaceFields":{"GUID":"space-1","Name":"test"},)");
  const std::string uaa = Session()->UAAToken();
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token/disconnect", FakeResponse{200, ""});
  for (const char* force : {"-f", "--force"}) {
    SCOPED_TRACE(force);
    auto result = Zt({"dedicated-id-disconnect", force});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Disconnecting dedicated user user@example.com from public Qeltid...\nOK\n\n"
              "Logging out...\nOK\n");
    // The disconnect is the only request: the logout that follows works on the files alone.
    ASSERT_EQ(platform_.RequestCount(), 1u);
    EXPECT_EQ(platform_.LastRequest().path, "/oauth/token/disconnect");
    EXPECT_EQ(platform_.LastRequest().Header("Authorization"), uaa);

    auto session = Session();
    EXPECT_FALSE(session->IsLoggedIn());
    EXPECT_EQ(session->IAMToken(), "");  // zt's file
    EXPECT_EQ(session->IAMRefreshToken(), "");
    EXPECT_FALSE(session->HasAccount());
    EXPECT_EQ(session->ResourceGroup().GUID, "");
    EXPECT_EQ(session->UAAToken(), "");  // the Cloud Foundry file
    EXPECT_EQ(session->UAARefreshToken(), "");
    EXPECT_FALSE(session->HasOrganization());
    EXPECT_FALSE(session->HasSpace());
    EXPECT_EQ(session->APIEndpoint(), platform_.https_url("api"));  // the endpoint stays
    EXPECT_EQ(session->IAMEndpoint(), platform_.https_url("iam"));

    // Logged in again for the long flag.
    WriteSession(R"("CloudName":"zantrel","CloudType":"public",)");
    platform_.ClearRequests();
  }
}

TEST_F(SessionTokensTest, DisconnectsOnlyWhenConfirmedAndTheServiceAgrees) {
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token/disconnect",
                         FakeResponse{403, R"({"error":"denied","error_description":"no"})"});
  const std::string disconnecting =
      "Disconnecting dedicated user user@example.com from public Qeltid...\n";
  // An empty answer counts as no and exits with 0, while maybe is an error and is not asked again.
  // Yes is accepted despite its capital, and only then, or with -f, is the service asked, which
  // refuses with 403.
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    std::size_t requests;
  } cases[] = {
      {{"dedicated-id-disconnect"}, "n\n", 0,
       std::string(kDisconnectQuestion) + "n\nThe operation was cancelled by user.\n", 0},
      {{"dedicated-id-disconnect"}, "\n", 0,
       std::string(kDisconnectQuestion) + "\nThe operation was cancelled by user.\n", 0},
      {{"dedicated-id-disconnect"}, "maybe\n", 1,
       std::string(kDisconnectQuestion) +
           "maybe\nFAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n",
       0},
      {{"dedicated-id-disconnect"}, "Yes\n", 1,
       std::string(kDisconnectQuestion) + "Yes\n" + disconnecting +
           "FAILED\nRemote server error. Status code: 403, error code: denied, message: no\n\n",
       1},
      {{"dedicated-id-disconnect", "-f"}, "", 1,
       disconnecting +
           "FAILED\nRemote server error. Status code: 403, error code: denied, message: no\n\n",
       1},
  };
  // One snapshot serves all cases, because none of them may change the session.
  const std::vector<std::string> kept = SessionValues();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.size() == 1 ? c.input : c.words[1]);
    platform_.ClearRequests();
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(platform_.RequestCount(), c.requests);
    EXPECT_EQ(SessionValues(), kept);
  }
}

}  // namespace
}  // namespace zt::commands::iam::testing
