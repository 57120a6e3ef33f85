// Shared by the platform-service tests: a configuration store in a temporary directory and
// an environment variable set for the length of one test.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "sdk/configuration/core_config/repository.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::api::testing {

namespace core_config = sdk::configuration::core_config;

// A fresh store over two files of its own directory.
class TestConfig {
 public:
  TestConfig()
      : config_(core_config::NewCoreConfigFromPath(
            dir_.Path(".cf/config.json"), dir_.Path("config.json"), [](const Error&) {})) {}

  core_config::ReadWriter& operator*() { return *config_; }
  core_config::ReadWriter* operator->() { return config_.get(); }
  core_config::ReadWriter& get() { return *config_; }
  const zt::testing::TempDir& dir() const { return dir_; }

 private:
  zt::testing::TempDir dir_;
  std::unique_ptr<core_config::ReadWriter> config_;
};

// Sets (or, with nullopt, unsets) a variable and restores the earlier state afterwards.
using zt::testing::ScopedEnv;

}  // namespace zt::api::testing
