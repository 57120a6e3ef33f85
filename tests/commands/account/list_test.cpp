// account list end to end, with its hidden old name in "iam".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/account/user_fixture.h"

namespace zt::commands::account::testing {
namespace {

TEST_F(UserCommandsTest, ListShowsEveryAccountInTheServicesOrder) {
  // The last argument puts one account on a page, so two accounts need two requests and the
  // command has to join the pages. acc-b is listed before acc-a to show that nothing is sorted.
  api::testing::RouteCFListing(platform_, Host("accountmanagement"), "/coe/v2/accounts",
                               {V2AccountResource("acc-b", "Second 100%", "zed@example.com"),
                                V2AccountResource("acc-a", "First", "user@example.com")},
                               1);
  // Columns are as wide as their widest cell plus three blanks: "Account GUID" is 12 wide, so
  // acc-b gets 10 blanks. The last column is not padded, only followed by three blanks.
  const std::string listing =
      "Retrieving all accounts of user@example.com...\n"
      "OK\n"
      "Account GUID   Name          Type    State    Owner User ID   \n"
      "acc-b          Second 100%   TRIAL   ACTIVE   zed@example.com   \n"
      "acc-a          First         TRIAL   ACTIVE   user@example.com   \n";
  auto listed = Run({"list"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out, listing);
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /coe/v2/accounts", "GET /coe/v2/accounts?page=1"}));
  EXPECT_EQ(RunFromRoot({"iam", "accounts"}).out, listing);

  // Routing the same path again replaces the reply for the runs that follow.
  api::testing::RouteCFListing(platform_, Host("accountmanagement"), "/coe/v2/accounts", {});
  auto none = Run({"list"});
  EXPECT_EQ(none.exit_code, 0);
  EXPECT_EQ(none.out, "Retrieving all accounts of user@example.com...\nOK\nNo account is found\n");

  // The body is not JSON, so the error must still carry the status code.
  Account("GET", "/coe/v2/accounts", FakeResponse{500, "<html>down</html>", "text/html"});
  auto failed = Run({"list"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out.rfind("Retrieving all accounts of user@example.com...\nFAILED\n", 0), 0u)
      << failed.out;
  EXPECT_NE(failed.out.find("500"), std::string::npos) << failed.out;

  auto extra = Run({"list", "more"});
  EXPECT_EQ(extra.exit_code, 2);
  EXPECT_EQ(extra.out.rfind("FAILED\nIncorrect Usage.\n", 0), 0u) << extra.out;
  // The surplus word is refused before anything is sent.
  EXPECT_TRUE(platform_.Requests().empty());
}
}  // namespace
}  // namespace zt::commands::account::testing
