#include <gtest/gtest.h>

#include "commands/iam/policy_platform.h"

namespace zt::commands::iam::testing {
namespace {

class ServicePolicyTest : public PolicyCommandTest {};

TEST_F(ServicePolicyTest, ListsAsTablesOrJsonLinesAndFailsACutListing) {
  store_.Add(ServicePolicies(), FullPolicy("p-1"), 2);
  store_.Add(ServicePolicies(), {{"id", "p-2"}, {"roles", nullptr}, {"resources", nlohmann::ordered_json::array()}});
  auto json = Zt({"service-policies", "robot", "--json"});
  EXPECT_EQ(json.exit_code, 0) << json.err;
  EXPECT_EQ(json.out, "Getting all policies of service ID robot under current account as user@example.com...\n"
            "OK\n"
            "{\"id\":\"p-1\",\"roles\":[{\"id\":\"crn:v1:zantrel:public:iam::::role:Viewer\",\"displayName\":\"Viewer\",\"description\":\"Viewer role\"},{\"id\":\"crn:v1:zantrel:public:iam::::role:Editor\",\"displayName\":\"Editor\",\"description\":\"Editor role\"}],\"resources\":[{\"serviceName\":\"kms\",\"region\":\"us-south\",\"accountId\":\"account-1\"},{\"resourceGroupId\":\"rg-2\"},{\"serviceName\":\"resource-controller\",\"resourceType\":\"resource-group\",\"resource\":\"rg-3\"}]}\n"
            "\n"
            "{\"id\":\"p-2\",\"roles\":null,\"resources\":[]}\n"
            "\n");
  auto table = Zt({"service-policies", "robot"});
  EXPECT_EQ(table.exit_code, 0) << table.err;
  EXPECT_EQ(table.out, std::string("Getting all policies of service ID robot under current account as "
                                    "user@example.com...\n"
                                    "OK\n") +
                           kListedFullAndBarePolicies);

  store_.Add(ServicePolicies(), {{"id", "p-3"}, {"resources", {{{"resourceGroupId", "rg-404"}}}}});
  auto cut = Zt({"service-policies", "robot"});
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_EQ(cut.out.substr(cut.out.rfind("Policy ID:")), "Policy ID:   p-3   \n"
            "FAILED\n"
            "Error response from server. Status code: 404; description: {\"error\":\"no fake route\",\"method\":\"GET\",\"path\":\"/v1/resource_groups/rg-404\"}.\n"
            "\n");

  store_.Ensure(ServicePolicies("iam-s-2"));
  auto chosen = Zt({"service-policies", "twin", "--json"}, "1\n");
  EXPECT_EQ(chosen.exit_code, 0) << chosen.err;
  EXPECT_EQ(chosen.out.substr(chosen.out.size() - 19), "OK\nNo policy found\n");
  EXPECT_EQ(Zt({"service-policies", "twin", "--json", "-f"}).exit_code, 1);
  // Unlike a user's, a service ID's listing answered with 404 is a failure.
  auto missing = Zt({"service-policies", "robot2"});
  EXPECT_EQ(missing.exit_code, 1);
}

TEST_F(ServicePolicyTest, ShowsOnePolicyWithItsVersionOrAsJson) {
  store_.Add(ServicePolicies(), {{"id", "p-1"}, {"roles", {PolicyRoleJson(kViewerCRN, "Viewer")}},
                                 {"resources", {{{"serviceName", "kms"}, {"region", "%s{{x}}"}}}}}, 5);
  auto shown = Zt({"service-policy", "robot", "p-1"});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(shown.out, "Getting policy p-1 of service ID robot under current account as user@example.com...\n"
            "OK\n"
            "                \n"
            "Policy ID:   p-1   \n"
            "Version:     \"5\"   \n"
            "Roles:       Viewer   \n"
            "Resources:                            \n"
            "             Service Name       kms      \n"
            "             Service Instance         \n"
            "             Region             %s{{x}}      \n"
            "             Resource Type            \n"
            "             Resource                 \n"
            "                \n"
            "                \n"
            "\n");
  auto json = Zt({"service-policy", "robot", "p-1", "--json"});
  EXPECT_EQ(json.exit_code, 0) << json.err;
  EXPECT_EQ(json.out, "Getting policy p-1 of service ID robot under current account as user@example.com...\n"
            "OK\n"
            "{\"id\":\"p-1\",\"roles\":[{\"id\":\"crn:v1:zantrel:public:iam::::role:Viewer\",\"displayName\":\"Viewer\",\"description\":\"Viewer role\"}],\"resources\":[{\"serviceName\":\"kms\",\"region\":\"%s{{x}}\"}]}\n");
}

TEST_F(ServicePolicyTest, CreatesAndUpdatesOnTheTargetedAccount) {
  auto created = Zt({"service-policy-create", "robot", "-r", "Viewer", "--service-name", "",
                     "--resource-group-id", "rg-1"});
  EXPECT_EQ(created.exit_code, 0) << created.err;
  EXPECT_EQ(created.out, "Creating policy under current account for service ID robot as user@example.com...\n"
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
  EXPECT_EQ(posts[0].body, R"({"roles":[{"id":")" + kViewerCRN +
                               R"(","displayName":"Viewer","description":"Viewer role"}],)"
                               R"("resources":[{"accountId":"account-1","resourceGroupId":"rg-1"}]})");

  const std::string file = WritePolicyFile(
      "p.json", R"({"resources":[{"accountId":"account-9","region":"eu-de"},{"accountId":"account-9"}]})");
  auto updated = Zt({"service-policy-update", "robot", "policy-1", "--file", file});
  EXPECT_EQ(updated.exit_code, 0) << updated.err;
  EXPECT_EQ(updated.out, "Updating policy policy-1 under current account for service ID robot as user@example.com...\n"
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
            "             Region             eu-de      \n"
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
  EXPECT_EQ(puts[0].Header("If-Match"), "\"1\"");
  EXPECT_EQ(puts[0].body, R"({"roles":null,"resources":[{"region":"eu-de","accountId":"account-1"},{"accountId":"account-9"}]})");

  // A given version is sent; "--region" alone passes the flag checks and looks up the
  // empty role name.
  auto stale = Zt({"service-policy-update", "robot", "policy-1", "-v", "\"1\"", "-f", file});
  EXPECT_EQ(stale.exit_code, 1);
  EXPECT_EQ(Requests("PUT").back().Header("If-Match"), "\"1\"");
  auto no_role = Zt({"service-policy-update", "robot", "policy-1", "--region", "eu-de"});
  EXPECT_EQ(no_role.exit_code, 1);
  EXPECT_EQ(no_role.out, "Updating policy policy-1 under current account for service ID robot as user@example.com...\n"
            "FAILED\n"
            "Role  was not found. Valid roles are Viewer, Editor.\n"
            "\n");
  EXPECT_EQ(Requests("PUT").size(), 2u);
}

