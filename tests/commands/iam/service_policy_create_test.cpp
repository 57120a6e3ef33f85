/*
 * Runs service-policy-create and service-policy-update for one service ID and follows a policy
 * through its versions. The create stores policy-1 at version 1, the update from a file takes it
 * to version 2, and the later runs are refused. The updates rely on what the steps before them
 * left in the store, so the order is fixed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServicePolicyTest, CreatesAndUpdatesOnTheTargetedAccount) {
  // The empty --service-name does not clash with --resource-group-id and adds nothing to the
  // policy.
  auto created = Zt({"service-policy-create", "robot", "-r", "Viewer", "--service-name", "",
                     "--resource-group-id", "rg-1"});
  EXPECT_EQ(created.exit_code, 0) << created.err;
  EXPECT_EQ(created.out,
            "Creating policy under current account for service ID robot as user@example.com...\n"
            "OK\n"
            "Service policy is successfully created\n"
            "\n"
            "                \n"
            "Policy ID:   policy-1   \n"
            "Version:     \"1\"   \n"
            "Roles:       Viewer   \n"
            "Resources:                               \n"
            "             Resource Group ID     rg-1      \n"
            "             Resource Group Name   group rg-1      \n"
            "             Memo                  Policy applies to resource group members      \n"
            "                \n"
            "                \n"
            "\n");
  auto posts = Requests("POST", ServicePolicies());
  ASSERT_EQ(posts.size(), 1u);
  // The role name is resolved to the full role before it is sent, and the account is the targeted
  // one, as no flag names any.
  EXPECT_EQ(posts[0].body,
            R"({"roles":[{"id":")" + kViewerCRN +
                R"(","displayName":"Viewer","description":"Viewer role"}],)"
                R"("resources":[{"accountId":"account-1","resourceGroupId":"rg-1"}]})");

  // The file names no roles and puts both resources under another account, to show what the update
  // rewrites.
  const std::string file = WritePolicyFile(
      "p.json",
      R"({"resources":[{"accountId":"account-9","region":"eu-gb"},{"accountId":"account-9"}]})");
  auto updated = Zt({"service-policy-update", "robot", "policy-1", "--file", file});
  EXPECT_EQ(updated.exit_code, 0) << updated.err;
  EXPECT_EQ(
      updated.out,
      "Updating policy policy-1 under current account for service ID robot as user@example.com...\n"
      "OK\n"
      "Service policy is successfully updated\n"
      "\n"
      "                \n"
      "Policy ID:   policy-1   \n"
      "Version:     \"2\"   \n"
      "Roles:       No role found   \n"
      "Resources:                            \n"
      "             Service Name             \n"
      "             Service Instance         \n"
      "             Region             eu-gb      \n"
      "             Resource Type            \n"
      "             Resource                 \n"
      "                \n"
      "                                      \n"
      "             Service Name             \n"
      "             Service Instance         \n"
      "             Region                   \n"
      "             Resource Type            \n"
      "             Resource                 \n"
      "                \n"
      "                \n"
      "\n");
  auto puts = Requests("PUT", ServicePolicies() + "/policy-1");
  ASSERT_EQ(puts.size(), 1u);
  // No version was given, so the policy's current one is sent, with its quotes.
  EXPECT_EQ(puts[0].Header("If-Match"), "\"1\"");
  // The first resource moves from account-9 to the targeted account-1, the second keeps account-9,
  // and the absent roles go out as null.
  EXPECT_EQ(
      puts[0].body,
      R"({"roles":null,"resources":[{"region":"eu-gb","accountId":"account-1"},{"accountId":"account-9"}]})");

  // A given version is sent; "--region" alone passes the flag checks and looks up the
  // empty role name.
  auto stale = Zt({"service-policy-update", "robot", "policy-1", "-v", "\"1\"", "-f", file});
  // The store is at version 2 by now, so the old version 1 is sent as given and refused.
  EXPECT_EQ(stale.exit_code, 1);
  EXPECT_EQ(Requests("PUT").back().Header("If-Match"), "\"1\"");
  auto no_role = Zt({"service-policy-update", "robot", "policy-1", "--region", "eu-gb"});
  EXPECT_EQ(no_role.exit_code, 1);
  EXPECT_EQ(
      no_role.out,
      "Updating policy policy-1 under current account for service ID robot as user@example.com...\n"
      "FAILED\n"
      "Role  was not found. Valid roles are Viewer, Editor.\n"
      "\n");
  // The two are the accepted update and the stale one; the unknown role stops the last run before
  // its PUT.
  EXPECT_EQ(Requests("PUT").size(), 2u);
}

}  // namespace
}  // namespace zt::commands::iam::testing
