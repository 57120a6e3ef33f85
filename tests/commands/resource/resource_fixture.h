// The end-to-end fixture of the resource commands: the fake platform over HTTPS serving the
// resource controller, the global catalog and the resource manager (each under a host of
// its own, reached through the *_ENDPOINT variables), and zt run with a configuration as
// "login" and "target" leave it: identity and UAA tokens, an account, a resource group and
// a region of the "zantrel" cloud.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "commands/support/logged_in_fixture.h"
#include "platform/files.h"
#include "support/golden.h"

namespace zt::commands::resource::testing {

using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

// The alias that the key and binding tests make their keys and bindings for.
constexpr const char* kAliasCrn = "crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-1";

class ResourceCommandTest : public commands::testing::LoggedInCommandTest {
 protected:
  ResourceCommandTest() : LoggedInCommandTest("resource") {
    runner_.SetEnv("RESOURCE_CONTROLLER_ENDPOINT", platform_.https_url("rc"));
    runner_.SetEnv("RESOURCE_CATALOG_ENDPOINT", platform_.https_url("catalog"));
    runner_.SetEnv("RESOURCE_MANAGER_ENDPOINT", platform_.https_url("rm"));
    runner_.SetEnv("KVRP_ENDPOINT", platform_.https_url("kvrp"));
    WriteConfiguration();
  }

  // Targeting resource group "default" (rg-1).
  void WriteConfiguration(const std::string& resource_group = R"({"GUID":"rg-1","Name":"default",
      "State":"ACTIVE","Default":true,"QuotaID":"quota-1"})") {
    WriteSession(R"("ResourceGroup":)" + resource_group + ",");
  }

  // Targets the org "acme" (org-1) and, unless `with_space` is false, the space "dev"
  // (space-1) in the Cloud Foundry file.
  void TargetOrgAndSpace(bool with_space = true) {
    std::string path = runner_.config_dir() + "/.cf/config.json";
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    text.pop_back();
    Write(path, text + R"(,"OrganizationFields":{"GUID":"org-1","Name":"acme"})" +
                    (with_space ? R"(,"SpaceFields":{"GUID":"space-1","Name":"dev"}})" : "}"));
  }

  // GET `path` of the resource controller, listing `items` in pages of `per_page`.
  void ServeInstances(const std::string& path, std::vector<std::string> items,
                      std::size_t per_page = 50) {
    api::testing::RoutePagedListing(platform_, api::testing::PageLayout::kNextURL, path,
                                    std::move(items), per_page);
  }
  // GET `path` of the catalog in its own page layout.
  void ServeCatalog(const std::string& path, std::vector<std::string> items,
                    std::size_t per_page = 50) {
    api::testing::RoutePagedListing(platform_, api::testing::PageLayout::kNext, path,
                                    std::move(items), per_page, platform_.https_url("catalog"));
  }
};

// One instance record of the resource controller.
inline std::string InstanceJson(const std::string& id, const std::string& name,
                                const std::string& location_resource,
                                const std::string& extra = "") {
  std::string target = location_resource.empty()
                           ? ""
                           : R"("target_crn":"crn:v1:zantrel:public:globalcatalog::::deployment:)" +
                                 location_resource + R"(",)";
  return R"({"id":")" + id + R"(","name":")" + name + R"(",)" + target + extra +
         R"("state":"active","type":"service_instance","resource_group_id":"rg-1",)"
         R"("region_id":"us-south","resource_id":"svc-1","resource_plan_id":"plan-1",)"
         R"("created_at":"2018-03-05T14:07:09Z"})";
}

// One resource group of the resource manager.
inline std::string GroupJson(const std::string& id, const std::string& name,
                             const std::string& linkages = "[]", bool is_default = false) {
  return R"({"id":")" + id + R"(","account_id":"account-1","name":")" + name + R"(","default":)" +
         (is_default ? "true" : "false") +
         R"(,"state":"ACTIVE","quota_id":"q-1","resource_linkages":)" + linkages + "}";
}

// One quota definition of the resource manager.
inline std::string QuotaJson(const std::string& id, const std::string& name,
                             const std::string& type = "paid") {
  return R"({"_id":")" + id + R"(","name":")" + name + R"(","type":")" + type +
         R"(","number_of_apps":-1,"instances_per_app":5,"instance_memory":"2G",)"
         R"("total_app_memory":"","number_of_service_instances":0})";
}

// An expected output kept in the fixtures beside the resource tests.
inline std::string ReadGolden(const std::string& name) {
  return zt::testing::ReadGolden("commands/resource/fixtures/" + name);
}

}  // namespace zt::commands::resource::testing
