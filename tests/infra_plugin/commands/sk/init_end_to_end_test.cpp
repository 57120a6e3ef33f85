// "zt sk init" through the built zt against the fake platform and the fake infrastructure API
// over HTTPS: the flag paths, the phone start, the dialogue, what is stored, and traces.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/infra_calls.h"
#include "support/zt_runner.h"

namespace zt::testing {
namespace sk_init_test {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the built zt against fakes that answer over HTTPS, and checks what it prints, sends and
// stores. The fixture's constructor writes the two config files the command starts from and
// scripts the replies of a plain password login; a test adds or replaces replies before the run
// that needs them. The settings file stays between the runs of one test, so a later login can be
// seen to replace, reuse or keep what an earlier one stored.
const std::string kApiKey(64, 'k');
// Serves both as the reply to a password login and as the reply to a completed phone check.
const char kPortalToken[] =
    "<struct><member><name>hash</name><value>portal-hash</value></member>"
    "<member><name>userId</name><value><int>55</int></value></member></struct>";

// A file that cannot be opened gives an empty string and no error, which Settings then turns into
// an empty object.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class SkInitEndToEnd : public ::testing::Test {
 protected:
  SkInitEndToEnd() : api_(platform_) {
    // Makes the command accept certificates issued by the fake's own authority; without it the
    // HTTPS calls would fail their certificate check.
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    fs::create_directories(zt_.config_dir() + "/.cf");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a run can read it.
    std::ofstream(zt_.config_dir() + "/config.json") << json{
        {"ConsoleEndpoint", platform_.https_url("console")},
        {"IAMEndpoint", platform_.https_url("iam")},
        {"IAMToken", "Bearer iam-access-1"},
        {"IAMRefreshToken", "iam-refresh-1"}}.dump();
    std::ofstream(zt_.config_dir() + "/.cf/config.json") << json{
        {"ConfigVersion", 3},
        {"Target", platform_.https_url("api")},
        {"APIVersion", "2.92.0"},
        {"AccessToken", "bearer uaa-access"}}.dump();
    // As long as kApiKey, 64 characters, but different from it, so a stored key shows whether it
    // came from the API or from the command line.
    const std::string first_key = std::string(63, 'f') + "1";
    api_.XmlRpcValue("Skarneth_User_Customer", "getPortalLoginToken", kPortalToken);
    api_.XmlRpcValue("Skarneth_User_Customer", "getApiAuthenticationKeys",
                     "<array><data><value><struct><member><name>authenticationKey</name><value>" +
                         first_key + "</value></member></struct></value></data></array>");
    api_.Rest("GET", "Skarneth_Account/getCurrentUser.json", {200, R"({"id":55})"});
  }

  std::string SettingsPath() const { return zt_.config_dir() + "/plugins/skarneth/config.json"; }
  json Settings() const {
    std::string text = ReadFile(SettingsPath());
    return text.empty() ? json::object() : json::parse(text);
  }
  // Answers the token requests with `replies` in order and repeats the last one when they run out:
  // with two replies, the third request gets the second again. `replies` must not be empty, since
  // size() - 1 would wrap around. The count is kept in the fixture and not reset, so a second call
  // in the same test would go on from it.
  void ServeToken(std::vector<FakeResponse> replies) {
    platform_.Route("POST", "/oidc/token", [replies, this](const RecordedRequest&) {
      return replies[std::min(token_answers_++, replies.size() - 1)];
    });
  }

  // Must be declared before api_, which is constructed from it.
  FakePlatform platform_;
  FakeInfraApi api_;
  ZtRunner zt_;
  std::size_t token_answers_ = 0;
};

// The user id is a number here, but the settings must hold it as the string "777".
const char kTokenReply[] =
    R"({"uvd_token":"uvd-secret-token","uvd_user_id":777,"token_type":"Bearer"})";

TEST_F(SkInitEndToEnd, APIKeyLoginStoresOneCredentialSetOwnerOnly) {
  // The key given with -p is stored as it is, after a single getCurrentUser call. The short "pw"
  // of the next test is exchanged for a key instead.
  auto result = zt_.Run({"sk", "init", "-a", api_.rest_endpoint(), "-u", "u1", "-p", kApiKey});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "OK\n"
            "                   \n"
            "API endpoint:   " +
                api_.rest_endpoint() +
                "   \n"
                "User name:      u1   \n"
                "API key:        ******   \n");
  EXPECT_EQ(Settings(), (json{{"SkarnethApiEndpoint", api_.rest_endpoint()},
                              {"SkarnethApiKey", kApiKey},
                              {"SkarnethUsername", "u1"}}));
  struct stat info {};
  ASSERT_EQ(::stat(SettingsPath().c_str(), &info), 0);
  // The mask drops the file type bits. 0600 lets only the owner read and write the file that holds
  // the key.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  auto checks = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Account/getCurrentUser.json");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_TRUE(checks[0].Header("User-Agent").ends_with(" zt CLI skarneth plugin 0.1.10"));
}

