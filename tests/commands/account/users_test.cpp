// account users end to end, with its hidden old name in "iam".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/account/user_fixture.h"

namespace zt::commands::account::testing {
namespace {

TEST_F(UserCommandsTest, UsersListsTheTargetedAccountOrTheOneOfTheFlag) {
  const std::string table =
      "OK\n"
      "User ID           State    Role   \n"
      "ann@example.com   ACTIVE   MEMBER   \n"
      "bob@example.com   ACTIVE   MEMBER   \n";
  auto targeted = Run({"users"});
  EXPECT_EQ(targeted.exit_code, 0) << targeted.err;
  EXPECT_EQ(targeted.out, "Getting users under account account-1...\n" + table);
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET /v1/accounts/account-1/users"});

  // With no users the header is still printed, and its own words set the widths.
  ServeUsers("acc-2", {});
  auto other = Run({"users", "-c", "acc-2"});
  EXPECT_EQ(other.exit_code, 0) << other.err;
  EXPECT_EQ(other.out, "Getting users under account acc-2...\nOK\nUser ID   State   Role   \n");
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET /v1/accounts/acc-2/users"});
  // The -c of the run before was not stored: without the flag the targeted account-1 is used
  // again.
  EXPECT_EQ(RunFromRoot({"iam", "account-users"}).out,
            "Getting users under account account-1...\n" + table);

  // An empty -c wins over the targeted account.
  auto empty = Run({"users", "-c", ""});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out,
            "FAILED\nAccount not specified, use -c option to specify an account ID.\n\n");
  // An empty ID is refused before the progress line and before any request.
  EXPECT_TRUE(platform_.Requests().empty());

  // The percent sign and the braces would be changed or lost if the server's text were used as a
  // format or a template, so they must come out untouched.
  Account("GET", kUsersPath, FakeResponse{500, R"({"message":"100% {{.Down}}"})"});
  runner_.AllowPlaceholderText();  // the server's text is echoed as it is
  auto failed = Run({"users"});
  // The allowance is for that one run, so it is taken back before anything else is run.
  runner_.AllowPlaceholderText(false);
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out.rfind("Getting users under account account-1...\nFAILED\n"
                             "Failed to get users under account account-1.\n",
                             0),
            0u)
      << failed.out;
  EXPECT_NE(failed.out.find("100% {{.Down}}"), std::string::npos) << failed.out;

  // The command takes no plain arguments; a stray word is a usage error.
  EXPECT_EQ(Run({"users", "x"}).exit_code, 2);
  EXPECT_TRUE(platform_.Requests().empty());
}
}  // namespace
}  // namespace zt::commands::account::testing
