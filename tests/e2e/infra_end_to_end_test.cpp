// The frame that the "zt sk" command tests build on (support/infra_end_to_end.h).
#include "support/infra_end_to_end.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace zt::testing {
namespace {

nlohmann::json Read(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

class InfraEndToEndTest : public InfraEndToEnd {};

// The stored login is the one an API-key login leaves, so the commands run as after one.
TEST_F(InfraEndToEndTest, StoresWhatAnApiKeyLoginStores) {
  nlohmann::json stored = Read(SettingsPath());
  api_.Rest("GET", "Skarneth_Account/getCurrentUser.json", {200, R"({"id":55})"});
  auto login = zt_.Run({"sk", "init", "-a", api_.rest_endpoint(), "-u", kUserName, "-p", ApiKey()});
  ASSERT_EQ(login.exit_code, 0) << login.err;
  EXPECT_EQ(Read(SettingsPath()), stored);
  auto checks = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Account/getCurrentUser.json");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].scheme, "https");
}

}  // namespace
}  // namespace zt::testing