TEST_F(SkInitEndToEnd, PasswordLoginStoresTheUsersKeyAndTheTokenLoginReplacesIt) {
  auto password = zt_.Run({"sk", "init", "-a", api_.rest_endpoint(), "-u", "u1", "-p", "pw"});
  ASSERT_EQ(password.exit_code, 0) << password.err;
  EXPECT_EQ(Settings()["SkarnethApiKey"], std::string(63, 'f') + "1");
  EXPECT_EQ(api_.XmlRpcCalls()[0].request.path, "/xmlrpc/v3.1/Skarneth_User_Customer");

  ServeToken({{200, kTokenReply}});
  // The whole settings object is compared after this run, so a user name or an API key left from
  // the first login would fail the test.
  auto token = zt_.Run({"sk", "init", "-c", "1234"});
  ASSERT_EQ(token.exit_code, 0) << token.err;
  // The stored endpoint of the first login, in its mobile form.
  EXPECT_EQ(Settings(), (json{{"SkarnethApiEndpoint", api_.mobile_endpoint()},
                              {"uvd_account_id", "1234"},
                              {"uvd_token", "uvd-secret-token"},
                              {"uvd_user_id", "777"}}));
  auto exchange = platform_.RequestsTo("POST", "/oidc/token");
  ASSERT_EQ(exchange.size(), 1u);
  EXPECT_EQ(exchange[0].host, "iam.zt.localhost");
  // The token goes out without the "Bearer " that stands before it in the config file.
  EXPECT_EQ(exchange[0].FormField("access_token"), "iam-access-1");
}

