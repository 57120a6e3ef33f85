// "zt sk security sshkey-edit" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/security/security_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkSecurityTest, SshKeyEditSendsOnlyTheFieldsGiven) {
  Reply("PUT Skarneth_Security_Ssh_Key/-5", {{200, "false"}});
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"--label", "new", "--note", "n"}, R"({"parameters":[{"label":"new","notes":"n"}]})"},
      {{"--note", "n"}, R"({"parameters":[{"notes":"n"}]})"},
      // An empty label counts as given and changes nothing: the edit still goes.
      {{"--label", ""}, R"({"parameters":[{}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    api_.ClearCalls();
    // "--" ends the flags, so that the negative id is an argument.
    std::vector<std::string> args = {"sshkey-edit"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    args.insert(args.end(), {"--", "-5"});
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\nSSH key -5 was updated.\n");
    EXPECT_EQ(Wire(), std::vector<std::string>{"PUT Skarneth_Security_Ssh_Key/-5.json " + c.body});
  }
}

}  // namespace
}  // namespace zt::testing
