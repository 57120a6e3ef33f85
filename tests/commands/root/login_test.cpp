// "login" end to end: the built zt against the fake platform over HTTPS: the credentials
// from flags, files and the environment, the endpoint choice, the account choice and the help.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

#include "commands/root/login_target_fixture.h"
#include "support/pty.h"
#include "toolkit/text.h"

namespace zt::commands::root::testing {
namespace {

// Runs the built zt binary through whole logins and checks the output, the exit code, the stored
// session and the requests that reached the fake platform. Apart from the signal test, which
// starts the binary on a pseudo-terminal to watch the echo, the tests go through Zt with the
// arguments and the lines to type. The home directory, stored session and recorded requests last
// for the whole test, so a test that logs in several times either clears what the previous login
// left or checks that it was replaced.
class LoginTest : public SessionTest {
 protected:
  void WriteHomeFile(const std::string& name, const std::string& content) {
    std::ofstream(zt_.home() + "/" + name) << content;
  }
  // The API keys the identity service was asked with, in order.
  std::vector<std::string> SentAPIKeys() const {
    std::vector<std::string> keys;
    for (const auto& request : platform_.RequestsTo("POST", "/identity/token")) {
      // Password logins and token refreshes use the same endpoint without an apikey field, so they
      // are skipped.
      if (!request.FormField("apikey").empty()) keys.push_back(request.FormField("apikey"));
    }
    return keys;
  }
};

// The token names account-1, so no choice is offered: the login takes that account, then its
// default group, and leaves the organisation unset.
TEST_F(LoginTest, APIKeyLoginTargetsTheTokensAccountAndItsDefaultGroup) {
  ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("API endpoint: " + Url("api")), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Authenticating...\nOK"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Targeted account Main (account-1)\n"), std::string::npos);
  EXPECT_NE(result.out.find("Targeted resource group Default\n"), std::string::npos);
  // The closing display with the tip, as no organisation is targeted.
  EXPECT_NE(result.out.find("Account:"), std::string::npos);
  EXPECT_NE(result.out.find("Tip: If you are managing"), std::string::npos);

  auto stored = Stored();
  EXPECT_EQ(stored->APIEndpoint(), Url("api"));
  EXPECT_TRUE(stored->IAMToken().starts_with("Bearer ")) << stored->IAMToken();
  EXPECT_FALSE(stored->IAMRefreshToken().empty());
  EXPECT_TRUE(stored->UAAToken().starts_with("Bearer ")) << stored->UAAToken();
  EXPECT_FALSE(stored->UAARefreshToken().empty());
  EXPECT_EQ(stored->Account().GUID, "account-1");
  EXPECT_EQ(stored->Account().Name, "Main");
  EXPECT_EQ(stored->ResourceGroup().GUID, "group-1");
  EXPECT_FALSE(stored->HasOrganization());
  EXPECT_EQ(SentAPIKeys(), std::vector<std::string>{"my-api-key"});
  // No re-issued token: the token already names the account.
  for (const auto& request : platform_.RequestsTo("POST", "/identity/token")) {
    // A refresh_token grant would mean that the login asked for a second token to switch accounts,
    // as UserAndPasswordFromFlags expects for account-2.
    EXPECT_NE(request.FormField("grant_type"), "refresh_token");
  }
}