TEST_F(SkInitEndToEnd, AnExpiredPlatformTokenIsRenewedAndStoredOnce) {
  platform_.Route(
      "POST", "/identity/token",
      FakeResponse{200, R"({"access_token":"iam-access-2","refresh_token":"iam-refresh-2",)"
                        R"("token_type":"Bearer","expires_in":3600})"});
  // The first exchange is refused as expired. The command must then renew the platform token and
  // repeat the exchange, which gets the second reply.
  ServeToken({{400, R"({"errorCode":"ZTNIM0402E","errorMessage":"expired"})"}, {200, kTokenReply}});
  auto result = zt_.Run({"sk", "init", "-c", "1234"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(platform_.RequestsTo("POST", "/identity/token").size(), 1u);
  auto exchange = platform_.RequestsTo("POST", "/oidc/token");
  ASSERT_EQ(exchange.size(), 2u);
  EXPECT_EQ(exchange[1].FormField("access_token"), "iam-access-2");
  auto shell = json::parse(ReadFile(zt_.config_dir() + "/config.json"));
  // The renewed pair must be written back to the shell's own config, with the token type again
  // before the access token.
  EXPECT_EQ(shell["IAMToken"], "Bearer iam-access-2");
  EXPECT_EQ(shell["IAMRefreshToken"], "iam-refresh-2");
}

// Completes the login in two separate runs. The first prints a token and the command to go on
// with, showing PASSWORD in place of the typed one; the second hands that token back with -t.
TEST_F(SkInitEndToEnd, PhoneStartAndCompletion) {
  api_.XmlRpcValue("Skarneth_User_Customer", "initiateExternalAuthentication",
                   "<string>phone-token-9</string>");
  auto started = zt_.Run(
      {"sk", "init", "-a", api_.rest_endpoint(), "-u", "u1", "-p", "pw", "-v", "PHONE_FACTOR"});
  ASSERT_EQ(started.exit_code, 0) << started.err;
  EXPECT_EQ(started.out, "phone-token-9\nRun command 'zt sk init -a " + api_.rest_endpoint() +
                             " -u u1 -p PASSWORD -v PHONE_FACTOR -t phone-token-9' after phone "
                             "authentication is completed.\n");
  // Starting the phone check is not yet a login: there may be a settings file, but it must hold no
  // key.
  EXPECT_FALSE(fs::exists(SettingsPath()) && Settings().contains("SkarnethApiKey"));

  api_.XmlRpcValue("Skarneth_User_Customer", "checkExternalAuthenticationStatus", kPortalToken);
  auto completed = zt_.Run({"sk", "init", "-a", api_.rest_endpoint(), "-u", "u1", "-p", "pw", "-v",
                            "PHONE_FACTOR", "-t", "phone-token-9"});
  ASSERT_EQ(completed.exit_code, 0) << completed.err;
  auto calls = api_.XmlRpcCalls();
  // The record also holds the call of the first run, so the status check stands at index 1.
  EXPECT_EQ(calls[1].method, "checkExternalAuthenticationStatus");
  EXPECT_EQ(calls[1].params[0]["authenticationToken"], "phone-token-9");
  EXPECT_EQ(Settings()["SkarnethUsername"], "u1");
}

TEST_F(SkInitEndToEnd, UsageErrorsEndWithOneAndRefusalsWithTwo) {
  // Takes the place of the reply scripted by the constructor, so that the password login is
  // refused.
  api_.XmlRpcFault("Skarneth_User_Customer", "getPortalLoginToken",
                   "<string>Skarneth_Exception_User_Customer_LoginFailed</string>",
                   "Invalid username or password");
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string err_begins;
  };
  // Wrong arguments end with 1 and a refused login with 2. Every text starts with an empty string,
  // so the last row tests the exit code alone.
  const Case cases[] = {
      {{"-u", "u1", "-p", "pw", "-c", "5"}, 1, "Incorrect usage: either [-c ACCOUNT_ID]"},
      {{"-c", "0"}, 1, "Incorrect usage: [-c ACCOUNT_ID] is required."},
      {{"-a", api_.rest_endpoint(), "-u", "u1", "-p", "wrong"},
       2,
       "Authentication failed.\nSkarneth_Exception_User_Customer_LoginFailed: "},
      {{"-c", "abc"}, 1, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {"sk", "init"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = zt_.Run(words);
    SCOPED_TRACE(result.err);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_TRUE(result.err.starts_with(c.err_begins));
  }
  EXPECT_FALSE(fs::exists(SettingsPath()) && Settings().contains("SkarnethApiKey"));
}

TEST_F(SkInitEndToEnd, DialogueByScriptedInput) {
  auto user_name = zt_.Run({"sk", "init"}, "1\n" + api_.rest_endpoint() + "\nu1\npw\n");
  ASSERT_EQ(user_name.exit_code, 0) << user_name.err;
  EXPECT_EQ(Settings()["SkarnethUsername"], "u1");

  // The bare word passes the dialogue's check of the endpoint and fails only at the login itself,
  // hence 2 and not 1.
  auto bare_word = zt_.Run({"sk", "init"}, "1\nendpoint\nu1\npw\n");
  EXPECT_EQ(bare_word.exit_code, 2);
  EXPECT_TRUE(bare_word.err.starts_with("Authentication failed.\n")) << bare_word.err;
  EXPECT_EQ(Settings()["SkarnethUsername"], "u1");  // the earlier login stays

  platform_.Route(
      "GET", "/v1/accounts",
      FakeResponse{200, R"({"next_url":null,"resources":[)"
                        R"({"metadata":{"guid":"abc","origin":"BSS","linked_accounts":)"
                        R"([{"id":"2002","origin":"UVD"}]},"entity":{"name":"Platform"}}]})"});
  ServeToken({{200, kTokenReply}});
  // Chooses the token login and takes the offered endpoint. The one account has a single linked
  // UVD account, so no further question is asked and 2002 is used.
  auto token = zt_.Run({"sk", "init"}, "2\n\n");
  ASSERT_EQ(token.exit_code, 0) << token.err;
  EXPECT_NE(token.out.find("Setting account to: 2002\n"), std::string::npos) << token.out;
  EXPECT_EQ(Settings()["uvd_account_id"], "2002");
  EXPECT_EQ(platform_.RequestsTo("GET", "/v1/accounts")[0].host, "accountmanagement.zt.localhost");

  // A 404 from the account list is treated like a list without a fitting account, and not as a
  // server error.
  platform_.Route("GET", "/v1/accounts", FakeResponse{404, R"({"error":"none"})"});
  auto none = zt_.Run({"sk", "init"}, "2\n\n");
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.err, "No UVD account was found associated with your Qeltid.\n");
}

TEST_F(SkInitEndToEnd, TracesShowNoSecret) {
  zt_.SetEnv("ZANTREL_TRACE", "true");
  ServeToken({{200, kTokenReply}});
  // The security answer and the code are given as well, so that they are sent and would appear in
  // an unmasked trace.
  auto token = zt_.Run({"sk", "init", "-c", "1234", "-q", "101", "-w", "blue-answer", "-s",
                        "code-123456", "-v", "TOTP"});
  ASSERT_EQ(token.exit_code, 0) << token.err;
  auto password =
      zt_.Run({"sk", "init", "-a", api_.rest_endpoint(), "-u", "u1", "-p", "secret-password"});
  ASSERT_EQ(password.exit_code, 0) << password.err;
  const std::string traces = token.err + password.err;
  // Proves that tracing was on; otherwise the missing secrets below would prove nothing.
  EXPECT_NE(traces.find("REQUEST:"), std::string::npos);
  // Holds secrets that the command sends and secrets that reach it in replies, such as the portal
  // hash and the user's API key.
  for (const std::string& secret :
       std::vector<std::string>{"iam-access-1", "blue-answer", "code-123456", "uvd-secret-token",
                                "secret-password", "portal-hash", std::string(63, 'f') + "1"}) {
    EXPECT_EQ(traces.find(secret), std::string::npos) << secret << " in\n" << traces;
  }
}

}  // namespace sk_init_test
}  // namespace zt::testing
