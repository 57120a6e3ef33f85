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

#include <string>

#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/zt_runner.h"

namespace zt::testing {

inline constexpr const char* kInfraUserName = "sk-user";
inline std::string InfraApiKey() { return std::string(64, 'a'); }
// Where the plug-in keeps its login, below zt's configuration directory.
inline std::string InfraSettingsPath(const std::string& config_dir) {
  return config_dir + "/plugins/skarneth/config.json";
}

// The plug-in's login to `endpoint` as an API-key login stores it (owner-only file).
void StoreInfraApiKeyLogin(const std::string& config_dir, const std::string& endpoint);

class InfraEndToEnd : public ::testing::Test {
 protected:
  static constexpr const char* kUserName = kInfraUserName;
  static std::string ApiKey() { return InfraApiKey(); }

  InfraEndToEnd() : api_(platform_) {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.rest_endpoint());
    StoreInfraApiKeyLogin(zt_.config_dir(), api_.rest_endpoint());
  }

  std::string SettingsPath() const { return InfraSettingsPath(zt_.config_dir()); }

  FakePlatform platform_;
  FakeInfraApi api_;
  ZtRunner zt_;
};

}  // namespace zt::testing