TEST_F(LoginTest, WholeOutputOfASuccessAndOfAFailure) {
  const std::string api = Url("api");
  ZtResult ok = Zt({"login", "-a", api, "--apikey", "my-api-key"});
  EXPECT_EQ(ok.exit_code, 0);
  // The label column is as wide as the longest label plus three spaces: 15 + 3 = 18 with "Resource
  // group:" here, against 13 + 3 = 16 in the failed login below, where "API endpoint:" is the
  // longest. Trailing spaces count, as the whole text is compared.
  EXPECT_EQ(ok.out,
            "API endpoint: " + api +
                "\n"
                "Authenticating...\n"
                "OK\n"
                "\n"
                "Targeted account Main (account-1)\n"
                "\n"
                "Targeted resource group Default\n"
                "\n"
                "                     \n"
                "API endpoint:     " +
                api +
                " (API version: 2.92.0)   \n"
                "Region:           us-south   \n"
                "User:             user@example.com   \n"
                "Account:          Main (account-1)   \n"
                "Resource group:   Default   \n"
                "Org:                 \n"
                "Space:               \n"
                "\n"
                "Tip: If you are managing Cloud Foundry applications and services\n"
                "- Use 'zt target --cf' to target Cloud Foundry org/space interactively, or use "
                "'zt target -o ORG -s SPACE' to target the org/space.\n"
                "- Use 'zt cf' if you want to run the Cloud Foundry CLI with current Zantrel CLI "
                "context.\n"
                "\n");
  EXPECT_EQ(ok.err, "");

  // Runs in the same home as the login above, so its "Not logged in" line also shows that the
  // earlier session is gone after a failed login.
  ZtResult failed =
      Zt({"login", "-a", api, "-u", "user@example.com"}, "wrong-1\nwrong-2\nwrong-3\n");
  EXPECT_EQ(failed.exit_code, 1);
  // One round of the password prompt. The typed password must not appear after the prompt, and the
  // block has to come three times, once for each wrong password.
  const std::string attempt =
      "\n"
      "Password> \n"
      "Authenticating...\n"
      "Credentials were rejected.\n";
  EXPECT_EQ(failed.out, "API endpoint: " + api + "\n" + attempt + attempt + attempt +
                            "                   \n"
                            "API endpoint:   " +
                            api +
                            " (API version: 2.92.0)   \n"
                            "Region:         us-south   \n"
                            "Not logged in. Use 'zt login' to log in.\n"
                            "FAILED\n"
                            "Unable to authenticate.\n"
                            "\n");
  EXPECT_EQ(failed.err, "");
}

