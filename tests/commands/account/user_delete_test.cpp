// account user-delete end to end, with its hidden old name in "iam".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/account/user_fixture.h"

namespace zt::commands::account::testing {
namespace {

// The prompt is the only gate checked here: the requests show a look-up and a DELETE, but no
// reading of the account's owner.
TEST_F(UserCommandsTest, UserDeleteAsksFirstAndDeletesTheFoundMembership) {
  const std::string question =
      "Really delete the user bob@example.com and everything associated with it?> ";
  const std::string progress =
      "Deleting user bob@example.com from account account-1 owned by user@example.com...\n";
  const std::string done =
      "OK\nUser bob@example.com was successfully deleted from account account-1\n";
  // Each case pairs the typed input with the full output, which repeats the answer after the
  // question. "n" ends with exit code 0, "perhaps" with 1, and -f skips the question altogether.
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    bool deleted;
  } cases[] = {
      {{"user-delete", "bob@example.com"}, "yes\n", 0, question + "yes\n" + progress + done, true},
      {{"user-delete", "bob@example.com"}, "n\n", 0, question + "n\nDelete cancelled\n", false},
      {{"user-delete", "bob@example.com"},
       "perhaps\n",
       1,
       question + "perhaps\nFAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n",
       false},
      {{"user-delete", "bob@example.com", "-f"}, "", 0, progress + done, true},
      {{"user-delete", "carl@example.com", "-f"},
       "",
       1,
       "Deleting user carl@example.com from account account-1 owned by user@example.com...\n"
       "FAILED\nCould not find user carl@example.com under account account-1\n\n",
       false},
  };
  // Cases do not affect each other: Run() clears the recorded requests, and the served user list
  // does not shrink after a DELETE.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.input);
    auto result = Run(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(Requests("DELETE").size(), c.deleted ? 1u : 0u);
  }
  // Just the requests of the last case are left at this point, so carl's case has to stay last in
  // the table.
  EXPECT_EQ(Sent(), std::vector<std::string>{
                        "GET /v1/accounts/account-1/users?user_id=carl%40example.com"});

  // With no input at all the question is still printed, then reading fails. Nothing is looked up
  // or deleted before an answer has been read.
  auto closed = Run({"user-delete", "bob@example.com"}, "");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_EQ(closed.out.rfind(question + "FAILED\nCould not read from input: ", 0), 0u)
      << closed.out;
  EXPECT_TRUE(platform_.Requests().empty());

  auto alias = RunFromRoot({"iam", "account-user-delete", "bob@example.com", "-f"});
  EXPECT_EQ(alias.out, progress + done);
}

TEST_F(UserCommandsTest, UserDeleteInAnotherAccountNamesTheTargetedOwner) {
  // The membership id differs between the accounts, m-9 here and m-2 in account-1, so a DELETE
  // built from the wrong listing would not match the expected path.
  ServeUsers("acc-2", {AccountUserResource("m-9", "bob@example.com")});
  Account("DELETE", "/v1/accounts/acc-2/users/m-9", FakeResponse{204, ""});
  auto other = Run({"user-delete", "bob@example.com", "-c", "acc-2", "-f"});
  // The progress line names the logged-in user as owner for acc-2 as well, without a request that
  // reads the owner.
  EXPECT_EQ(other.exit_code, 0) << other.err;
  EXPECT_EQ(other.out,
            "Deleting user bob@example.com from account acc-2 owned by user@example.com...\n"
            "OK\nUser bob@example.com was successfully deleted from account acc-2\n");
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /v1/accounts/acc-2/users?user_id=bob%40example.com",
                                      "DELETE /v1/accounts/acc-2/users/m-9"}));

  // An empty -c counts as given and hides the targeted account-1, so the command fails before it
  // sends a request.
  auto empty = Run({"user-delete", "bob@example.com", "-c", ""});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out,
            "FAILED\nNo account is targeted or specified\n"
            "Use 'zt target -c' to target an account, or specify the target account through "
            "'zt account user-delete -c'\n\n");
  EXPECT_TRUE(platform_.Requests().empty());

  // A 404 of the look-up is no such user; another failure is reworded with its cause.
  Account("GET", kUsersPath, FakeResponse{404, R"({"message":"none"})"});
  // The position found must equal the length of the progress line, which means that the failure
  // text follows it immediately.
  EXPECT_EQ(Run({"user-delete", "bob@example.com", "-f"})
                .out.find("FAILED\nCould not find user bob@example.com under account account-1\n"),
            std::string("Deleting user bob@example.com from account account-1 owned by "
                        "user@example.com...\n")
                .size());
  Account("GET", kUsersPath, FakeResponse{500, R"({"message":"50% {{.X}}"})"});
  runner_.AllowPlaceholderText();  // the server's text is echoed as it is
  auto failed = Run({"user-delete", "bob@example.com", "-f"});
  // The allowance is taken back right after the one run that needs it, so the usage run below is
  // made without it.
  runner_.AllowPlaceholderText(false);
  EXPECT_EQ(failed.exit_code, 1);
  // A 500 gives "Failed to find user" followed by the server's own text, where the 404 above gave
  // "Could not find user".
  EXPECT_NE(failed.out.find("FAILED\nFailed to find user bob@example.com under account "
                            "account-1.\n"),
            std::string::npos)
      << failed.out;
  EXPECT_NE(failed.out.find("50% {{.X}}"), std::string::npos) << failed.out;
  EXPECT_TRUE(Requests("DELETE").empty());

  EXPECT_EQ(Run({"user-delete"}).exit_code, 2);
  EXPECT_TRUE(platform_.Requests().empty());
}
}  // namespace
}  // namespace zt::commands::account::testing
