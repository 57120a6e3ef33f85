/*
 * Checks the creation of a user policy from flags and from a JSON file, by the printed text and by
 * the body of the POST that reaches the fake platform. With flags, a resource group name shared by
 * several groups leads to a prompt; with a file, the targeted account is written into the policy
 * before it is sent. Runs that fail must send no POST, so the tests count requests as well as
 * compare output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(UserPolicyTest, CreatesFromFlagsWithTheChosenResourceGroup) {
  // Both groups are named "dev", so the name alone cannot decide. In the first case "3" lies
  // outside 1..2 and the prompt repeats, then "2" picks the second row, rg-3. In the second case
  // the input is empty, and the end of input at the prompt fails the command instead of picking a
  // default.
  struct Case {
    std::string input;
    int exit_code;
    std::string out;
  } cases[] = {
      {"3\n2\n", 0,
       "Creating policy under current account for user ann@example.com as user@example.com...\n"
       "Multiple resource groups found.\n"
       "\n"
       "Select a resource group:\n"
       "Index   ID     Name   Default Resource Group   State   \n"
       "1       rg-2   dev    false                    ACTIVE   \n"
       "2       rg-3   dev    false                    ACTIVE   \n"
       "Enter a number [1..2]:> 3\n"
       "Incorrect input. Enter a number between 1 and 2. Please try again.\n"
       "Enter a number [1..2]:> 2\n"
       "OK\n"
       "User policy is successfully created\n"
       "\n"
       "                \n"
       "Policy ID:   policy-1   \n"
       "Version:     \"1\"   \n"
       "Roles:       Viewer, Editor   \n"
       "Resources:                               \n"
       "             Resource Group ID     rg-3      \n"
       "             Resource Group Name   group rg-3      \n"
       "             Memo                  Policy applies to resource group members      \n"
       "                \n"
       "                \n"
       "\n"},
      {"", 1,
       "Creating policy under current account for user ann@example.com as user@example.com...\n"
       "Multiple resource groups found.\n"
       "\n"
       "Select a resource group:\n"
       "Index   ID     Name   Default Resource Group   State   \n"
       "1       rg-2   dev    false                    ACTIVE   \n"
       "2       rg-3   dev    false                    ACTIVE   \n"
       "Enter a number [1..2]:> FAILED\n"
       "Could not read from input: EOF\n"
       "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // The empty --region counts as not given: the body checked below has no region member.
    auto created = Zt({"user-policy-create", "ann@example.com", "--roles", "Viewer,Editor",
                       "--region", "", "--resource-group-name", "dev"},
                      c.input);
    EXPECT_EQ(created.exit_code, c.exit_code) << created.err;
    EXPECT_EQ(created.out, c.out);
  }
  // The request log spans both cases, so a count of one also proves that the run cut off at the
  // prompt sent nothing.
  auto posts = Requests("POST", UserPolicies());
  ASSERT_EQ(posts.size(), 1u);
  // The body is compared as text, so the order of members matters too. Roles keep the order of
  // --roles, and rg-3 is the group chosen at the prompt.
  EXPECT_EQ(posts[0].body,
            R"({"roles":[{"id":")" + kViewerCRN +
                R"(","displayName":"Viewer","description":"Viewer role"},)"
                R"({"id":")" +
                kEditorCRN +
                R"(","displayName":"Editor","description":"Editor role"}],)"
                R"("resources":[{"accountId":"account-1","resourceGroupId":"rg-3"}]})");
  // The group look-up asks only for the targeted account's groups.
  EXPECT_EQ(Requests("GET", "/v1/resource_groups")[0].Query("account_id"), "account-1");

  // The list is split at the comma without trimming: "Viewer, Editor" gives "Viewer" and "
  // Editor". The second name keeps its space, which is why the message has two spaces after
  // "Role".
  auto unknown = Zt({"user-policy-create", "ann@example.com", "--roles", "Viewer, Editor"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(
      unknown.out,
      "Creating policy under current account for user ann@example.com as user@example.com...\n"
      "FAILED\n"
      "Role  Editor was not found. Valid roles are Viewer, Editor.\n"
      "\n");
}

TEST_F(UserPolicyTest, CreatesFromAFileOnTheTargetedAccount) {
  // Both resources name account-9, which is not the targeted account, and "extra" is a member the
  // policy does not know. The body check below shows what becomes of each.
  const std::string file_text =
      R"({"ID":"mine","roles":[{"id":")" + kViewerCRN +
      R"(","displayName":"Viewer"}],)"
      R"("resources":[{"accountId":"account-9","serviceName":"kms"},{"accountId":"account-9"}],"extra":1})";
  // A name that begins with "@" is looked for under that very name.
  const std::filesystem::path at_file =
      std::filesystem::current_path() / ("@policy-" + std::to_string(::getpid()) + ".json");
  // The process ID in the name keeps test processes that share a working directory from
  // overwriting each other's file.
  Write(at_file.string(), file_text);
  // Just the file name is passed, so it has to resolve against the test's own working directory.
  // With -f the --region flag has no effect: both Region rows below stay empty.
  auto created = Zt({"user-policy-create", "ann@example.com", "-f", at_file.filename().string(),
                     "--region", "ignored"});
  // Removed before the checks, because a failed ASSERT further down returns at once and would
  // leave the file in the working directory.
  std::filesystem::remove(at_file);
  EXPECT_EQ(created.exit_code, 0) << created.err;
  EXPECT_EQ(
      created.out,
      "Creating policy under current account for user ann@example.com as user@example.com...\n"
      "OK\n"
      "User policy is successfully created\n"
      "\n"
      "                \n"
      "Policy ID:   policy-1   \n"
      "Version:     \"1\"   \n"
      "Roles:       Viewer   \n"
      "Resources:                            \n"
      "             Service Name       kms      \n"
      "             Service Instance         \n"
      "             Region                   \n"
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
  auto posts = Requests("POST", UserPolicies());
  ASSERT_EQ(posts.size(), 1u);
  // The first resource has its account replaced, account-9 becoming account-1, while the second
  // keeps account-9. "ID" is read in spite of its case and sent as "id", the missing description
  // is sent as an empty string, and "extra" is dropped. The "policy-1" printed above comes from
  // the reply, not from the file's "mine".
  EXPECT_EQ(
      posts[0].body,
      R"({"id":"mine","roles":[{"id":")" + kViewerCRN +
          R"(","displayName":"Viewer","description":""}],)"
          R"("resources":[{"serviceName":"kms","accountId":"account-1"},{"accountId":"account-9"}]})");

  // Files that cannot be a policy, or one without a resource to carry the account.
  struct Case {
    // Two messages are kept apart: one for text that cannot be taken as a policy, the other for a
    // readable policy whose resources are missing, null or empty.
    std::string name, text, message;
  } cases[] = {
      {"empty.json", "", "Policy file is not valid"},
      {"list.json", "[]", "Policy file is not valid"},
      {"number.json", R"({"roles":[{"displayName":7}]})", "Policy file is not valid"},
      {"bare.json", R"({"roles":[{"id":"Viewer"}],"resources":[{}]})", "Policy file is not valid"},
      {"cut.json", R"({"roles":[)", "Policy file is not valid"},
      {"none.json", R"({"roles":[]})", "Policy file must contain at least one resource"},
      {"null.json", R"({"resources":null})", "Policy file must contain at least one resource"},
      {"zero.json", R"({"resources":[]})", "Policy file must contain at least one resource"},
  };
  // Forgets the POST made above, so that the count of zero at the end covers the refused runs
  // alone.
  platform_.ClearRequests();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto refused =
        Zt({"user-policy-create", "ann@example.com", "--file", WritePolicyFile(c.name, c.text)});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out,
              "Creating policy under current account for user ann@example.com as "
              "user@example.com...\nFAILED\n" +
                  c.message + "\n\n");
  }
  // A "~" followed by a user name is refused with its own message, not taken as a literal file
  // name.
  auto other_home = Zt({"user-policy-create", "ann@example.com", "-f", "~bob/p.json"});
  EXPECT_NE(other_home.out.find("cannot expand user-specific home dir"), std::string::npos);
  auto missing = Zt({"user-policy-create", "ann@example.com", "-f", "~/missing.json"});
  EXPECT_EQ(missing.exit_code, 1);
  // Not even a look-up of the user goes out: the file is read and checked before the first
  // request.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::iam::testing