TEST_F(ServicePolicyTest, AsksBeforeTheLookUpAndDeletesTheChosenServiceIDsPolicy) {
  store_.Add(ServicePolicies("iam-s-3"), FullPolicy("p-1"));
  auto no = Zt({"service-policy-delete", "twin", "p-1"}, "no\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_EQ(no.out, "Really delete policy p-1 of service ID twin under current account ?> no\n"
            "Delete cancelled\n");
  EXPECT_EQ(platform_.RequestCount(), 0u);
  auto chosen = Zt({"service-policy-delete", "twin", "p-1"}, "y\n2\n");
  EXPECT_EQ(chosen.exit_code, 0) << chosen.err;
  EXPECT_EQ(chosen.out, "Really delete policy p-1 of service ID twin under current account ?> y\n"
            "Deleting policy p-1 under current account for service ID twin as user@example.com...\n"
            "\n"
            "Multiple service IDs found. Please select one:\n"
            "Index   UUID   Name   Description   Created At              Last Updated   \n"
            "1       s-2    twin                 2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
            "2       s-3    twin                 2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
            "\n"
            "Enter a number [1..2]:> 2\n"
            "OK\n"
            "Policy p-1 is successfully deleted\n");
  EXPECT_TRUE(store_.Policies(ServicePolicies("iam-s-3")).empty());
  auto several = Zt({"service-policy-delete", "twin", "p-1", "-f"});
  EXPECT_EQ(several.exit_code, 1);
  EXPECT_EQ(several.out, "Deleting policy p-1 under current account for service ID twin as user@example.com...\n"
            "FAILED\n"
            "Multiple service IDs found for service name twin\n"
            "\n");
  (void)Zt({"service-policy-delete", "robot", "..", "-f"});
  EXPECT_EQ(Requests("DELETE").back().path, ServicePolicies() + "/%2E%2E");
}

TEST_F(ServicePolicyTest, RefusesFlagSetsBeforeTheSessionCheck) {
  const std::string create_rule =
      "Specify a JSON file through '-f, --file', or through other flags including '-roles', "
      "'--service-name', '--service-instance', '--resource-type', '--resource', "
      "'--resource-group-name' and '--resource-group-id'";
  const std::string update_rule =
      "Specify either a JSON file of policy definition or at least one attribute to be updated";
  const std::string one_group =
      "Only need to specify either '--resource-group-name' or '--resource-group-id'";
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"service-policy-create", "s"}, create_rule},
      {{"service-policy-create", "s", "--resource-type", "t"}, create_rule},
      {{"service-policy-create", "s", "-f", "p.json", "-r", "Viewer"}, create_rule},
      {{"service-policy-create", "s", "--service-name", "kms", "-F"}, "'--roles' is required"},
      {{"service-policy-create", "s", "-r", "V", "--resource-group-name", "a",
        "--resource-group-id", "b"}, one_group},
      {{"service-policy-update", "s", "p"}, update_rule},
      {{"service-policy-update", "s", "p", "-f", "p.json", "--region", "r"}, update_rule},
      {{"service-policy-update", "s", "p", "--resource-group-name", "a", "--resource-group-id",
        "b"}, one_group},
  };
  EXPECT_EQ(Zt({"service-policies"}).exit_code, 2);
  EXPECT_EQ(Zt({"service-policy", "s", "p", "q"}).exit_code, 2);
  for (bool logged_in : {true, false}) {
    if (!logged_in) LogOut();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.words[0] + " " + c.message);
      auto refused = Zt(c.words);
      EXPECT_EQ(refused.exit_code, 1);
      EXPECT_EQ(refused.out, "FAILED\n" + c.message + "\n\n") << refused.err;
    }
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::iam::testing
