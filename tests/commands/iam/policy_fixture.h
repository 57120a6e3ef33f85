// The fixture of the access policy commands: the identity fixture with the policy store, the
// account's users (account management) and resource groups (the resource manager), and a
// service ID "robot" (IAM ID "iam-s-1") with two of the name "twin".
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "api/support/policy_service_fixture.h"
#include "commands/iam/iam_fixture.h"

namespace zt::commands::iam::testing {

using api::testing::FakePolicyStore;
using api::testing::kEditorCRN;
using api::testing::kViewerCRN;
using api::testing::PolicyRoleJson;

// The constructor sets up the platform before a test body runs. By then the base constructor has
// written the session, and store_ is initialised although it is declared last. gtest builds a new
// fixture for each test, so policies in store_ do not carry over.
class PolicyCommandTest : public IAMCommandTest {
 protected:
  PolicyCommandTest() {
    // Has zt ask the fake host for resource groups, where the routes by group ID below answer.
    runner_.SetEnv("RESOURCE_MANAGER_ENDPOINT", platform_.https_url("resource-manager"));
    store_.Route(platform_, Host("iam"));
    ServeServiceIDs({api::testing::ServiceIDJson("s-1", "robot"),
                     api::testing::ServiceIDJson("s-2", "twin"),
                     api::testing::ServiceIDJson("s-3", "twin")});
    // rg-2 and rg-3 share the name "dev", so that name alone does not identify a group; rg-9
    // belongs to account-9 instead of account-1.
    api::testing::RouteResourceGroups(
        platform_, {api::testing::ResourceGroupJson("rg-1", "default", "account-1", true),
                    api::testing::ResourceGroupJson("rg-2", "dev", "account-1"),
                    api::testing::ResourceGroupJson("rg-3", "dev", "account-1"),
                    api::testing::ResourceGroupJson("rg-9", "other", "account-9")});
    // By ID a group has another name than in the list: rg-2 is "dev" above and "group rg-2" here.
    // The name in an output thus tells which request it came from.
    for (const char* id : {"rg-1", "rg-2", "rg-3"}) {
      platform_.RouteForHost(
          Host("resource-manager"), "GET", std::string("/v1/resource_groups/") + id,
          FakeResponse{
              200, api::testing::ResourceGroupJson(id, std::string("group ") + id, "account-1")});
    }
    platform_.RouteForHost(Host("iam"), "GET", "/acms/v1/roles", FakeResponse{200, RolesReply()});
    // Users of account-1 by user ID; "broken@example.com" has no unique ID.
    platform_.RouteForHost(
        Host("accountmanagement"), "GET", "/v1/accounts/account-1/users",
        [](const RecordedRequest& request) {
          // A user unknown here gets status 200 with an empty list, not an error.
          std::string user = request.Query("user_id");
          nlohmann::ordered_json reply{{"resources", nlohmann::ordered_json::array()}};
          if (user == "ann@example.com" || user == "a%{{b}}") {
            reply["resources"].push_back(
                nlohmann::ordered_json::parse(api::testing::AccountUserResource("m-1", user)));
            // Replaces the ID that AccountUserResource put there. It holds characters such as the
            // colon and the blank, which must be percent-encoded by the time the ID stands in a
            // policy path.
            reply["resources"][0]["metadata"]["identity"]["id"] = "qelt:ann " + user;
          } else if (user == "broken@example.com") {
            reply["resources"].push_back(
                nlohmann::ordered_json::parse(api::testing::AccountUserResource("m-2", user)));
            reply["resources"][0]["metadata"]["identity"]["id"] = "";
          }
          return FakeResponse{200, reply.dump()};
        });
  }

