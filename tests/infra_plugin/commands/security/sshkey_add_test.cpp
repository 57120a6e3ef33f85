// "zt sk security sshkey-add" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/security/security_fixture.h"

namespace zt::testing {
namespace {

// Adds a key from the command line and from a file, and checks that the request body holds the
// text unchanged and that the fingerprint from the reply is printed. Each row sets its own reply
// and clears the recorded calls, so the final comparison sees exactly one request.
TEST_F(SkSecurityTest, SshKeyAddSendsTheKeyLabelAndNoteAsGiven) {
  std::string file = files_.Write("id.pub", "ssh-rsa AAAA zt@example\n");
  // The last row sends an empty key, which still counts as given, and puts "100%" and "%d" through
  // the label and the fingerprint: neither may be taken as a print format. A reply without a
  // fingerprint prints "-".
  struct Case {
    std::vector<std::string> args;
    std::string reply;
    std::string body;
    std::string out;
  } cases[] = {
      {{"sshkey-add", "work", "-k", "ssh-rsa AAAA", "--note", "laptop"},
       R"({"id":7,"fingerprint":"aa:bb"})",
       R"({"parameters":[{"key":"ssh-rsa AAAA","label":"work","notes":"laptop"}]})",
       "OK\nSSH key was added: aa:bb\n"},
      // The file's final line feed stays; no note is an empty one.
      {{"sshkey-add", "work", "--in-file", file},
       R"({"id":7})",
       R"({"parameters":[{"key":"ssh-rsa AAAA zt@example\n","label":"work","notes":""}]})",
       "OK\nSSH key was added: -\n"},
      {{"sshkey-add", "100%", "--key", ""},
       R"({"fingerprint":"%d"})",
       R"({"parameters":[{"key":"","label":"100%","notes":""}]})",
       "OK\nSSH key was added: %d\n"},
  };
  for (const auto& c : cases) {
    // The third word is the key flag as spelled in the row, which tells the rows apart; it exists
    // in each of them.
    SCOPED_TRACE(c.args[2]);
    api_.ClearCalls();
    Reply("POST Skarneth_Security_Ssh_Key", {{200, c.reply}});
    auto result = zt_.Run(Args(c.args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(Wire(), std::vector<std::string>{"POST Skarneth_Security_Ssh_Key.json " + c.body});
  }
}

}  // namespace
}  // namespace zt::testing
