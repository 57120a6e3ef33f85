// account user-reinvite end to end, with its hidden old name in "iam".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/account/user_fixture.h"

namespace zt::commands::account::testing {
namespace {

// The lookup comes first because the invitation is posted to a path with the user's id, m-2, and
// not the typed address. The runs below stop this chain one step at a time, and the number of
// requests sent shows how far each one got.
TEST_F(UserCommandsTest, UserReinviteLooksTheUserUpBeforeTheOwnerCheck) {
  const std::string progress =
      "Re-sending invitation to bob@example.com to join in account account-1...\n";
  auto sent = Run({"user-reinvite", "bob@example.com"});
  EXPECT_EQ(sent.exit_code, 0) << sent.err;
  EXPECT_EQ(sent.out, progress + "OK\nInvitation is sent to bob@example.com\n");
  // The @ of the address is escaped as %40 inside the query.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /v1/accounts/account-1/users?user_id=bob%40example.com",
                                      "GET /v1/accounts",
                                      "POST /v1/accounts/account-1/users/m-2/invitation/emails"}));
  // The path already names the user, so the POST carries no body.
  EXPECT_EQ(AccountRequests().back().body, "");

  // Not a user of the account: refused so even for someone who is not the owner.
  ServeAccountOwner("someone@example.com");
  auto unknown = RunFromRoot({"iam", "account-user-reinvite", "eve@example.com"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out,
            "Re-sending invitation to eve@example.com to join in account account-1...\n"
            "FAILED\nCould not find user eve@example.com under account account-1\n\n");
  // The failed lookup ends the run, so the account list is not fetched and the other owner set
  // above goes unnoticed.
  EXPECT_EQ(Sent().size(), 1u);

  auto refused = Run({"user-reinvite", "bob@example.com"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out,
            progress + "FAILED\nuser@example.com must be the owner of account account-1\n\n");
  // The lookup and the owner check were made, but no POST followed.
  EXPECT_EQ(Sent().size(), 2u);

  // The owner has to match again, or the run would stop before the failing POST is reached.
  ServeAccountOwner("user@example.com");
  Account("POST", std::string(kUsersPath) + "/m-2/invitation/emails",
          FakeResponse{500, R"({"message":"mail is down"})"});
  auto failed = Run({"user-reinvite", "bob@example.com"});
  EXPECT_EQ(failed.exit_code, 1);
  // rfind with position 0 tests for a prefix: the start of the output is fixed, while the server's
  // message is looked for separately.
  EXPECT_EQ(failed.out.rfind(progress + "FAILED\nFailed to re-invite bob@example.com.\n", 0), 0u)
      << failed.out;
  EXPECT_NE(failed.out.find("mail is down"), std::string::npos) << failed.out;

  // With the lookup itself failing, the message names the account and not the user, and nothing
  // else is requested.
  Account("GET", kUsersPath, FakeResponse{500, R"({"message":"lookup down"})"});
  auto lookup = Run({"user-reinvite", "bob@example.com"});
  EXPECT_EQ(lookup.exit_code, 1);
  EXPECT_EQ(
      lookup.out.rfind(progress + "FAILED\nFailed to get users under account account-1.\n", 0), 0u)
      << lookup.out;
  EXPECT_EQ(Sent().size(), 1u);
}
}  // namespace
}  // namespace zt::commands::account::testing
