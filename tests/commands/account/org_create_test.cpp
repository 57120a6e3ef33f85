// account org-create end to end against the fake proxy and account management.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/account/org_fixture.h"

namespace zt::commands::account {
namespace {

using testing::FakeResponse;
using testing::ZtResult;

using testing::OrgLifecycleTest;

TEST_F(OrgLifecycleTest, CreateUnderAnOwnedAccountPostsTheNameAndTipsTheTarget) {
  // Makes the logged-in user the owner of account-1, the account whose owner decides whether the
  // org may be created.
  RouteOwner("user@example.com");
  platform_.RouteForHost(Host("kvrp"), "POST", "/v2/organizations", FakeResponse{201, "{}"});
  // The %s must come through unchanged in the progress line, the tip and the posted JSON, so the
  // name is never used as a format string.
  ZtResult result = Zt({"org-create", "new %s org"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Creating org new %s org as user@example.com...\n"
            "OK\n"
            "\n"
            "TIP: Use 'zt target -o new %s org' to target new org\n");
  auto posted = Requests("POST", "/v2/organizations");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].query, "");
  EXPECT_EQ(nlohmann::json::parse(posted[0].body), nlohmann::json({{"name", "new %s org"}}));
}

TEST_F(OrgLifecycleTest, CreateRefusals) {
  // The owner differs only in letter case: not the user's account.
  RouteOwner("User@example.com");
  // The listing also holds account-0, which the user does own, so owning some other account is not
  // enough.
  ZtResult foreign = Zt({"org-create", "new"});
  EXPECT_EQ(foreign.exit_code, 1);
  EXPECT_EQ(foreign.out,
            "Creating org new as user@example.com...\nFAILED\n"
            "Cannot create an org under the account you don't own.\n\n");

  // Replaces the listing with a failure: when the owner cannot be determined, the command stops
  // instead of creating the org.
  platform_.RouteForHost(Host("accountmanagement"), "GET", "/coe/v2/accounts",
                         FakeResponse{500, R"({"description":"busy"})"});
  ZtResult unlisted = Zt({"org-create", "new"});
  EXPECT_EQ(unlisted.exit_code, 1);
  EXPECT_EQ(unlisted.out.rfind("Creating org new as user@example.com...\nFAILED\n"
                               "Could not get accounts.\n",
                               0),
            0u)
      << unlisted.out;

  // The edit stays in the configuration file for the runs after it, so this step has to follow the
  // ownership cases. The refusal comes before the progress line.
  EditConfig([](nlohmann::json& config) { config["RegionType"] = "dedicated"; });
  ZtResult dedicated = Zt({"org-create", "new"});
  EXPECT_EQ(dedicated.exit_code, 1);
  EXPECT_EQ(dedicated.out, "FAILED\nThis command is only available for public cloud.\n\n");

  EXPECT_EQ(Zt({"org-create"}).exit_code, 2);
  EXPECT_TRUE(Requests("POST", "/v2/organizations").empty());
}

TEST_F(OrgLifecycleTest, CreateWithoutATargetedAccountAsksAccountManagementNothing) {
  // With no account in the configuration there is no owner to compare, so creation goes ahead. No
  // account listing is routed here, and the last check confirms that none was requested.
  EditConfig([](nlohmann::json& config) { config.erase("Account"); });
  platform_.RouteForHost(Host("kvrp"), "POST", "/v2/organizations", FakeResponse{201, "{}"});
  ZtResult result = Zt({"org-create", "new"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(Requests("POST", "/v2/organizations").size(), 1u);
  EXPECT_TRUE(Requests("GET", "/coe/v2/accounts").empty());
}

}  // namespace
}  // namespace zt::commands::account
