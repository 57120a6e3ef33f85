// Shared by the platform-service tests: a configuration store in a temporary directory and
// an environment variable set for the length of one test.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "sdk/configuration/core_config/repository.h"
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
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace zt::api::testing