  static std::string RolesReply() {
    // nlohmann::json makes an object of a braced list whose elements are all pairs led by a
    // string, and an array otherwise. The two roles are objects, not such pairs, so they form an
    // array.
    return nlohmann::ordered_json{
        {"systemDefinedRoles",
         {{{"crn", kViewerCRN}, {"displayName", "Viewer"}, {"description", "Viewer role"}},
          {{"crn", kEditorCRN}, {"displayName", "Editor"}, {"description", "Editor role"}}}}}
        .dump();
  }

  // The user's collection: scope and unique ID ("qelt:ann ann@example.com") as they travel.
  static std::string UserPolicies(const std::string& unique_id = "qelt%3Aann%20ann%40example.com") {
    // unique_id is expected in encoded form. In the scope, %2F stands for the slash of
    // "a/account-1", which keeps it one path segment.
    return FakePolicyStore::Collection("a%2Faccount-1", "users", unique_id);
  }
  static std::string ServicePolicies(const std::string& iam_id = "iam-s-1") {
    return FakePolicyStore::Collection("a%2Faccount-1", "service_ids", iam_id);
  }

  // A policy with a plain resource, one on the members of rg-2 and one on the group rg-3.
  static nlohmann::ordered_json FullPolicy(const std::string& id) {
    // The second resource has just a group ID and is listed as applying to the members; the third
    // names resource-controller, the type resource-group and rg-3, and is listed as applying to
    // the group itself. The accountId of the first does not show in the listing.
    return {{"id", id},
            {"roles", {PolicyRoleJson(kViewerCRN, "Viewer"), PolicyRoleJson(kEditorCRN, "Editor")}},
            {"resources",
             {{{"serviceName", "kms"}, {"region", "us-south"}, {"accountId", "account-1"}},
              {{"resourceGroupId", "rg-2"}},
              {{"serviceName", "resource-controller"},
               {"resourceType", "resource-group"},
               {"resource", "rg-3"}}}}};
  }

  // How a listing shows FullPolicy("p-1") and then "p-2", a policy without roles or
  // resources.
  static constexpr const char* kListedFullAndBarePolicies =
      "                \n"
      "Policy ID:   p-1   \n"
      "Roles:       Viewer, Editor   \n"
      "Resources:                            \n"
      "             Service Name       kms      \n"
      "             Service Instance         \n"
      "             Region             us-south      \n"
      "             Resource Type            \n"
      "             Resource                 \n"
      "                \n"
      "                                         \n"
      "             Resource Group ID     rg-2      \n"
      "             Resource Group Name   group rg-2      \n"
      "             Memo                  Policy applies to resource group members      \n"
      "                \n"
      "                                         \n"
      "             Resource Group ID     rg-3      \n"
      "             Resource Group Name   group rg-3      \n"
      "             Memo                  Policy applies to resource group      \n"
      "                \n"
      "                \n"
      "\n"
      "                \n"
      "Policy ID:   p-2   \n"
      "Roles:       No role found   \n"
      "Resources:   No resource found   \n"
      "\n";

  std::string WritePolicyFile(const std::string& name, const std::string& text) {
    std::string path = runner_.config_dir() + "/" + name;
    Write(path, text);
    return path;
  }

  // No endpoint and no session in either configuration file.
  void LogOut() {
    // remove reports a missing file by returning false, so LogOut can run twice.
    std::filesystem::remove(runner_.config_dir() + "/.cf/config.json");
    Write(runner_.config_dir() + "/config.json",
          R"({"CheckCLIVersionDisabled":true,"UsageStatsDisabled":true})");
  }

  FakePolicyStore store_;
};

class UserPolicyTest : public PolicyCommandTest {
 protected:
  // parse throws on a body that is not JSON, which fails the test; ordered_json keeps the keys in
  // the order zt sent them.
  nlohmann::ordered_json Body(const RecordedRequest& request) {
    return nlohmann::ordered_json::parse(request.body);
  }
};

// Adds nothing but a suite name, so that these tests are filtered and reported apart from the user
// tests.
class ServicePolicyTest : public PolicyCommandTest {};

}  // namespace zt::commands::iam::testing
