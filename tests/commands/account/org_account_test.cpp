// account org-account end to end against the fake proxy and account management.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "commands/account/org_fixture.h"

namespace zt::commands::account {
namespace {

using api::testing::V2AccountResource;
using testing::FakeResponse;
using testing::OrgAccountTest;
using testing::ZtResult;

TEST_F(OrgAccountTest, ShowsTheOwningAccountOrOnlyItsID) {
  RouteAccount(FakeResponse{
      200,
      R"({"resources":[)" + V2AccountResource("account-1", "Main", "owner@example.com") + "]}"});
  // Two orgs are called dev, and the request checked below names only the one in us-south.
  ZtResult table = Zt({"org-account", "dev"});
  EXPECT_EQ(table.exit_code, 0) << table.out << table.err;
  EXPECT_EQ(table.out,
            "Getting account of organization dev...\n"
            "OK\n"
            "\n"
            "Account ID   Account Name   Type    State    Owner   \n"
            "account-1    Main           TRIAL   ACTIVE   owner@example.com   \n");
  auto asked = Requests("POST", "/coe/v2/getaccounts");
  ASSERT_EQ(asked.size(), 1u);
  // Comparing parsed JSON keeps key order and spacing out of the test.
  EXPECT_EQ(nlohmann::json::parse(asked[0].body),
            nlohmann::json::parse(
                R"({"organizations_region":[{"guid":"org-guid-1","region":"us-south"}]})"));

  ZtResult guid = Zt({"org-account", "dev", "--guid"});
  EXPECT_EQ(guid.exit_code, 0) << guid.out << guid.err;
  // With --guid the output is the bare ID, without the progress line, the OK or the table.
  EXPECT_EQ(guid.out, "account-1\n");
}

TEST_F(OrgAccountTest, NoAccountAndAFailedLookUpHaveTheirOwnMessages) {
  // An empty list is a successful reply, yet the command must fail with its own "not found" text.
  RouteAccount(FakeResponse{200, R"({"resources":[]})"});
  ZtResult none = Zt({"org-account", "dev"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.out,
            "Getting account of organization dev...\nFAILED\n"
            "Account of organization dev is not found.\n\n");

  // Only the account look-up is replaced; the org and region routes set by RouteAccount above
  // still answer.
  platform_.RouteForHost(Host("accountmanagement"), "POST", "/coe/v2/getaccounts",
                         FakeResponse{500, R"({"description":"100% {{.down}}"})"});
  runner_.AllowPlaceholderText();  // the server's text is echoed as it is
  ZtResult failed = Zt({"org-account", "dev", "--guid"});
  EXPECT_EQ(failed.exit_code, 1);
  // Finding the text at position 0 makes this a prefix check, leaving room for the service's
  // reason after it. FAILED comes first because --guid also drops the progress line on a failure.
  EXPECT_EQ(failed.out.rfind("FAILED\nFailed to find account of organization dev.\n", 0), 0u)
      << failed.out;
  EXPECT_NE(failed.out.find("100% {{.down}}"), std::string::npos) << failed.out;
}

}  // namespace
}  // namespace zt::commands::account
