// What README.md tells a user to type, run as it is written: the lines of its session blocks
// go through a shell to the built zt (found on PATH as "zt") against a whole fake platform,
// whose hosts are the built-in ones and those of the public region the README names, reached
// through the CONNECT relay. And its completion step, in bash, after the build is installed
// into a prefix by its install rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "platform/files.h"
#include "support/connect_relay.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/zt_runner.h"
#include "toolkit/product.h"

namespace zt::testing {
namespace readme_test {
namespace {

namespace fs = std::filesystem;
namespace routes = zt::api::testing;

constexpr const char* kSessionMark = "<!-- session: run by tests/e2e/readme_test.cpp";
constexpr const char* kCompletionMark = "<!-- completion: run by tests/e2e/readme_test.cpp";

// The lines of every fenced block of README.md that follows `mark`, in order, without blank
// ones.
std::vector<std::string> MarkedReadmeLines(const std::string& mark) {
  std::ifstream in(std::string(ZT_TESTS_DIR) + "/../README.md");
  std::vector<std::string> lines;
  std::string line;
  enum { kText, kMarked, kInBlock } state = kText;
  while (std::getline(in, line)) {
    if (state == kText && line.starts_with(mark)) {
      state = kMarked;
    } else if (state == kMarked && line.starts_with("```")) {
      state = kInBlock;
    } else if (state == kInBlock && line.starts_with("```")) {
      state = kText;
    } else if (state == kInBlock && line.find_first_not_of(' ') != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// A line without its comment and the blanks before it: how the steps below name it.
std::string CommandOf(const std::string& line) {
  std::string command = line.substr(0, line.find(" #"));
  return command.substr(0, command.find_last_not_of(' ') + 1);
}

// What the user types into a command's prompts, texts its output must show, and a command
// the test runs after it with a text that shows what it did.
struct Step {
  std::string typed;
  std::vector<std::string> out;
  std::vector<std::string> err = {};
  std::string then = {};
  std::string then_shows = {};
};

const char kEndpoint[] = "https://api.us-south.cloud.zantrel.com";

// A host of the public region the README logs in to.
std::string RegionHost(const std::string& label) { return label + ".us-south.cloud.zantrel.com"; }
std::string RegionUrl(const std::string& label) { return "https://" + RegionHost(label); }

FakePlatformOptions WithTheReadmesHosts() {
  FakePlatformOptions options;
  options.certificate_names.push_back("*.us-south.cloud.zantrel.com");
  options.certificate_names.push_back("*.skarneth.cloud.zantrel.com");
  return options;
}

class ReadmeTest : public ::testing::Test {
 protected:
  ReadmeTest() : platform_(WithTheReadmesHosts()), relay_(platform_.https_port()), api_(platform_) {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    zt_.SetEnv("HTTPS_PROXY", relay_.url());
    RouteRegion();
    RouteLogin();
    RouteListings();
  }

  void RouteRegion() {
    platform_.RouteForHost(
        "regions.cloud.zantrel.com", "GET", "/v2/regions",
        FakeResponse{200,
                     R"([{"id":"qelt:rk:us-south","name":"us-south","display_name":"Southvale",)"
                     R"("domain":"us-south.cloud.zantrel.com","cf_api":")" +
                         std::string(kEndpoint) +
                         R"(","type":"public"},{"id":"qelt:rk:eu-gb","name":"eu-gb",)"
                         R"("display_name":"Westmarch","domain":"eu-gb.cloud.zantrel.com",)"
                         R"("cf_api":"https://api.eu-gb.cloud.zantrel.com","type":"public"}])"});
    platform_.RouteForHost(
        RegionHost("kvrp"), "GET", "/v2/regions",
        FakeResponse{200, R"([{"id":"qelt:rk:us-south","name":"us-south",)"
                          R"("domain":"us-south.cloud.zantrel.com","cf_api":")" +
                              std::string(kEndpoint) + R"(","type":"public"}])"});
    platform_.RouteForHost(
        RegionHost("api"), "GET", "/v2/info",
        FakeResponse{200, R"({"name":"Zantrel","build":"2.92.0-b1","version":0,)"
                          R"("api_version":"2.92.0","authorization_endpoint":")" +
                              RegionUrl("login") + R"(","token_endpoint":")" + RegionUrl("uaa") +
                              R"("})"});
    routes::RouteKVRPInfo(platform_, RegionHost("kvrp"), "us-south",
                          "https://console.cloud.zantrel.com", "https://iam.cloud.zantrel.com");
    platform_.RouteForHost(
        "clis.cloud.zantrel.com", "GET", "/info",
        FakeResponse{200, R"({"download_page":"https://clis.cloud.zantrel.com/download",)"
                          R"("latest_version":"0.6.4","min_versions":{}})"});
  }

  void RouteLogin() {
    routes::RouteLoginPrompts(platform_, RegionHost("login"),
                              {{"username", {"text", "Email"}},
                               {"password", {"password", "Password"}},
                               {"passcode", {"password", "One-time code"}}},
                              RegionUrl("uaa"));
    routes::RouteIAMDiscovery(
        platform_, "iam.cloud.zantrel.com",
        {{"token_endpoint", "https://iam.cloud.zantrel.com/identity/token"},
         {"passcode_endpoint", "https://iam.cloud.zantrel.com/identity/passcode"}});
    platform_.ServeIdentityTokens();
    platform_.ServeUaaTokens();
    // One account, linked to an infrastructure account for "sk init" by Single-Sign-On.
    routes::RouteCFListing(
        platform_, RegionHost("accountmanagement"), "/v1/accounts",
        {routes::V1AccountResource("account-1", "Main", "BSS", {{"2002", "UVD"}})});
    routes::RouteCFListing(platform_, RegionHost("accountmanagement"), "/coe/v2/accounts",
                           {routes::V2AccountResource("account-1", "Main", "user@example.com",
                                                      {{"org-1", "us-south"}})});
    platform_.RouteForHost(
        "iam.cloud.zantrel.com", "POST", "/oidc/token",
        FakeResponse{200, R"({"uvd_token":"uvd-token","uvd_user_id":777,"token_type":"Bearer"})"});
    std::ofstream(zt_.home() + "/apikey.json")
        << "{\n\t\"name\": \"first-key\",\n\t\"description\": \"\",\n\t\"apikey\": "
           "\"my-api-key\",\n"
           "\t\"createdAt\": \"2026-01-01T00:00+0000\"\n}";
  }

  void RouteListings() {
    platform_.RouteForHost(
        RegionHost("resource-manager"), "GET", "/v1/resource_groups",
        FakeResponse{200, R"({"resources":[)" +
                              routes::ResourceGroupJson("group-1", "Default", "account-1", true) +
                              "," + routes::ResourceGroupJson("group-2", "web-team", "account-1") +
                              "]}"});
    api_.Mobile("GET", "Skarneth_Account/getVirtualGuests.json",
                {200, R"([{"id":101,"hostname":"web-1","domain":"example.test","maxCpu":2,)"
                      R"("maxMemory":4096,"primaryIpAddress":"192.0.2.10",)"
                      R"("primaryBackendIpAddress":"10.0.0.10","datacenter":{"name":"dal10"}}])"});
    platform_.RouteForHost(
        "globalcatalog.cloud.zantrel.com", "GET", "/api/v1",
        FakeResponse{200, R"({"offset":0,"limit":200,"count":1,"resource_count":1,"resources":[)"
                          R"({"id":"svc-1","name":"brindle-db","kind":"service"}]})"});
  }

  // Runs a line as the user's shell would, in the home directory.
  ZtResult RunLine(const std::string& line, const std::string& typed) const {
    return zt_.RunProgram("sh", {"-c", "cd \"$HOME\" && " + line}, typed);
  }

  FakePlatform platform_;
  ConnectRelay relay_;
  FakeInfraApi api_;
  ZtRunner zt_;
};

TEST_F(ReadmeTest, EveryMarkedLineRunsAsWrittenAgainstTheFakes) {
  const std::map<std::string, Step> steps = {
      {"zt api",
       {"",
        {"No api endpoint set. Use 'zt api' to set an endpoint",
         "us-south   https://api.us-south.cloud.zantrel.com"}}},
      {"zt api https://api.us-south.cloud.zantrel.com",
       {"",
        {"OK\n", "API endpoint: https://api.us-south.cloud.zantrel.com",
         "Not logged in. Use 'zt login' to log in."}}},
      {"zt login",
       {"user@example.com\nsecret-password\n",
        {"Email> ", "Password> ", "Authenticating...\nOK", "Targeted account Main (account-1)"}}},
      {"zt login --sso",
       {"one-time-code\n",
        {"(Get one at https://iam.cloud.zantrel.com/identity/passcode)> ",
         "Authenticating...\nOK"}}},
      {"zt login --apikey @apikey.json", {"", {"Authenticating...\nOK"}}},
      {"zt target",
       {"",
        {"Region:           us-south", "Account:          Main (account-1)",
         "Resource group:   Default"}}},
      {"zt resource groups", {"", {"Default    group-1   true", "web-team   group-2   false"}}},
      {"zt sk init", {"2\n\n", {"Use Zantrel Single-Sign-On", "Setting account to: 2002\nOK"}}},
      {"zt sk vs list", {"", {"101   web-1      example.test   2     4096     192.0.2.10"}}},
      {"zt catalog search database", {"", {"svc-1   brindle-db   service"}}},
      {"ZANTREL_TRACE=true zt resource groups",
       {"",
        {"web-team"},
        {"REQUEST: [", "Host: resource-manager.us-south.cloud.zantrel.com",
         "Authorization: [PRIVATE DATA HIDDEN]", "RESPONSE: ["}}},
      {"ZANTREL_TRACE=\"$HOME/zt-trace.log\" zt catalog search database", {"", {"brindle-db"}}},
      {"ZANTREL_TRACE=true zt sk vs list",
       {"",
        {"web-1"},
        {"[DEBUG] Request URL:  GET https://api.skarneth.cloud.zantrel.com/mobile/v3.1/"
         "Skarneth_Account/getVirtualGuests.json",
         "[DEBUG] Response: "}}},
      {"zt config --locale fr_FR",
       {"", {}, {}, "zt resource groups", "Extraction de tous les groupes de ressources"}},
      {"zt config --locale CLEAR",
       {"", {}, {}, "zt resource groups", "Retrieving all resource groups"}},
      {"LANG=de_DE.UTF-8 zt resource groups",
       {"", {"Alle Ressourcengruppen des Kontos Main werden als user@example.com abgerufen"}}},
  };
  const std::vector<std::string> lines = MarkedReadmeLines(kSessionMark);
  ASSERT_FALSE(lines.empty()) << "README.md has no block marked " << kSessionMark;
  std::set<std::string> run;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const std::string command = CommandOf(line);
    auto step = steps.find(command);
    ASSERT_NE(step, steps.end()) << "a README line this test has no answers for: " << command;
    run.insert(command);
    ZtResult result = RunLine(line, step->second.typed);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    for (const std::string& text : step->second.out) {
      EXPECT_NE(result.out.find(text), std::string::npos) << text << " in:\n" << result.out;
    }
    for (const std::string& text : step->second.err) {
      EXPECT_NE(result.err.find(text), std::string::npos) << text << " in:\n" << result.err;
    }
    // Nor does any line show a secret typed, read from the key file or issued, traces too.
    for (const char* secret : {"secret-password", "one-time-code", "my-api-key", "uvd-token"}) {
      EXPECT_EQ((result.out + result.err).find(secret), std::string::npos) << secret;
    }
    if (step->second.then.empty()) continue;
    ZtResult then = RunLine(step->second.then, "");
    EXPECT_NE(then.out.find(step->second.then_shows), std::string::npos)
        << step->second.then << ":\n"
        << then.out << then.err;
  }
  // The file holds the search's exchange, without the signed token it sent ("eyJ" begins the
  // base64 of its JSON header).
  const std::string trace = platform::ReadWholeFile(zt_.home() + "/zt-trace.log").value_or("");
  EXPECT_NE(trace.find("Host: globalcatalog.cloud.zantrel.com"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Authorization: [PRIVATE DATA HIDDEN]"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("eyJ"), std::string::npos) << trace;
  for (const auto& [command, step] : steps) {
    EXPECT_TRUE(run.contains(command)) << "no longer in README.md: " << command;
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The README's install step into a home of the test's own, then its completion step in bash:
// at every level the names offered are those zt gives for the words before, that begin with
// the word being completed.
TEST(ReadmeCompletionTest, TheInstalledScriptCompletesAsZtAnswers) {
  ZtRunner zt;
  if (zt.RunProgram("bash", {"-c", "true"}).exit_code != 0) GTEST_SKIP() << "no bash here";
  const std::string prefix = zt.home() + "/.local";
  ZtResult installed =
      zt.RunProgram(ZT_CMAKE_COMMAND, {"--install", ZT_BINARY_DIR, "--prefix", prefix});
  ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
  ASSERT_TRUE(fs::exists(prefix + "/share/bash-completion/completions/zt"));
  zt.PrependPath(prefix + "/bin");
  ZtResult version = zt.RunProgram("sh", {"-c", "command -v zt && zt --version"});
  EXPECT_EQ(version.out,
            prefix + "/bin/zt\nzt version " + std::string(toolkit::kVersionText) + "\n");

  const std::vector<std::string> step = MarkedReadmeLines(kCompletionMark);
  ASSERT_EQ(step.size(), 1u) << "README.md's completion step is one line after " << kCompletionMark;
  // The words typed, the last one being completed, and a name that must be offered ("" when
  // none may be: after a command, bash completes file names).
  struct Case {
    std::vector<std::string> words;
    std::string offered;
  };
  const Case cases[] = {
      {{"zt", ""}, "sk"},
      {{"zt", "sk", "v"}, "vs"},
      {{"zt", "sk", "vs", "li"}, "list"},
      {{"zt", "catalog", "se"}, "search"},
      {{"zt", "sk", "vs", "list", ""}, ""},
  };
  for (const auto& [words, must_offer] : cases) {
    std::string typed;
    for (const auto& word : words) typed += (typed.empty() ? "" : " ") + word;
    SCOPED_TRACE(typed);
    std::vector<std::string> before(words.begin() + 1, words.end() - 1);
    before.push_back("--generate-bash-completion");
    std::vector<std::string> expected;
    for (const std::string& name : Lines(zt.Run(before).out)) {
      if (name.starts_with(words.back())) expected.push_back(name);
    }
    std::string script = step[0] + "\nCOMP_WORDS=(";
    for (const auto& word : words) script += " '" + word + "'";
    script += " )\nCOMP_CWORD=" + std::to_string(words.size() - 1) +
              "\nfunction=$(complete -p zt | sed 's/.*-F \\([^ ]*\\).*/\\1/')"
              "\n\"$function\"\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
    ZtResult completed = zt.RunProgram("bash", {"-c", script});
    ASSERT_EQ(completed.exit_code, 0) << completed.err;
    std::vector<std::string> offered = Lines(completed.out);
    if (offered == std::vector<std::string>{""}) offered.clear();
    EXPECT_EQ(offered, expected);
    if (must_offer.empty()) {
      EXPECT_TRUE(offered.empty());
    } else {
      EXPECT_NE(std::find(offered.begin(), offered.end(), must_offer), offered.end());
    }
  }
}

}  // namespace
}  // namespace readme_test
}  // namespace zt::testing
