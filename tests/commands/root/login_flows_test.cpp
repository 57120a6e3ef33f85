// "login": the other credential kinds, the endpoint choice, the account choice and the help.
#include <gtest/gtest.h>

#include "commands/root/login_target_support.h"
#include "toolkit/text.h"

namespace zt::commands::root::testing {
namespace {

// Runs the login command against a fake platform and checks three things: the text it prints, the
// session it stores and the requests the platform received. SessionTest has already installed
// working routes when a test body starts, so a test replaces just the answers it is about, then
// calls Zt with the arguments and the lines to type at the prompts. Stored() and CountRequests()
// are read after that call. ServeIdentity changes the user for both token services together and
// has to run before the login that should see that user.
class LoginFlowTest : public SessionTest {
 protected:
  // The identity service and the UAA take the user for `identity` from now on.
  void ServeIdentity(const zt::testing::FakeIdentity& identity) {
    identity_ = identity;
    platform_.ServeIdentityTokens(identity_);
    platform_.ServeUaaTokens(identity_);
  }
};

// With --no-iam the password goes to /oauth/token alone; the two zero counts show that neither the
// discovery document nor the identity token endpoint was asked.
TEST_F(LoginFlowTest, NoIAMAsksTheUAAAloneAndStoresNoIdentityToken) {
  // The single newline answers the account choice, the one prompt left once user and password come
  // as flags.
  ZtResult result = Zt({"login", "-a", Url("api"), "--no-iam", "-u", "user@example.com", "-p",
                        "secret-password"},
                       "\n");
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(CountRequests("/identity/.well-known/openid-configuration"), 0u);
  EXPECT_EQ(CountRequests("/identity/token"), 0u);
  EXPECT_EQ(CountRequests("/oauth/token"), 1u);
  auto stored = Stored();
  EXPECT_TRUE(stored->IAMToken().empty());
  EXPECT_FALSE(stored->UAAToken().empty());
  // v2 accounts are offered (no linked accounts in their texts); Enter skips the choice.
  EXPECT_NE(result.out.find("Select an account (or press enter to skip):\n1. Main (account-1)\n"
                            "2. Other (account-2)\n"),
            std::string::npos)
      << result.out;
  EXPECT_FALSE(stored->HasAccount());
  EXPECT_FALSE(stored->HasResourceGroup());
}

// The password is a flag and the user name is not, so the only input line answers the Email
// prompt, and the single token request shows that no attempt was made without a name.
TEST_F(LoginFlowTest, PasswordAloneAsksTheUserNameOnceAndTriesOnce) {
  ZtResult result = Zt({"login", "-a", Url("api"), "-p", "secret-password"}, "user@example.com\n");
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Email"), std::string::npos) << result.out;
  EXPECT_EQ(CountRequests("/identity/token"), 1u);
  EXPECT_EQ(Stored()->Account().GUID, "account-1");
}

TEST_F(LoginFlowTest, FederatedUserIsToldOnceWithoutRetry) {
  // Replaces the default token answer with a 400 carrying the federated-user code. Three passwords
  // are supplied, so a login that retried would have the input to do so and the request count
  // would go above 1.
  platform_.Route("POST", "/identity/token",
                  FakeResponse{400, R"({"errorCode":"ZTNIM0608E","errorMessage":"federated"})"});
  ZtResult result =
      Zt({"login", "-a", Url("api"), "-u", "user@example.com"}, "pw-1\npw-2\npw-3\n");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(CountRequests("/identity/token"), 1u);
  EXPECT_NE(result.out.find("You are using a federated user ID, please use one time passcode ( "),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(" login --apikey key or @key_file ) to authenticate."),
            std::string::npos);
  EXPECT_NE(result.out.find("FAILED\nUnable to authenticate."), std::string::npos);
}

TEST_F(LoginFlowTest, ServerFailuresAreNamedAfterEachAttempt) {
  // A 503 says that the service failed, not that the key was refused, so the login must report an
  // unreachable endpoint. The match below spans the line break, which ties the message to the
  // Authenticating line.
  platform_.Route("POST", "/identity/token",
                  FakeResponse{503, R"({"errorCode":"ZTNIM0001E","errorMessage":"down"})"});
  ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("Authenticating...\nThe targeted API endpoint could not be reached."),
            std::string::npos)
      << result.out;
}

TEST_F(LoginFlowTest, EndpointFromThePublicRegionsOrTyped) {
  const std::string typed = "api.zt.localhost:" + std::to_string(platform_.https_port());
  RoutePublicRegions(R"([{"id":"qelt:rk:us-south","name":"us-south","cf_api":")" + Url("api") +
                     R"(","type":"public"},{"id":"qelt:rk:eu-gb","name":"eu-gb",
                     "cf_api":"https://api.eu-gb.example","type":"public"}])");
  struct Case {
    const char* name;
    std::string answers;
  };
  // Two regions are listed, so 3 is the entry for typing an endpoint and 7 is out of range: the
  // last case reads 7, asks again and takes 1. All three cases end at the same address.
  const Case cases[] = {
      {"a region", "1\n"},
      {"a different endpoint, without scheme", "3\n" + typed + "\n"},
      {"a wrong number first", "7\n1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous round left an endpoint stored; clearing it makes the login ask for one again.
    Stored()->ClearAPIInfo();
    ZtResult result = Zt({"login", "--apikey", "my-api-key"}, c.answers);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Select an API endpoint:\n1. us-south - " + Url("api") +
                              "\n2. eu-gb - https://api.eu-gb.example\n3. Enter a different API "
                              "endpoint"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(Stored()->APIEndpoint(), Url("api"));
  }
}

