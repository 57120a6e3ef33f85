// The end-to-end ground of the resource commands: the fake platform over HTTPS serving the
// resource controller, the global catalog and the resource manager (each under a host of
// its own, reached through the *_ENDPOINT variables), and zt run with a configuration as
// "login" and "target" leave it: identity and UAA tokens, an account, a resource group and
// a region of the "zantrel" cloud.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "api/support/platform_routes.h"
#include "platform/files.h"
#include "support/fake_platform.h"
#include "support/zt_runner.h"

namespace zt::commands::resource::testing {

using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

class ResourceCommandTest : public ::testing::Test {
 protected:
  ResourceCommandTest() {
    runner_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    runner_.SetEnv("RESOURCE_CONTROLLER_ENDPOINT", platform_.https_url("rc"));
    runner_.SetEnv("RESOURCE_CATALOG_ENDPOINT", platform_.https_url("catalog"));
    runner_.SetEnv("RESOURCE_MANAGER_ENDPOINT", platform_.https_url("rm"));
    runner_.SetEnv("KVRP_ENDPOINT", platform_.https_url("kvrp"));
    WriteConfiguration();
  }

  // The user "user@example.com" logged in to account "Zantrel Test" (account-1) and
  // targeting resource group "default" (rg-1).
  void WriteConfiguration(const std::string& resource_group = R"({"GUID":"rg-1","Name":"default",
      "State":"ACTIVE","Default":true,"QuotaID":"quota-1"})") {
    std::string dir = runner_.config_dir();
    ASSERT_TRUE(platform::CreateDirectories(dir + "/.cf", 0700).has_value());
    std::string iam = zt::testing::MintToken(
        R"({"iam_id":"iam-user-1","email":"user@example.com","account":{"bss":"account-1"}})");
    std::string uaa = zt::testing::MintToken(
        R"({"user_name":"user@example.com","email":"user@example.com","user_id":"uaa-user-1"})");
    Write(dir + "/config.json",
          R"({"ConsoleEndpoint":")" + platform_.https_url("console") +
              R"(","Region":"us-south","RegionID":"qelt:rk:us-south","RegionType":"public",)"
              R"("IAMEndpoint":")" +
              platform_.https_url("iam") + R"(","IAMID":"iam-user-1","IAMToken":"bearer )" + iam +
              R"(","IAMRefreshToken":"iam-refresh","Account":{"GUID":"account-1",)"
              R"("Name":"Zantrel Test","Owner":"user@example.com"},"ResourceGroup":)" +
              resource_group + R"(,"CheckCLIVersionDisabled":true,"UsageStatsDisabled":true})");
    Write(dir + "/.cf/config.json",
          R"({"ConfigVersion":3,"APIVersion":"2.75.0","Target":")" + platform_.https_url("api") +
              R"(","AuthorizationEndpoint":")" + platform_.https_url("login") +
              R"(","UaaEndpoint":")" + platform_.https_url("uaa") + R"(","AccessToken":"bearer )" +
              uaa + R"(","RefreshToken":"uaa-refresh"})");
  }

  ZtResult Zt(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), "resource");
    return runner_.Run(words, input);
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

  std::vector<RecordedRequest> Requests(const std::string& method, const std::string& path) const {
    return platform_.RequestsTo(method, path);
  }

  static std::string Host(const std::string& label) { return label + ".zt.localhost"; }

  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  FakePlatform platform_;
  zt::testing::ZtRunner runner_;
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

}  // namespace zt::commands::resource::testing