TEST_F(LoginTest, KeyFromFileOrEnvironmentIsSentTrimmed) {
  zt_.SetEnv("HOME", zt_.home());
  WriteHomeFile("key.json",
                R"({"name":"k","description":"","apikey":"my-api-key","createdAt":""})");
  WriteHomeFile("key.txt", "\n\n  my-api-key \n\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string env_key;
  };
  // The first two cases name a file after @, one as JSON whose apikey member is used and one as
  // plain text; the third passes no flag and relies on the variable.
  const Case cases[] = {
      {"JSON file under ~", {"--apikey", "@~/key.json"}, ""},
      {"plain file with blank lines", {"--apikey", "@" + zt_.home() + "/key.txt"}, ""},
      {"environment", {}, "  my-api-key\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests pile up over the rounds; without this the key list would hold two entries in the
    // second round and the comparison would fail.
    platform_.ClearRequests();
    // An empty env_key stands for no variable at all, so the variable is removed instead of being
    // set to an empty value.
    if (c.env_key.empty()) {
      zt_.UnsetEnv("ZANTREL_API_KEY");
    } else {
      zt_.SetEnv("ZANTREL_API_KEY", c.env_key);
    }
    std::vector<std::string> args = {"login", "-a", Url("api")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZtResult result = Zt(args);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    // Surrounding blanks and line breaks must be gone by now: "\n\n  my-api-key \n\n" from the
    // file and "  my-api-key\n" from the environment both arrive as my-api-key, and just once.
    EXPECT_EQ(SentAPIKeys(), std::vector<std::string>{"my-api-key"});
    EXPECT_EQ(Stored()->Account().GUID, "account-1");
    if (!c.env_key.empty()) {
      EXPECT_NE(result.out.find("Logging in with API key in environment variable "
                                "'ZANTREL_API_KEY'..."),
                std::string::npos);
    }
  }
}

TEST_F(LoginTest, UnreadableKeyFileFailsWithoutARequest) {
  zt_.SetEnv("HOME", zt_.home());
  WriteHomeFile("bad.json", "{not json");
  // Four ways to fail: a file that does not exist, the home directory itself, content that opens
  // like JSON but does not parse (and is not taken for a plain key), and a ~ followed by a name,
  // which does not mean the HOME set above.
  const char* keys[] = {"@~/missing.json", "@~", "@~/bad.json", "@~other/key.json"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    platform_.ClearRequests();
    ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", key});
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_NE(result.out.find("FAILED\nUnable to authenticate."), std::string::npos) << result.out;
    EXPECT_EQ(platform_.RequestsTo("POST", "/identity/token").size(), 0u);
    EXPECT_TRUE(Stored()->IAMToken().empty());
    // The display runs before the failure.
    EXPECT_LT(result.out.find("Not logged in."), result.out.find("FAILED"));
  }
}

TEST_F(LoginTest, UserAndPasswordFromFlags) {
  ZtResult result = Zt({"login", "-a", Url("api"), "-u", "user@example.com", "-p",
                        "secret-password", "-c", "account-2"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  // Another account than the token's: the identity token is re-issued for it.
  EXPECT_NE(result.out.find("Targeted account Other (account-2) <-> uvd-9\n"), std::string::npos)
      << result.out;
  // Several requests reach the same endpoint, so the loop looks for one that has both the refresh
  // grant and the new account; a refresh for another account does not count.
  bool relinked = false;
  for (const auto& request : platform_.RequestsTo("POST", "/identity/token")) {
    if (request.FormField("grant_type") == "refresh_token" &&
        request.FormField("bss_account") == "account-2") {
      relinked = true;
    }
  }
  EXPECT_TRUE(relinked);
  auto stored = Stored();
  EXPECT_EQ(stored->Account().GUID, "account-2");
  EXPECT_EQ(stored->ResourceGroup().GUID, "group-2");
}

TEST_F(LoginTest, ThreeRejectedPasswordsEndTheLogin) {
  ZtResult result =
      Zt({"login", "-a", Url("api"), "-u", "user@example.com"}, "wrong-1\nwrong-2\nwrong-3\n");
  EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
  std::size_t pairs = 0;
  // Counts the places where a rejection directly follows an attempt. Resuming at at + 1 steps past
  // the match just found, without which the loop would not end.
  for (std::size_t at = result.out.find("Authenticating...\nCredentials were rejected.");
       at != std::string::npos;
       at = result.out.find("Authenticating...\nCredentials were rejected.", at + 1)) {
    ++pairs;
  }
  EXPECT_EQ(pairs, 3u) << result.out;
  EXPECT_EQ(platform_.RequestsTo("POST", "/identity/token").size(), 3u);
  EXPECT_NE(result.out.find("FAILED\nUnable to authenticate."), std::string::npos);
  // If "Not logged in." were missing, find would return npos, the largest value, and the
  // comparison would fail too.
  EXPECT_LT(result.out.find("Not logged in."), result.out.find("FAILED"));
  auto stored = Stored();
  // The endpoint is kept although the login failed; only the tokens are absent.
  EXPECT_EQ(stored->APIEndpoint(), Url("api"));
  EXPECT_TRUE(stored->IAMToken().empty());
  EXPECT_TRUE(stored->UAAToken().empty());
}

// On a real terminal, a signal at the hidden password prompt, typed (the interrupt and quit
// keys) or sent, puts the echo back and ends zt with 2, before anything is sent.
TEST_F(LoginTest, ASignalAtThePasswordPromptPutsTheEchoBackAndExitsWithTwo) {
  struct Way {
    const char* name;
    const char* typed;  // at the terminal, or null to send `signal` to zt
    int signal;
  };
  // The first two rows type the control character that the terminal turns into SIGINT or SIGQUIT,
  // and their signal value of 0 is not used. In the others typed is null and the signal goes
  // straight to the process.
  const Way ways[] = {{"Ctrl-C", "\x03", 0},
                      {"Ctrl-\\", "\x1c", 0},
                      {"SIGTERM", nullptr, SIGTERM},
                      {"SIGQUIT", nullptr, SIGQUIT},
                      {"SIGHUP", nullptr, SIGHUP}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Zt is bypassed here, so the home, the certificate file and the proxy that lead the binary to
    // the fake platform are passed by hand.
    auto zt = zt::testing::PtyProcess::Start(
        {zt::testing::ZtRunner::BinaryPath(), "login", "-a", Url("api"), "-u", "user@example.com"},
        {{"ZANTREL_HOME", zt_.home()},
         {"HOME", zt_.home()},
         {"SSL_CERT_FILE", platform_.ca_file()},
         {"HTTPS_PROXY", relay_.url()}});
    ASSERT_TRUE(zt);
    ASSERT_TRUE(zt->ReadUntil("Password")) << zt->output();
    // Nothing is typed until the prompt is out and the echo is off. Sooner, the signal could
    // arrive before there is an echo to put back, and the check after Wait would prove nothing.
    ASSERT_TRUE(zt->WaitForEcho(false)) << zt->output();
    // No line break follows, so the password is still unfinished when the signal comes.
    ASSERT_TRUE(zt->Write("half"));
    if (way.typed != nullptr) {
      ASSERT_TRUE(zt->Write(way.typed));
    } else {
      ASSERT_TRUE(zt->Signal(way.signal));
    }
    EXPECT_EQ(zt->Wait(), 2) << zt->output();
    EXPECT_TRUE(zt->EchoOn());
  }
  EXPECT_EQ(platform_.RequestsTo("POST", "/identity/token").size(), 0u);
}

TEST_F(LoginTest, OrganisationAndSpaceFromFlags) {
  ZtResult result =
      Zt({"login", "-a", Url("api"), "--apikey", "my-api-key", "-o", "dev", "-s", "test"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Targeted org dev\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Targeted space test\n"), std::string::npos);
  // The tip belongs to sessions without an organisation, so it must be gone here.
  EXPECT_EQ(result.out.find("Tip:"), std::string::npos);
  auto stored = Stored();
  EXPECT_EQ(stored->OrganizationFields().GUID, "org-1");
  EXPECT_EQ(stored->OrganizationFields().QuotaDefinition.GUID, "quota-1");
  // The organisation record from Org() holds just the quota's guid, so the memory limit has to
  // come from the separate quota definition route.
  EXPECT_EQ(stored->OrganizationFields().QuotaDefinition.MemoryLimitInMB, 2048);
  EXPECT_EQ(stored->SpaceFields().GUID, "space-1");
  EXPECT_TRUE(stored->SpaceFields().AllowSSH);
}

TEST_F(LoginFlowTest, EndpointFromThePublicRegionsOrTyped) {
  const std::string typed = "api.zt.localhost:" + std::to_string(platform_.https_port());
  // The us-south entry carries the fake platform's own address, so choosing it reaches a server
  // that answers; eu-gb is listed but never chosen.
  RoutePublicRegions(R"([{"id":"qelt:rk:us-south","name":"us-south","cf_api":")" + Url("api") +
                     R"(","type":"public"},{"id":"qelt:rk:eu-gb","name":"eu-gb",
                     "cf_api":"https://api.eu-gb.example","type":"public"}])");
  struct Case {
    const char* name;
    std::string answers;
  };
  const Case cases[] = {
      {"a region", "1\n"},
      {"a different endpoint, without scheme", "3\n" + typed + "\n"},
      {"a wrong number first", "7\n1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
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

// The display repeats the flag as typed while the stored endpoint gets the scheme, so the two are
// checked against different texts.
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
  // Only Third has a linked account, which is why its line alone ends with uvd-3 in the expected
  // list.
  RouteV1Accounts({routes::V1AccountResource("a1", "First", "BSS"),
                   routes::V1AccountResource("a2", "Second", "BSS"),
                   routes::V1AccountResource("a3", "Third", "BSS", {{"uvd-3", "UVD"}}),
                   routes::V1AccountResource("a4", "Fourth", "BSS")});
  struct Case {
    const char* name;
    const char* answer;
    const char* account;
  };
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
    // The skipped case runs after a round that stored a3, so the empty GUID also shows that a new
    // login does not keep the earlier account.
    EXPECT_EQ(Stored()->Account().GUID, c.account);
  }
}

TEST_F(LoginFlowTest, OrganisationWithoutAccountAsksNothing) {
  zt::testing::FakeIdentity identity;
  identity.account_id = "";
  ServeIdentity(identity);
  ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key", "-o", "prod"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out.find("Select an account"), std::string::npos);
  auto stored = Stored();
  EXPECT_FALSE(stored->HasAccount());
  // In the default listing prod is org-2, so the name was resolved although no account is stored.
  EXPECT_EQ(stored->OrganizationFields().GUID, "org-2");
}

TEST_F(LoginFlowTest, InputEndingBeforeAnAnswerFails) {
  ZtResult result = Zt({"login", "-a", Url("api"), "-u", "user@example.com"}, "");
  EXPECT_EQ(result.exit_code, 1) << result.out;
  // The end of the input must not be sent on as an empty password.
  EXPECT_EQ(CountRequests("/identity/token"), 0u);
  EXPECT_NE(result.out.find("Unable to authenticate."), std::string::npos);
}

TEST_F(LoginFlowTest, HelpPrintsTheUsageWithWarningAndExamples) {
  ZtResult result = Zt({"login", "-h"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  std::size_t usage_at = result.out.find("USAGE:\n   ");
  ASSERT_NE(usage_at, std::string::npos) << result.out;
  std::size_t name_at = usage_at + 10;
  // The command name is read from the output itself, up to the space before login, so the
  // comparison does not depend on how the binary names itself.
  const std::string cli = result.out.substr(name_at, result.out.find(" login", name_at) - name_at);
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
  // Only as many characters as the expected text has are compared, so whatever follows it does not
  // take part; the loop below looks for single flags anywhere in the output.
  EXPECT_EQ(result.out.substr(name_at, expected.size()), expected);
  for (const char* flag :
       {"-a value", "--apikey value", "--sso", "--no-iam", "--skip-ssl-validation"}) {
    EXPECT_NE(result.out.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
}  // namespace zt::commands::root::testing