TEST_F(LoginFlowTest, EndpointFlagWithoutSchemeIsShownAsTypedAndStoredWithHTTPS) {
  const std::string typed = "api.zt.localhost:" + std::to_string(platform_.https_port());
  ZtResult result = Zt({"login", "-a", typed, "--apikey", "my-api-key"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("API endpoint: " + typed + "\n"), std::string::npos) << result.out;
  EXPECT_EQ(Stored()->APIEndpoint(), "https://" + typed);
}

TEST_F(LoginFlowTest, AccountChoiceOffersTheOwnersAccountFirst) {
  zt::testing::FakeIdentity identity;
  identity.account_id = "";  // the token names no account
  identity.username = "owner-of-Third";
  ServeIdentity(identity);
  RouteV1Accounts({routes::V1AccountResource("a1", "First", "BSS"),
                   routes::V1AccountResource("a2", "Second", "BSS"),
                   routes::V1AccountResource("a3", "Third", "BSS", {{"uvd-3", "UVD"}}),
                   routes::V1AccountResource("a4", "Fourth", "BSS")});
  struct Case {
    const char* name;
    const char* answer;
    const char* account;
  };
  // Answers refer to the printed order, not the routed one. The owner's account swaps places with
  // the first instead of pushing the others down: First, Second, Third, Fourth becomes Third,
  // Second, First, Fourth, so 3 picks a1 and 1 picks a3.
  const Case cases[] = {{"the listed first account, now third", "3\n", "a1"},
                        {"the owner's account", "1\n", "a3"},
                        {"skipped", "\n", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZtResult result =
        Zt({"login", "-a", Url("api"), "-u", "owner-of-Third", "-p", "secret-password"}, c.answer);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("1. Third (a3) <-> uvd-3\n2. Second (a2)\n3. First (a1)\n4. "
                              "Fourth (a4)\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(Stored()->Account().GUID, c.account);
  }
}

// With an organisation named by -o, even a token without an account must not lead to the account
// choice, and no input is supplied to answer one.
TEST_F(LoginFlowTest, OrganisationWithoutAccountAsksNothing) {
  zt::testing::FakeIdentity identity;
  identity.account_id = "";
  ServeIdentity(identity);
  ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key", "-o", "prod"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out.find("Select an account"), std::string::npos);
  auto stored = Stored();
  EXPECT_FALSE(stored->HasAccount());
  EXPECT_EQ(stored->OrganizationFields().GUID, "org-2");
}

// The input is already at its end when the password is asked for. That has to end the login with
// exit code 1, before any token request is made.
TEST_F(LoginFlowTest, InputEndingBeforeAnAnswerFails) {
  ZtResult result = Zt({"login", "-a", Url("api"), "-u", "user@example.com"}, "");
  EXPECT_EQ(result.exit_code, 1) << result.out;
  EXPECT_EQ(CountRequests("/identity/token"), 0u);
  EXPECT_NE(result.out.find("Unable to authenticate."), std::string::npos);
}

TEST_F(LoginFlowTest, HelpPrintsTheUsageWithWarningAndExamples) {
  ZtResult result = Zt({"login", "-h"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  // Positions are measured from the usage heading. The searched text is 10 characters long (6 for
  // USAGE:, 1 for the line break, 3 spaces), hence the 10 added below to reach the command name.
  std::size_t usage_at = result.out.find("USAGE:\n   ");
  ASSERT_NE(usage_at, std::string::npos) << result.out;
  std::size_t name_at = usage_at + 10;
  const std::string cli =
      result.out.substr(name_at, result.out.find(" login", name_at) - name_at);
  const std::string expected = toolkit::ReplaceAll(
      "${COMMAND_NAME} login [-a API_ENDPOINT] [--sso] [-u USERNAME] [-p PASSWORD] [--apikey KEY "
      "| @KEY_FILE] [--no-iam] [-c ACCOUNT_ID] [-o ORG] [-s SPACE]\n\n"
      "WARNING:\n"
      "   Providing your password as a command line option is not recommended\n"
      "   Your password might be visible to others and might be recorded in your shell history\n\n"
      "EXAMPLE:\n"
      "   ${COMMAND_NAME} login\n"
      "         Omit username and password to login interactively, ${COMMAND_NAME} will prompt "
      "for both\n"
      "   ${COMMAND_NAME} login -u dev@example.com -p Vq7mK2zT\n"
      "         Specify username and password as arguments\n"
      "   ${COMMAND_NAME} login -u dev@example.com -p \"my password\"\n"
      "         Use quotation marks (\") around passwords that have spaces\n"
      "   ${COMMAND_NAME} login -u dev@example.com -p \"\\\"password\\\"\"\n"
      "         Use backslash (\\) to escape quotation marks if they are used in the password\n"
      "   ${COMMAND_NAME} login --apikey Q9hR4_tGmVwLp2Ks8Y-Yd8cN-3xJuZe6Ho5WiFa2TbXgL\n"
      "         Use an API key to log in\n"
      "   ${COMMAND_NAME} login --apikey @my_key_file\n"
      "         Use a key file to log in\n"
      "   ZANTREL_API_KEY=YOUR_API_KEY_VALUE ${COMMAND_NAME} login\n"
      "         If environment variable 'ZANTREL_API_KEY' is set, login with the API key value "
      "specificed by it\n"
      "   ${COMMAND_NAME} login --sso\n"
      "         Request that ${COMMAND_NAME} provide a URL to obtain a one-time password to log "
      "in\n",
      "${COMMAND_NAME}", cli);
  EXPECT_EQ(result.out.substr(name_at, expected.size()), expected);
  for (const char* flag : {"-a value", "--apikey value", "--sso", "--no-iam",
                           "--skip-ssl-validation"}) {
    EXPECT_NE(result.out.find(flag), std::string::npos) << flag;
  }
}

TEST_F(LoginFlowTest, TracedLoginsShowNoSecret) {
  // Tracing stays on for all rounds, as the traced requests are where credentials and tokens could
  // show up.
  zt_.SetEnv("ZANTREL_TRACE", "true");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string answers;
  };
  // Each case supplies just the input its prompts need: nothing for a key, the password when it is
  // not a flag, and a newline to skip the account choice over the UAA.
  const Case cases[] = {
      {"API key", {"--apikey", "my-api-key"}, ""},
      {"password typed", {"-u", "user@example.com"}, "secret-password\n"},
      {"password flag over the UAA", {"--no-iam", "-u", "user@example.com", "-p",
                                      "secret-password"}, "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"login", "-a", Url("api")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZtResult result = Zt(args, c.answers);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find("REQUEST:"), std::string::npos);  // traced at all
    auto stored = Stored();
    std::vector<std::string> secrets = {"my-api-key", "secret-password"};
    for (const std::string& token : {stored->IAMToken(), stored->UAAToken(),
                                     stored->IAMRefreshToken(), stored->UAARefreshToken()}) {
      // Drops the scheme so that the bare token is searched for: in "Bearer abc" the space is at 6
      // and the substring starts at 7. Without a space, find returns npos and adding 1 wraps to 0,
      // which keeps the whole string. Empty tokens are left out because an empty string is found
      // in any text and would fail the checks below.
      if (!token.empty()) secrets.push_back(token.substr(token.find(' ') + 1));
    }
    for (const auto& secret : secrets) {
      // Both streams are searched, so a secret in the trace is caught wherever the trace is
      // printed.
      EXPECT_EQ(result.out.find(secret), std::string::npos) << secret;
      EXPECT_EQ(result.err.find(secret), std::string::npos) << secret;
    }
  }
}

}  // namespace
}  // namespace zt::commands::root::testing
