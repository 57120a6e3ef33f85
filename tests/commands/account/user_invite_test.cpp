// account user-invite end to end, with its hidden old name in "iam".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/account/user_fixture.h"

namespace zt::commands::account::testing {
namespace {

// The account list is fetched first because the owner check reads it, and the POST follows only if
// the signed-in user owns the account. Sent() covers the latest run alone, which is why the
// refused run below expects a single GET.
TEST_F(UserCommandsTest, UserInviteSendsTheInvitationOnlyForTheOwner) {
  auto invited = Run({"user-invite", "new@example.com"});
  EXPECT_EQ(invited.exit_code, 0) << invited.err;
  EXPECT_EQ(invited.out,
            "Sending invitation to new@example.com to join in account account-1...\n"
            "OK\nInvitation is sent to new@example.com\n");
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /v1/accounts", "POST " + std::string(kUsersPath)}));
  EXPECT_EQ(AccountRequests().back().body,
            R"({"users":[{"email":"new@example.com","account_role":"MEMBER"}]})");

  // A name with quotes stays one string of the body.
  ASSERT_EQ(RunFromRoot({"iam", "account-user-invite", R"(a"b\c@example.com)"}).exit_code, 0);
  // Both the quote and the backslash get a backslash of their own, so the typed a"b\c is sent as
  // a\"b\\c.
  EXPECT_EQ(AccountRequests().back().body,
            R"({"users":[{"email":"a\"b\\c@example.com","account_role":"MEMBER"}]})");

  ServeAccountOwner("User@example.com");
  auto refused = Run({"user-invite", "new@example.com"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out,
            "Sending invitation to new@example.com to join in account account-1...\n"
            "FAILED\nuser@example.com must be the owner of account account-1\n\n");
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET /v1/accounts"});

  // Exactly one address is taken. With none or two the run ends as a usage error, before even the
  // account list is requested.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"user-invite"}, {"user-invite", "a@example.com", "b@example.com"}}) {
    EXPECT_EQ(Run(words).exit_code, 2);
    EXPECT_TRUE(platform_.Requests().empty());
  }
}
}  // namespace
}  // namespace zt::commands::account::testing
