// What the runner tests share: a configuration store in a temporary directory, a console
// UI over a string, and a stand-in usage-analytics collector that keeps the record.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/analytics/analytics.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"
#include "support/temp_dir.h"

namespace zt::cli::testing {

// A collector program that writes the record it is given to a file.
class RecordingCollector {
 public:
  RecordingCollector() {
    script_ = dir_.Write(
        "collector", "#!/bin/sh\nprintf '%s' \"$2\" > '" + dir_.Path("record.tmp") + "' && mv '" +
                         dir_.Path("record.tmp") + "' '" + dir_.Path("record") + "'\n");
    ::chmod(script_.c_str(), 0755);
  }

  runtime::analytics::Settings Settings() const {
    runtime::analytics::Settings settings = runtime::analytics::DefaultSettings();
    settings.Collector = script_;
    return settings;
  }

  // The collector is not waited for by the program: poll for its record (the limit only
  // guards against a hung test).
  std::optional<std::string> WaitForRecord() const {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    struct stat info;
    while (std::chrono::steady_clock::now() < give_up) {
      if (::stat(dir_.Path("record").c_str(), &info) == 0) return dir_.Read("record");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

 private:
  zt::testing::TempDir dir_;
  std::string script_;
};

struct TestConsole {
  sdk::terminal::StringInput input{""};
  std::ostringstream out;
  std::unique_ptr<sdk::terminal::UI> ui = sdk::terminal::NewUI(input, out);
};

inline std::unique_ptr<sdk::configuration::core_config::ReadWriter> NewTestConfig(
    const zt::testing::TempDir& dir) {
  return sdk::configuration::core_config::NewCoreConfigFromPath(
      dir.Path("cf/config.json"), dir.Path("config.json"), [](const Error&) {});
}

}  // namespace zt::cli::testing
