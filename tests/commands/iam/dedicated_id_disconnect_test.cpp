/*
 * Runs zt dedicated-id-disconnect against the fake platform and compares the exit code, the whole
 * output, the requests sent and the stored session. With a reply of 200 the command sends one
 * request to the login host and then logs out, which empties the tokens and targets in both
 * configuration files. With a reply of 403, or when the question is not answered with a yes, the
 * stored session has to stay as it was. The recorded requests are cleared between runs, so that
 * each count belongs to one run.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/session_fixture.h"

namespace zt::commands::iam::testing {
namespace {

// Ends at the prompt without a newline, because the output shows the typed answer right behind it;
// the expected outputs append that answer themselves.
constexpr const char* kDisconnectQuestion =
    "Do you really want to disconnect user@example.com from public Qeltid? (Y/N)> ";

TEST_F(SessionTokensTest, AForcedDisconnectLogsOutOfBothConfigurations) {
  WriteSession(R"("CloudName":"zantrel","CloudType":"public",)"
               R"("ResourceGroup":{"GUID":"group-1","Name":"Default"},)",
               R"("OrganizationFields":{"GUID":"org-1","Name":"dev"},)"
               R"("SpaceFields":{"GUID":"space-1","Name":"test"},)");
  // Read before the run, as the logout empties the token that the request has to carry.
  const std::string uaa = Session()->UAAToken();
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token/disconnect", FakeResponse{200, ""});
  for (const char* force : {"-f", "--force"}) {
    SCOPED_TRACE(force);
    auto result = Zt({"dedicated-id-disconnect", force});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Disconnecting dedicated user user@example.com from public Qeltid...\nOK\n\n"
              "Logging out...\nOK\n");
    // One request in total also shows that the logout sends none of its own.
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
    // The route stays but the count restarts; otherwise the pass for --force would see 2 requests.
    platform_.ClearRequests();
  }
}

TEST_F(SessionTokensTest, DisconnectsOnlyWhenConfirmedAndTheServiceAgrees) {
  platform_.RouteForHost(Host("login"), "POST", "/oauth/token/disconnect",
                         FakeResponse{403, R"({"error":"denied","error_description":"no"})"});
  const std::string disconnecting =
      "Disconnecting dedicated user user@example.com from public Qeltid...\n";
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    std::size_t requests;
  } cases[] = {
      {{"dedicated-id-disconnect"},
       "n\n",
       0,
       std::string(kDisconnectQuestion) + "n\nThe operation was cancelled by user.\n",
       0},
      {{"dedicated-id-disconnect"},
       "\n",
       0,
       std::string(kDisconnectQuestion) + "\nThe operation was cancelled by user.\n",
       0},
      {{"dedicated-id-disconnect"},
       "maybe\n",
       1,
       std::string(kDisconnectQuestion) +
           "maybe\nFAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n",
       0},
      {{"dedicated-id-disconnect"},
       "Yes\n",
       1,
       std::string(kDisconnectQuestion) + "Yes\n" + disconnecting +
           "FAILED\nRemote server error. Status code: 403, error code: denied, message: no\n\n",
       1},
      {{"dedicated-id-disconnect", "-f"},
       "",
       1,
       disconnecting +
           "FAILED\nRemote server error. Status code: 403, error code: denied, message: no\n\n",
       1},
  };
  // Taken once, as no case may change the session that the next one starts from.
  const std::vector<std::string> kept = SessionValues();
  for (const Case& c : cases) {
    // The cases without a flag differ in their input; the one with -f has none, so its flag names
    // it.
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
