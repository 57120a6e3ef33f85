// The removal the "zt sk security" sshkey-remove and cert-remove share: the question
// unless forced, and what each answer does.
#include <gtest/gtest.h>

#include "infra_plugin/commands/security/security_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Drives both remove commands through a table of flags and typed answers, and checks the exit
// code, the output and whether a DELETE went out. The replies are set once and serve all rows,
// while the recorded calls are cleared for each row so that its count stands alone.
TEST_F(SkSecurityTest, RemovalsAskUnlessForced) {
  Reply("DELETE Skarneth_Security_Ssh_Key/5", {{200, "true"}});
  // The certificate removal is answered with false and its "yes" row still expects success: the
  // value in the reply does not decide the outcome.
  Reply("DELETE Skarneth_Security_Certificate/5", {{200, "false"}});
  struct Case {
    std::string command;
    std::vector<std::string> flags;
    // An empty line and an ended input differ: "\n" counts as no and aborts with code 0, while ""
    // leaves nothing to read and fails with code 1 unless -f skips the question.
    std::string input;
    int code;
    std::string out_end;  // what the output ends with
    // Compared as a prefix, so an empty string here accepts whatever the command wrote to the
    // error stream.
    std::string err;
    bool removed;
  } cases[] = {
      {"sshkey-remove", {}, "y\n", 0, "OK\nSSH key 5 was removed.\n", "", true},
      {"sshkey-remove", {"-f"}, "", 0, "OK\nSSH key 5 was removed.\n", "", true},
      {"sshkey-remove", {}, "no\n", 0, "Aborted.\n", "", false},
      {"sshkey-remove", {}, "\n", 0, "Aborted.\n", "", false},
      {"sshkey-remove", {}, "maybe\n", 1, "", "input must be 'y', 'n', 'yes' or 'no'\n", false},
      {"sshkey-remove", {}, "", 1, "", "Could not read from input: ", false},
      {"cert-remove", {}, "yes\n", 0, "OK\nSSL certificate 5 was removed.\n", "", true},
      {"cert-remove", {}, "n\n", 0, "Aborted.\n", "", false},
      {"cert-remove", {}, "maybe\n", 1, "", "input must be 'y', 'n', 'yes' or 'no'\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.input);
    api_.ClearCalls();
    std::vector<std::string> args = {c.command, "5"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(Args(args), c.input);
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    EXPECT_TRUE(result.out.ends_with(c.out_end)) << result.out;
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    // The flags column holds nothing but -f, so no flags means the question must appear, even in
    // the rows where reading the answer fails.
    if (c.flags.empty()) {
      EXPECT_NE(result.out.find("This will remove "), std::string::npos) << result.out;
      EXPECT_NE(result.out.find(": 5 and cannot be undone. Continue?"), std::string::npos);
    }
    EXPECT_EQ(api_.Calls().size(), c.removed ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zt::testing
