// Server text through "zt sk": an API error's code and message, and the debug log on a
// terminal, show control characters escaped as every other message of zt does.
#include <gtest/gtest.h>

#include <string>

#include "support/infra_replies.h"
#include "support/pty.h"

namespace zt::testing {
namespace {

class SkServerTextTest : public InfraRepliesEndToEnd {};

// ESC, BEL, CR and a C1 control (U+009B, a control sequence introducer to some terminals)
// in both parts of a REST error reply.
constexpr const char* kHostileError =
    R"({"code":"Skarneth_\u001b[2JException","error":"\u001b]0;owned\u0007 back\rover \u009b2J"})";

TEST_F(SkServerTextTest, AnApiErrorIsShownEscaped) {
  Reply("GET Skarneth_Account/getNetworkVlans", {{404, kHostileError}});
  auto result = zt_.Run({"sk", "vlan", "list"});
  EXPECT_NE(result.exit_code, 0);
  const std::string shown = result.out + result.err;
  EXPECT_NE(shown.find(R"(Skarneth_\x1b[2JException: \x1b]0;owned\x07 back\x0dover \u009b2J)"),
            std::string::npos)
      << shown;
  for (std::string_view raw : {"\x1b", "\x07", "\r", "\xc2\x9b"}) {
    EXPECT_EQ(shown.find(raw), std::string::npos) << shown;
  }
}

// The debug log writes a reply's JSON anew, a C1 control as its raw bytes (the writer
// escapes only C0 controls); on a terminal it is escaped as the trace is.
TEST_F(SkServerTextTest, TheDebugLogOnATerminalShowsControlsEscaped) {
  Reply("GET Skarneth_Account/getNetworkVlans",
        {{200, R"([{"id":1,"vlanNumber":1400,"name":"\u009b2J\u001b]0;owned\u0007"}])"}});
  auto process = PtyProcess::Start({ZtRunner::BinaryPath(), "sk", "vlan", "list"},
                                   {{"ZANTREL_HOME", zt_.home()},
                                    {"HOME", zt_.home()},
                                    {"SSL_CERT_FILE", platform_.ca_file()},
                                    {"ENV_SK_API_ENDPOINT", api_.rest_endpoint()},
                                    {"ZANTREL_TRACE", "true"}});
  ASSERT_TRUE(process);
  process->ReadUntil("public_ips");
  process->Wait();
  const std::string& shown = process->output();
  EXPECT_NE(shown.find(R"("name":"\u009b2J\u001b]0;owned\u0007")"), std::string::npos) << shown;
  for (std::string_view raw : {"\x07", "\xc2\x9b"}) {
    EXPECT_EQ(shown.find(raw), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace zt::testing
