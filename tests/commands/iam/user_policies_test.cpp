/*
 * Runs the user-policies listing, and one look-up of a single policy, and compares the whole
 * printed text and the exit code. Policies go into the fixture's store step by step, so the second
 * listing repeats what the first one printed and then goes further.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(UserPolicyTest, ListsEveryBlockAndStopsAtAFailedGroupLookUp) {
  store_.Add(UserPolicies(), FullPolicy("p-1"));
  store_.Add(UserPolicies(), {{"id", "p-2"}, {"roles", nlohmann::ordered_json::array()}});
  // Both listings show p-1 and p-2 alike; the second then stops at p-3's group.
  const std::string listed_p1_p2 =
      std::string(
          "Getting policies of user ann@example.com under current account as "
          "user@example.com...\n"
          "OK\n") +
      kListedFullAndBarePolicies;
  auto listed = Zt({"user-policies", "ann@example.com"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out, listed_p1_p2);
  // A single GET serves both policies; more would mean that the listing fetches its policies one
  // by one.
  EXPECT_EQ(Requests("GET", UserPolicies()).size(), 1u);

  // The resource names just a group ID, so its name has to be looked up. The fake platform has no
  // such route and answers 404 once the "OK" line, both earlier blocks and the start of p-3's
  // block are already out.
  store_.Add(UserPolicies(), {{"id", "p-3"}, {"resources", {{{"resourceGroupId", "rg-404"}}}}});
  auto cut = Zt({"user-policies", "ann@example.com"});
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_EQ(cut.out,
            listed_p1_p2 +
                "                \n"
                "Policy ID:   p-3   \n"
                "FAILED\n"
                "Error response from server. Status code: 404; description: {\"error\":\"no fake "
                "route\",\"method\":\"GET\",\"path\":\"/v1/resource_groups/rg-404\"}.\n"
                "\n");

  // No policies at all (a 404), an unknown user, a user without a unique ID.
  runner_.AllowPlaceholderText();  // the name given is echoed as it is
  auto none = Zt({"user-policies", "a%{{b}}"});
  runner_.AllowPlaceholderText(false);
  // Here a 404 counts as an empty listing with exit code 0, unlike the 404 for a group above,
  // which ends the command with 1.
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out,
            "Getting policies of user a%{{b}} under current account as user@example.com...\n"
            "OK\n"
            "No policy found\n");
  auto unknown = Zt({"user-policies", "bob@example.com"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(
      unknown.out,
      "Getting policies of user bob@example.com under current account as user@example.com...\n"
      "FAILED\n"
      "User bob@example.com is not found under current account account-1\n"
      "\n");
  // FAILED follows the opening line directly: the user's state is checked before any policy is
  // printed.
  auto broken = Zt({"user-policy", "broken@example.com", "p-1"});
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_EQ(
      broken.out,
      "Getting policy p-1 of user broken@example.com under current account as user@example.com...\n"
      "FAILED\n"
      "Invalid state of user broken@example.com. Check the user account.\n"
      "\n");
}

}  // namespace
}  // namespace zt::commands::iam::testing
