// What the org and space role commands share: the argument counts, the login check, and
// their hidden old names in "iam".
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

using RoleCommandsTest = RoleCommandTest;

// Runs the role commands with wrong words, without a login and under "iam", on the fixture that
// already serves an org and a space. Because those routes would answer, an empty request record
// proves that a command stopped by itself before asking the platform. Zt takes the words without a
// namespace and its help shows "account"; runner_.Run takes the namespace as the first word. The
// record is checked once after the loop and so covers every case.
TEST_F(RoleCommandsTest, AWrongArgumentCountIsAnIncorrectUsageBeforeAnyRequest) {
  const std::vector<std::vector<std::string>> cases = {
      {"org-role-set", "a", "org-1"},
      {"org-role-unset", "a", "org-1", "OrgManager", "x"},
      {"org-user-add", "a"},
      {"org-user-remove", "a", "org-1", "x"},
      {"org-roles", "a"},
      {"org-users"},
      {"space-role-set", "a", "org-1", "space-1"},
      {"space-role-unset", "a", "org-1", "space-1", "SpaceManager", "x"},
      {"space-roles"},
      {"space-users", "org-1"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(words[0]);
    auto wrong = Zt(words);
    EXPECT_EQ(wrong.exit_code, 2);
    EXPECT_NE((wrong.out + wrong.err).find("Incorrect Usage."), std::string::npos);
    EXPECT_NE(wrong.out.find("account " + words[0]), std::string::npos) << wrong.out;
  }
  EXPECT_TRUE(platform_.Requests().empty());
}

TEST_F(RoleCommandsTest, NeedsALogin) {
  // Leaves a Cloud Foundry config that holds a version and no login, which has to be in place
  // before Zt runs.
  Write(runner_.config_dir() + "/.cf/config.json", R"({"ConfigVersion":3})");
  auto out = Zt({"org-users", "org-1"});
  EXPECT_EQ(out.exit_code, 1);
  EXPECT_EQ(out.out.rfind("FAILED\n", 0), 0u) << out.out;
  EXPECT_TRUE(platform_.Requests().empty());
}

TEST_F(RoleCommandsTest, TheIAMOldNamesRunTheSameStepsHiddenWithTheirOwnHelp) {
  ServeUsers("/v2/organizations/org-guid-1/users", {"ann@example.com"});
  auto old_name = runner_.Run({"iam", "org-users", "org-1", "-a"});
  EXPECT_EQ(old_name.exit_code, 0) << old_name.err;
  // The account command's own output is the expected text, so both names must print the same, byte
  // for byte.
  EXPECT_EQ(old_name.out, Zt({"org-users", "org-1", "-a"}).out);

  // A refusal under the old name shows that the role check runs there too.
  auto refused = runner_.Run({"iam", "space-role-set", "a", "org-1", "space-1", "x"});
  EXPECT_EQ(refused.out, "FAILED\nUnrecognized role: \"x\".\n\n");

  for (const char* name :
       {"org-users", "org-roles", "org-role-set", "org-role-unset", "org-user-remove",
        "org-user-add", "space-users", "space-role-set", "space-role-unset", "space-roles"}) {
    SCOPED_TRACE(name);
    auto help = runner_.Run({"iam", name, "-h"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find(std::string("iam ") + name), std::string::npos) << help.out;
    // The help must not send the reader to the "account" name.
    EXPECT_EQ(help.out.find("account " + std::string(name)), std::string::npos) << help.out;
  }
  auto iam_help = runner_.Run({"help", "iam"});
  EXPECT_EQ(iam_help.exit_code, 0);
  EXPECT_EQ(iam_help.out.find("org-role-set"), std::string::npos) << iam_help.out;
  EXPECT_EQ(iam_help.out.find("space-users"), std::string::npos) << iam_help.out;
}

}  // namespace
}  // namespace zt::commands::account::testing
