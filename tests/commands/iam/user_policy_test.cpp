/*
 * Shows one stored policy and compares the full text, then checks how an awkward policy ID is
 * written into the request path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(UserPolicyTest, ShowsOnePolicyWithItsVersion) {
  // The last argument is the stored version, printed below as "7" with its quotes. The resource
  // sets nothing but a region, so the other rows appear with empty values.
  store_.Add(UserPolicies(),
             {{"id", "p-1"},
              {"roles", {PolicyRoleJson(kViewerCRN, "Viewer")}},
              {"resources", {{{"region", "eu-gb"}}}}},
             7);
  auto shown = Zt({"user-policy", "ann@example.com", "p-1"});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(
      shown.out,
      "Getting policy p-1 of user ann@example.com under current account as user@example.com...\n"
      "OK\n"
      "                \n"
      "Policy ID:   p-1   \n"
      "Version:     \"7\"   \n"
      "Roles:       Viewer   \n"
      "Resources:                            \n"
      "             Service Name             \n"
      "             Service Instance         \n"
      "             Region             eu-gb      \n"
      "             Resource Type            \n"
      "             Resource                 \n"
      "                \n"
      "                \n"
      "\n");
  // "." and ".." never fold the path onto another resource.
  (void)Zt({"user-policy", "ann@example.com", ".."});
  // Each dot is sent as %2E. A raw ".." could be resolved to the parent path before the request is
  // routed. The command's own result does not matter here, so it is discarded.
  EXPECT_EQ(platform_.LastRequest().path, UserPolicies() + "/%2E%2E");
}

}  // namespace
}  // namespace zt::commands::iam::testing
