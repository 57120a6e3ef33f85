/*
 * Runs service-policies against a policy store that the test fills as it goes. The listing is read
 * as JSON lines and as tables, then with a policy whose resource group cannot be found, then for a
 * shared service-ID name and an unknown one. The store keeps its contents between runs, so the
 * order of the steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServicePolicyTest, ListsAsTablesOrJsonLinesAndFailsACutListing) {
  store_.Add(ServicePolicies(), FullPolicy("p-1"), 2);
  // Null roles and empty resources pass through the JSON unchanged and must not break the table.
  store_.Add(ServicePolicies(),
             {{"id", "p-2"}, {"roles", nullptr}, {"resources", nlohmann::ordered_json::array()}});
  auto json = Zt({"service-policies", "robot", "--json"});
  EXPECT_EQ(json.exit_code, 0) << json.err;
  EXPECT_EQ(
      json.out,
      "Getting all policies of service ID robot under current account as user@example.com...\n"
      "OK\n"
      "{\"id\":\"p-1\",\"roles\":[{\"id\":\"crn:v1:zantrel:public:iam::::role:Viewer\","
      "\"displayName\":\"Viewer\",\"description\":\"Viewer "
      "role\"},{\"id\":\"crn:v1:zantrel:public:iam::::role:Editor\",\"displayName\":\"Editor\","
      "\"description\":\"Editor "
      "role\"}],\"resources\":[{\"serviceName\":\"kms\",\"region\":\"us-south\",\"accountId\":"
      "\"account-1\"},{\"resourceGroupId\":\"rg-2\"},{\"serviceName\":\"resource-controller\","
      "\"resourceType\":\"resource-group\",\"resource\":\"rg-3\"}]}\n"
      "\n"
      "{\"id\":\"p-2\",\"roles\":null,\"resources\":[]}\n"
      "\n");
  auto table = Zt({"service-policies", "robot"});
  EXPECT_EQ(table.exit_code, 0) << table.err;
  EXPECT_EQ(table.out,
            std::string("Getting all policies of service ID robot under current account as "
                        "user@example.com...\n"
                        "OK\n") +
                kListedFullAndBarePolicies);

  // The table needs the resource group's name, and rg-404 has no route. The failure comes after
  // p-3's first row is printed, so the output is cut there rather than withheld.
  store_.Add(ServicePolicies(), {{"id", "p-3"}, {"resources", {{{"resourceGroupId", "rg-404"}}}}});
  auto cut = Zt({"service-policies", "robot"});
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_EQ(cut.out.substr(cut.out.rfind("Policy ID:")),
            "Policy ID:   p-3   \n"
            "FAILED\n"
            "Error response from server. Status code: 404; description: {\"error\":\"no fake "
            "route\",\"method\":\"GET\",\"path\":\"/v1/resource_groups/rg-404\"}.\n"
            "\n");

  store_.Ensure(ServicePolicies("iam-s-2"));
  auto chosen = Zt({"service-policies", "twin", "--json"}, "1\n");
  EXPECT_EQ(chosen.exit_code, 0) << chosen.err;
  // The tail is 19 characters long: 3 for the OK line and 16 for the message, newlines included.
  EXPECT_EQ(chosen.out.substr(chosen.out.size() - 19), "OK\nNo policy found\n");
  EXPECT_EQ(Zt({"service-policies", "twin", "--json", "-f"}).exit_code, 1);
  // Unlike a user's, a service ID's listing answered with 404 is a failure.
  auto missing = Zt({"service-policies", "robot2"});
  EXPECT_EQ(missing.exit_code, 1);
}

}  // namespace
}  // namespace zt::commands::iam::testing
