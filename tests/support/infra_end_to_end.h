// The end-to-end frame of the "zt sk" commands: the built zt with a stored API-key login
// to the fake infrastructure API over HTTPS, as "zt sk init -a ... -u ... -p ..." leaves it,
// and ENV_SK_API_ENDPOINT at the fake's REST endpoint. Answer the calls with api_.Rest,
// api_.XmlRpcValue or api_.AnswerAll, then run the command:
//
//   class VlanListTest : public zt::testing::InfraEndToEnd {};
//   TEST_F(VlanListTest, ...) {
//     api_.Rest("GET", "Skarneth_Account/getNetworkVlans.json", {200, "[]"});
//     auto result = zt_.Run({"sk", "vlan", "list"});
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/zt_runner.h"

namespace zt::testing {

class InfraEndToEnd : public ::testing::Test {
 protected:
  static constexpr const char* kUserName = "sk-user";
  static std::string ApiKey() { return std::string(64, 'a'); }

  InfraEndToEnd() : api_(platform_) {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.rest_endpoint());
    std::filesystem::create_directories(zt_.config_dir() + "/plugins/skarneth");
    std::ofstream(SettingsPath()) << nlohmann::json{{"SkarnethApiEndpoint", api_.rest_endpoint()},
                                                    {"SkarnethApiKey", ApiKey()},
                                                    {"SkarnethUsername", kUserName}}
                                         .dump();
    std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write);
  }

  // Where the plug-in keeps its login.
  std::string SettingsPath() const { return zt_.config_dir() + "/plugins/skarneth/config.json"; }

  FakePlatform platform_;
  FakeInfraApi api_;
  ZtRunner zt_;
};

}  // namespace zt::testing
