/*
 * Runs three updates in a row on one stored policy and checks the version sent in If-Match and the
 * refusal of an outdated one. Each accepted update raises the stored version by one, so later
 * steps depend on earlier ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(UserPolicyTest, UpdatesWithTheStoredOrTheGivenVersion) {
  store_.Add(UserPolicies(), FullPolicy("p-1"), 3);
  auto updated = Zt({"user-policy-update", "ann@example.com", "p-1", "--roles", "Editor"});
  EXPECT_EQ(updated.exit_code, 0) << updated.err;
  EXPECT_EQ(
      updated.out,
      "Updating policy under current account for user ann@example.com as user@example.com...\n"
      "OK\n"
      "User policy is successfully updated\n"
      "\n"
      "                \n"
      "Policy ID:   p-1   \n"
      "Version:     \"4\"   \n"
      "Roles:       Editor   \n"
      "Resources:                            \n"
      "             Service Name             \n"
      "             Service Instance         \n"
      "             Region                   \n"
      "             Resource Type            \n"
      "             Resource                 \n"
      "                \n"
      "                \n"
      "\n");
  auto puts = Requests("PUT", UserPolicies() + "/p-1");
  ASSERT_EQ(puts.size(), 1u);
  // The version read from the store, 3, goes out in quotes as an entity tag; the reply then shows
  // 4.
  EXPECT_EQ(puts[0].Header("If-Match"), "\"3\"");
  // The body is built from the given role and the targeted account; no service or region is sent.
  EXPECT_EQ(puts[0].body, R"({"roles":[{"id":")" + kEditorCRN +
                              R"(","displayName":"Editor","description":"Editor role"}],)"
                              R"("resources":[{"accountId":"account-1"}]})");

  // An empty version takes the stored one; a given one is sent, and a stale one refused.
  EXPECT_EQ(
      Zt({"user-policy-update", "ann@example.com", "p-1", "--roles", "Editor", "--version", ""})
          .exit_code,
      0);
  EXPECT_EQ(Requests("PUT", UserPolicies() + "/p-1").back().Header("If-Match"), "\"4\"");
  // The update just before moved the stored version from 4 to 5, so "4" is now outdated. The
  // quotes are part of the value given.
  auto stale =
      Zt({"user-policy-update", "ann@example.com", "p-1", "--roles", "Editor", "-v", "\"4\""});
  EXPECT_EQ(stale.exit_code, 1);
  EXPECT_EQ(
      stale.out,
      "Updating policy under current account for user ann@example.com as user@example.com...\n"
      "FAILED\n"
      "Error response from server. Status code: 412; description: PRECONDITION Policy p-1 was "
      "changed by someone else.\n"
      "\n");
  // Three updates and three GETs: naming a version does not spare the read of the stored policy.
  EXPECT_EQ(Requests("GET", UserPolicies() + "/p-1").size(), 3u);
}

}  // namespace
}  // namespace zt::commands::iam::testing
