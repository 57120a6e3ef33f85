#include <gtest/gtest.h>

#include <filesystem>

#include "commands/iam/policy_platform.h"

namespace zt::commands::iam::testing {
namespace {

class UserPolicyTest : public PolicyCommandTest {
 protected:
  nlohmann::ordered_json Body(const RecordedRequest& request) {
    return nlohmann::ordered_json::parse(request.body);
  }
};

TEST_F(UserPolicyTest, ListsEveryBlockAndStopsAtAFailedGroupLookUp) {
  store_.Add(UserPolicies(), FullPolicy("p-1"));
  store_.Add(UserPolicies(), {{"id", "p-2"}, {"roles", nlohmann::ordered_json::array()}});
  // Both listings show p-1 and p-2 alike; the second then stops at p-3's group.
  const std::string listed_p1_p2 =
      std::string("Getting policies of user ann@example.com under current account as "
                  "user@example.com...\n"
                  "OK\n") +
      kListedFullAndBarePolicies;
  auto listed = Zt({"user-policies", "ann@example.com"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out, listed_p1_p2);
  EXPECT_EQ(Requests("GET", UserPolicies()).size(), 1u);

  store_.Add(UserPolicies(), {{"id", "p-3"}, {"resources", {{{"resourceGroupId", "rg-404"}}}}});
  auto cut = Zt({"user-policies", "ann@example.com"});
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_EQ(cut.out, listed_p1_p2 +
            "                \n"
            "Policy ID:   p-3   \n"
            "FAILED\n"
            "Error response from server. Status code: 404; description: {\"error\":\"no fake route\",\"method\":\"GET\",\"path\":\"/v1/resource_groups/rg-404\"}.\n"
            "\n");

  // No policies at all (a 404), an unknown user, a user without a unique ID.
  auto none = Zt({"user-policies", "a%{{b}}"});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "Getting policies of user a%{{b}} under current account as user@example.com...\n"
            "OK\n"
            "No policy found\n");
  auto unknown = Zt({"user-policies", "bob@example.com"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out, "Getting policies of user bob@example.com under current account as user@example.com...\n"
            "FAILED\n"
            "User bob@example.com is not found under current account account-1\n"
            "\n");
  auto broken = Zt({"user-policy", "broken@example.com", "p-1"});
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_EQ(broken.out, "Getting policy p-1 of user broken@example.com under current account as user@example.com...\n"
            "FAILED\n"
            "Invalid state of user broken@example.com. Check the user account.\n"
            "\n");
}

TEST_F(UserPolicyTest, ShowsOnePolicyWithItsVersion) {
  store_.Add(UserPolicies(), {{"id", "p-1"}, {"roles", {PolicyRoleJson(kViewerCRN, "Viewer")}},
                              {"resources", {{{"region", "eu-de"}}}}}, 7);
  auto shown = Zt({"user-policy", "ann@example.com", "p-1"});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(shown.out, "Getting policy p-1 of user ann@example.com under current account as user@example.com...\n"
            "OK\n"
            "                \n"
            "Policy ID:   p-1   \n"
            "Version:     \"7\"   \n"
            "Roles:       Viewer   \n"
            "Resources:                            \n"
            "             Service Name             \n"
            "             Service Instance         \n"
            "             Region             eu-de      \n"
            "             Resource Type            \n"
            "             Resource                 \n"
            "                \n"
            "                \n"
            "\n");
  // "." and ".." never fold the path onto another resource.
  (void)Zt({"user-policy", "ann@example.com", ".."});
  EXPECT_EQ(platform_.LastRequest().path, UserPolicies() + "/%2E%2E");
}

TEST_F(UserPolicyTest, CreatesFromFlagsWithTheChosenResourceGroup) {
  struct Case {
    std::string input;
    int exit_code;
    std::string out;
  } cases[] = {
      {"3\n2\n", 0, "Creating policy under current account for user ann@example.com as user@example.com...\n"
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
      {"", 1, "Creating policy under current account for user ann@example.com as user@example.com...\n"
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
    auto created = Zt({"user-policy-create", "ann@example.com", "--roles", "Viewer,Editor",
                       "--region", "", "--resource-group-name", "dev"},
                      c.input);
    EXPECT_EQ(created.exit_code, c.exit_code) << created.err;
    EXPECT_EQ(created.out, c.out);
  }
  auto posts = Requests("POST", UserPolicies());
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].body,
            R"({"roles":[{"id":")" + kViewerCRN + R"(","displayName":"Viewer","description":"Viewer role"},)"
            R"({"id":")" + kEditorCRN + R"(","displayName":"Editor","description":"Editor role"}],)"
            R"("resources":[{"accountId":"account-1","resourceGroupId":"rg-3"}]})");
  // The group look-up asks only for the targeted account's groups.
  EXPECT_EQ(Requests("GET", "/v1/resource_groups")[0].Query("account_id"), "account-1");

  auto unknown = Zt({"user-policy-create", "ann@example.com", "--roles", "Viewer, Editor"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out, "Creating policy under current account for user ann@example.com as user@example.com...\n"
            "FAILED\n"
            "Role  Editor was not found. Valid roles are Viewer, Editor.\n"
            "\n");
}

TEST_F(UserPolicyTest, CreatesFromAFileOnTheTargetedAccount) {
  const std::string file_text =
      R"({"ID":"mine","roles":[{"id":")" + kViewerCRN + R"(","displayName":"Viewer"}],)"
      R"("resources":[{"accountId":"account-9","serviceName":"kms"},{"accountId":"account-9"}],"extra":1})";
  // A name that begins with "@" is looked for under that very name.
  const std::filesystem::path at_file =
      std::filesystem::current_path() / ("@policy-" + std::to_string(::getpid()) + ".json");
  Write(at_file.string(), file_text);
  auto created = Zt({"user-policy-create", "ann@example.com", "-f", at_file.filename().string(),
                     "--region", "ignored"});
  std::filesystem::remove(at_file);
  EXPECT_EQ(created.exit_code, 0) << created.err;
  EXPECT_EQ(created.out, "Creating policy under current account for user ann@example.com as user@example.com...\n"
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
  EXPECT_EQ(posts[0].body,
            R"({"id":"mine","roles":[{"id":")" + kViewerCRN + R"(","displayName":"Viewer","description":""}],)"
            R"("resources":[{"serviceName":"kms","accountId":"account-1"},{"accountId":"account-9"}]})");

  // Files that cannot be a policy, or one without a resource to carry the account.
  struct Case {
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
  platform_.ClearRequests();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto refused = Zt({"user-policy-create", "ann@example.com", "--file", WritePolicyFile(c.name, c.text)});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out, "Creating policy under current account for user ann@example.com as "
                           "user@example.com...\nFAILED\n" + c.message + "\n\n");
  }
  auto other_home = Zt({"user-policy-create", "ann@example.com", "-f", "~bob/p.json"});
  EXPECT_NE(other_home.out.find("cannot expand user-specific home dir"), std::string::npos);
  auto missing = Zt({"user-policy-create", "ann@example.com", "-f", "~/missing.json"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(UserPolicyTest, UpdatesWithTheStoredOrTheGivenVersion) {
  store_.Add(UserPolicies(), FullPolicy("p-1"), 3);
  auto updated = Zt({"user-policy-update", "ann@example.com", "p-1", "--roles", "Editor"});
  EXPECT_EQ(updated.exit_code, 0) << updated.err;
  EXPECT_EQ(updated.out, "Updating policy under current account for user ann@example.com as user@example.com...\n"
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
  EXPECT_EQ(puts[0].Header("If-Match"), "\"3\"");
  EXPECT_EQ(puts[0].body, R"({"roles":[{"id":")" + kEditorCRN +
                              R"(","displayName":"Editor","description":"Editor role"}],)"
                              R"("resources":[{"accountId":"account-1"}]})");

  // An empty version takes the stored one; a given one is sent, and a stale one refused.
  EXPECT_EQ(Zt({"user-policy-update", "ann@example.com", "p-1", "--roles", "Editor", "--version", ""}).exit_code, 0);
  EXPECT_EQ(Requests("PUT", UserPolicies() + "/p-1").back().Header("If-Match"), "\"4\"");
  auto stale = Zt({"user-policy-update", "ann@example.com", "p-1", "--roles", "Editor", "-v", "\"4\""});
  EXPECT_EQ(stale.exit_code, 1);
  EXPECT_EQ(stale.out, "Updating policy under current account for user ann@example.com as user@example.com...\n"
            "FAILED\n"
            "Error response from server. Status code: 412; description: PRECONDITION Policy p-1 was changed by someone else.\n"
            "\n");
  EXPECT_EQ(Requests("GET", UserPolicies() + "/p-1").size(), 3u);
}

TEST_F(UserPolicyTest, DeletesAfterAYesOrWithForce) {
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    std::size_t deletes;
  } cases[] = {
      {{"user-policy-delete", "ann@example.com", "p-1"}, "n\n", 0, "Do you really want to remove policy p-1 under current account for user ann@example.com?(Y/N)> n\n"
            "Delete cancelled\n", 0},
      {{"user-policy-delete", "ann@example.com", "p-1"}, "maybe\n", 1, "Do you really want to remove policy p-1 under current account for user ann@example.com?(Y/N)> maybe\n"
            "FAILED\n"
            "input must be 'y', 'n', 'yes' or 'no'\n"
            "\n", 0},
      {{"user-policy-delete", "ann@example.com", "p-1"}, "yes\n", 0, "Do you really want to remove policy p-1 under current account for user ann@example.com?(Y/N)> yes\n"
            "Deleting policy p-1 under current account for user ann@example.com as user@example.com...\n"
            "OK\n"
            "Policy p-1 was successfully deleted\n", 1},
      {{"user-policy-delete", "ann@example.com", "p-2", "-f"}, "", 0, "Deleting policy p-2 under current account for user ann@example.com as user@example.com...\n"
            "OK\n"
            "Policy p-2 was successfully deleted\n", 2},
  };
  store_.Add(UserPolicies(), FullPolicy("p-1"));
  store_.Add(UserPolicies(), FullPolicy("p-2"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    auto deleted = Zt(c.words, c.input);
    EXPECT_EQ(deleted.exit_code, c.exit_code) << deleted.err;
    EXPECT_EQ(deleted.out, c.out);
    EXPECT_EQ(Requests("DELETE").size(), c.deletes);
  }
  EXPECT_TRUE(store_.Policies(UserPolicies()).empty());
}

TEST_F(UserPolicyTest, RefusesFlagSetsAfterTheSessionCheck) {
  const std::string file_or_flags =
      "Specify a JSON file through '-f, --file', or through other flags including '-roles', "
      "'--service-name', '--service-instance', '--resource-type', '--resource', "
      "'--resource-group-name' and '--resource-group-id'";
  const std::string one_group =
      "Only need to specify either '--resource-group-name' or '--resource-group-id'";
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"user-policy-create", "u"}, file_or_flags},
      {{"user-policy-create", "u", "--region", "r"}, file_or_flags},
      {{"user-policy-create", "u", "-f", "p.json", "--roles", "Viewer"}, file_or_flags},
      {{"user-policy-create", "u", "--service-name", "kms"}, "'--roles' is required"},
      {{"user-policy-create", "u", "--roles", "V", "--resource-group-name", "a",
        "--resource-group-id", "b"}, one_group},
      {{"user-policy-update", "u", "p", "--version", "1"}, file_or_flags},
      {{"user-policy-update", "u", "p", "--resource-group-name", "a", "--resource-group-id", "b"},
       one_group},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.message);
    auto refused = Zt(c.words);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out, "FAILED\n" + c.message + "\n\n");
  }
  EXPECT_EQ(Zt({"user-policies", "a", "b"}).exit_code, 2);
  EXPECT_EQ(Zt({"user-policy-delete", "a"}).exit_code, 2);
  EXPECT_EQ(platform_.RequestCount(), 0u);
  // Without a login the session check speaks first.
  LogOut();
  for (const Case& c : cases) {
    auto refused = Zt(c.words);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out.find(c.message), std::string::npos) << refused.out;
  }
}

}  // namespace
}  // namespace zt::commands::iam::testing
