/*
 * Checks that the policy commands turn down bad flag combinations with exit code 1 and the rule
 * that was broken, and wrong argument counts with exit code 2, before any request goes out. The
 * two tests pin opposite orders: the service policy commands check their flags before the session,
 * the user policy commands check the session first. That is why the first test expects the same
 * messages with and without a login, while the second expects them to be gone after LogOut.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServicePolicyTest, RefusesFlagSetsBeforeTheSessionCheck) {
  const std::string create_rule =
      "Specify a JSON file through '-f, --file', or through other flags including '-roles', "
      "'--service-name', '--service-instance', '--resource-type', '--resource', "
      "'--resource-group-name' and '--resource-group-id'";
  const std::string update_rule =
      "Specify either a JSON file of policy definition or at least one attribute to be updated";
  const std::string one_group =
      "Only need to specify either '--resource-group-name' or '--resource-group-id'";
  // A JSON file excludes the other flags. Without --roles, --service-name leads to the demand for
  // roles, while --resource-type alone still gets the general rule.
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"service-policy-create", "s"}, create_rule},
      {{"service-policy-create", "s", "--resource-type", "t"}, create_rule},
      {{"service-policy-create", "s", "-f", "p.json", "-r", "Viewer"}, create_rule},
      {{"service-policy-create", "s", "--service-name", "kms", "-F"}, "'--roles' is required"},
      {{"service-policy-create", "s", "-r", "V", "--resource-group-name", "a",
        "--resource-group-id", "b"},
       one_group},
      {{"service-policy-update", "s", "p"}, update_rule},
      {{"service-policy-update", "s", "p", "-f", "p.json", "--region", "r"}, update_rule},
      {{"service-policy-update", "s", "p", "--resource-group-name", "a", "--resource-group-id",
        "b"},
       one_group},
  };
  EXPECT_EQ(Zt({"service-policies"}).exit_code, 2);
  EXPECT_EQ(Zt({"service-policy", "s", "p", "q"}).exit_code, 2);
  // Logged in first, because LogOut is not undone within the test.
  for (bool logged_in : {true, false}) {
    if (!logged_in) LogOut();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.words[0] + " " + c.message);
      auto refused = Zt(c.words);
      EXPECT_EQ(refused.exit_code, 1);
      EXPECT_EQ(refused.out, "FAILED\n" + c.message + "\n\n") << refused.err;
    }
  }
  // Covers the whole test, the runs with a wrong argument count included.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(UserPolicyTest, RefusesFlagSetsAfterTheSessionCheck) {
  const std::string file_or_flags =
      "Specify a JSON file through '-f, --file', or through other flags including '-roles', "
      "'--service-name', '--service-instance', '--resource-type', '--resource', "
      "'--resource-group-name' and '--resource-group-id'";
  const std::string one_group =
      "Only need to specify either '--resource-group-name' or '--resource-group-id'";
  // A lone --region or --version does not count as enough flags, and user-policy-update shares the
  // text of user-policy-create where service-policy-update has its own.
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"user-policy-create", "u"}, file_or_flags},
      {{"user-policy-create", "u", "--region", "r"}, file_or_flags},
      {{"user-policy-create", "u", "-f", "p.json", "--roles", "Viewer"}, file_or_flags},
      {{"user-policy-create", "u", "--service-name", "kms"}, "'--roles' is required"},
      {{"user-policy-create", "u", "--roles", "V", "--resource-group-name", "a",
        "--resource-group-id", "b"},
       one_group},
      {{"user-policy-update", "u", "p", "--version", "1"}, file_or_flags},
      {{"user-policy-update", "u", "p", "--resource-group-name", "a", "--resource-group-id", "b"},
       one_group},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.message);
    auto refused = Zt(c.words);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out, "FAILED\n" + c.message + "\n\n");
  }
  EXPECT_EQ(Zt({"user-policies", "a", "b"}).exit_code, 2);
  EXPECT_EQ(Zt({"user-policy-delete", "a"}).exit_code, 2);
  // Counted before LogOut, so it speaks for the logged-in runs.
  EXPECT_EQ(platform_.RequestCount(), 0u);
  // Without a login the session check speaks first.
  LogOut();
  for (const Case& c : cases) {
    auto refused = Zt(c.words);
    EXPECT_EQ(refused.exit_code, 1);
    // Just the absence of the flag message is checked; the text of the session error is left open.
    EXPECT_EQ(refused.out.find(c.message), std::string::npos) << refused.out;
  }
}

}  // namespace
}  // namespace zt::commands::iam::testing
