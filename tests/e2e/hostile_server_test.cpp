// The built zt against a platform that answers with hostile replies: the refresh of the API
// configuration that runs before a command is the first request a run makes, so each case
// points a session at the fake platform and runs a command that needs the refresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "support/pty.h"
#include "support/zt_runner.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class HostileServerEndToEnd : public ::testing::Test {
 protected:
  HostileServerEndToEnd() {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    fs::create_directories(zt_.config_dir() + "/.cf");
    std::ofstream(cf_config()) << R"({"ConfigVersion":3,"Target":")" << platform_.https_url("api")
                               << R"(","APIVersion":"2.0"})";
  }

  std::string cf_config() const { return zt_.config_dir() + "/.cf/config.json"; }

  // A built-in plug-in's command, which reports the failed refresh with "FAILED" on standard
  // output, and a core command, which reports it on standard error.
  std::vector<std::pair<std::string, std::string>> RunBoth() {
    ZtResult plugin = zt_.Run({"sk", "help"});
    ZtResult core = zt_.Run({"cf", "help"});
    EXPECT_NE(plugin.exit_code, 0);
    EXPECT_NE(core.exit_code, 0);
    return {{"sk help", plugin.out + plugin.err}, {"cf help", core.out + core.err}};
  }

  FakePlatform platform_;
  ZtRunner zt_;
};

TEST_F(HostileServerEndToEnd, AHugeErrorBodyIsShownInPart) {
  platform_.Route("GET", "/v2/info", FakeResponse(500, std::string(100 << 20, 'x'), "text/plain"));
  for (const auto& [command, output] : RunBoth()) {
    SCOPED_TRACE(command);
    EXPECT_LT(output.size(), 8192u);
    EXPECT_NE(output.find("Could not refresh API configuration: "), std::string::npos) << output;
    EXPECT_NE(output.find(std::string(4096, 'x') + "... ("), std::string::npos);
    EXPECT_NE(output.find(" more bytes not shown)"), std::string::npos);
  }
}

TEST_F(HostileServerEndToEnd, AHugeReplyIsRefusedAndNothingIsStored) {
  platform_.Route("GET", "/v2/info",
                  FakeResponse(200, R"({"api_version":")" + std::string(65 << 20, '9') + R"("})"));
  const std::string before = ReadFile(cf_config());
  for (const auto& [command, output] : RunBoth()) {
    SCOPED_TRACE(command);
    EXPECT_NE(output.find("response body too large: "), std::string::npos) << output;
  }
  EXPECT_EQ(ReadFile(cf_config()), before);
}

TEST_F(HostileServerEndToEnd, ControlCharactersOfServerTextAreShownEscaped) {
  struct Row {
    const char* name;
    FakeResponse reply;
    std::string shown;
  };
  const Row rows[] = {
      {"InADecodedDescription",
       FakeResponse(500, R"({"code":1,"description":"\u001b]0;owned\u0007\u001b[2Jcleared"})"),
       R"(1 \x1b]0;owned\x07\x1b[2Jcleared)"},
      {"InARawBody", FakeResponse(502, "\x1b[2J\x1b[3J<html>gateway</html>", "text/html"),
       R"(\x1b[2J\x1b[3J<html>gateway</html>)"},
      // A lone 0x9b (octal 233) is a control sequence introducer to some terminals.
      {"OutsideUtf8", FakeResponse(502, "\2332J\xc3<p>gateway</p>", "text/html"),
       R"(\x9b2J\xc3<p>gateway</p>)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform_.Route("GET", "/v2/info", row.reply);
    for (const auto& [command, output] : RunBoth()) {
      SCOPED_TRACE(command);
      EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
      EXPECT_EQ(output.find('\x07'), std::string::npos) << output;
      EXPECT_EQ(output.find('\x9b'), std::string::npos) << output;
      EXPECT_NE(output.find(row.shown), std::string::npos) << output;
    }
  }
}

// A trace on a terminal is escaped as the console escapes server text; a trace file keeps
// every byte the server sent.
TEST_F(HostileServerEndToEnd, ATraceOnATerminalShowsControlBytesEscaped) {
  const std::string hostile = "{\"n\":\"\x1b]0;owned\x07\2332J\"}";
  platform_.Route("GET", "/v2/info", FakeResponse(502, hostile, "application/json"));
  auto process = PtyProcess::Start({ZtRunner::BinaryPath(), "cf", "help"},
                                   {{"ZANTREL_HOME", zt_.home()},
                                    {"HOME", zt_.home()},
                                    {"SSL_CERT_FILE", platform_.ca_file()},
                                    {"ZANTREL_TRACE", "true"}});
  ASSERT_TRUE(process);
  process->ReadUntil("RESPONSE:");
  process->Wait();
  const std::string& shown = process->output();
  EXPECT_NE(shown.find(R"({"n":"\x1b]0;owned\x07\x9b2J"})"), std::string::npos) << shown;
  for (char raw : {'\x07', '\x9b'}) EXPECT_EQ(shown.find(raw), std::string::npos) << shown;

  const std::string trace_file = zt_.home() + "/trace.log";
  zt_.SetEnv("ZANTREL_TRACE", trace_file);
  zt_.Run({"cf", "help"});
  EXPECT_NE(ReadFile(trace_file).find(hostile), std::string::npos);
}

TEST_F(HostileServerEndToEnd, ARedirectFromHttpsToHttpIsRefused) {
  const std::string start = platform_.https_url("api") + "/v2/info";
  const std::string insecure = platform_.http_url() + "/v2/info";
  platform_.Route("GET", "/v2/info", [&](const RecordedRequest& request) {
    if (request.scheme == "http") return FakeResponse(200, R"({"api_version":"9.9.9"})");
    return FakeResponse(302, "", "").Header("Location", insecure);
  });
  const std::string before = ReadFile(cf_config());
  for (const auto& [command, output] : RunBoth()) {
    SCOPED_TRACE(command);
    EXPECT_NE(output.find("refusing to follow the redirect from \"" + start + "\" to \"" +
                          insecure + "\": it leaves https"),
              std::string::npos)
        << output;
  }
  for (const RecordedRequest& request : platform_.Requests()) EXPECT_EQ(request.scheme, "https");
  EXPECT_EQ(ReadFile(cf_config()), before);
}

}  // namespace
}  // namespace zt::testing
