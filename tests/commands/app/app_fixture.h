// The built zt copied beside the fake recorder as its Cloud Foundry tool, over a stored
// session of the chosen depth.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "sdk/configuration/core_config/repository.h"
#include "support/zt_runner.h"

namespace zt::commands::app::testing {

namespace fs = std::filesystem;
using zt::testing::ReadRecordLines;
using zt::testing::TempDir;
using zt::testing::ZtResult;
using zt::testing::ZtRunner;

enum class Target { kNone, kEndpoint, kLoggedIn, kOrg, kSpace };

class InstalledZtTest : public ::testing::Test {
 protected:
  InstalledZtTest() {
    fs::create_directories(dir_.Path("bin/cfcli"));
    fs::copy_file(ZtRunner::BinaryPath(), dir_.Path("bin/zt"));
    fs::copy_file(ZtRunner::FakePath("fake_recorder"), dir_.Path("bin/cfcli/cf"));
    zt_.PrependPath(dir_.Path("bin"));
    zt_.SetEnv("FAKE_RECORD_FILE", record_file());
    zt_.SetEnv("ZANTREL_COLOR", "false");
  }

  // The stored session, as api, login and target leave it (no network is needed: the
  // console endpoint keeps the API configuration from being refreshed).
  void SetTarget(Target target, const std::string& api = "https://api.zt.localhost",
                 const std::string& console = "https://console.zt.localhost") {
    // The files as a first run leaves them.
    ASSERT_EQ(Zt({"--version"}).exit_code, 0);
    fs::create_directories(zt_.config_dir() + "/.cf");
    auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
        zt_.config_dir() + "/.cf/config.json", zt_.config_dir() + "/config.json",
        [](const Error&) {});
    if (target >= Target::kEndpoint) {
      config->SetAPIEndpoint(api);
      config->SetAPIVersion("2.92.0");
      config->SetConsoleEndpoint(console);
    }
    if (target >= Target::kLoggedIn) config->SetUAAToken("bearer uaa-token");
    if (target >= Target::kOrg) config->SetOrganizationFields({"org-guid", "org", {}});
    if (target >= Target::kSpace) config->SetSpaceFields({"space-guid", "dev", false});
  }

  ZtResult Zt(const std::vector<std::string>& args, const std::string& input = "") {
    return zt_.RunProgram("zt", args, input);
  }
  std::string record_file() const { return dir_.Path("record.jsonl"); }
  // The words of each start of the tool, in order.
  std::vector<nlohmann::json> ToolRuns() const;

  TempDir dir_;
  ZtRunner zt_;
};

}  // namespace zt::commands::app::testing
