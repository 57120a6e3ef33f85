// Running a plug-in command: the plug-in must accept this CLI's version, the stored API
// information must be complete, the run is recorded for usage analytics, and the plug-in
// runs as a child process on the same console, the shell catching console interrupts
// while the child gets them. The child's exit code becomes the program's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/cmdline.h"
#include "cli/core_runner.h"
#include "platform/env.h"
#include "plugins/repository/plugin_repository.h"
#include "runtime/analytics/analytics.h"
#include "sdk/plugin/plugin.h"

namespace zt::cli {

// "Zantrel CLI <version> or later is required to run plug-in '<name>'. Run '<cli> update'
// to update your CLI and try again." when this CLI is older than the plug-in's minimum.
Status checkPluginMinCLIVersion(const sdk::plugin::PluginMetadata& metadata,
                                const std::string& cli_name);

// The usage record's command: the namespace and the command's name (for a catch-all
// command, the first word instead), the declared flag names given before "--", the
// plug-in's name and version.
runtime::analytics::Command analyticsCommand(
    const sdk::plugin::PluginMetadata& metadata,
    const runtime::command_registry::CommandMetadata& command,
    const std::vector<std::string>& args);

// How a plug-in child is started.
struct PluginLaunch {
  std::string program;
  std::vector<std::string> args;
  platform::Environment environment;
};

struct PluginRunnerSettings {
  // This program, for the "run-builtin" child of a built-in plug-in.
  std::string program;
  // Passed to the child as ZANTREL_CLI.
  std::string cli_name;
  APIConfigCheck check;  // empty: checkAndRefreshAPIConfig
  runtime::analytics::Settings analytics = runtime::analytics::DefaultSettings();
  // Runs the child and gives its exit code; empty: on the console, waited for.
  std::function<Result<int>(const PluginLaunch&)> launch;
};

// The child of a command: an installed plug-in's executable with the words, or this
// program with "run-builtin", the plug-in's name and the words; the environment gains
// ZANTREL_PLUGIN_NAMESPACE and ZANTREL_CLI, and CF_HOME for an installed plug-in.
PluginLaunch pluginLaunch(const std::string& plugin_name, const std::vector<std::string>& words,
                          bool is_external, const std::string& command_namespace,
                          const PluginRunnerSettings& settings);

class pluginRunner final : public PluginRunner {
 public:
  pluginRunner(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config,
               plugins::repository::PluginRepository& plugin_repo, PluginRunnerSettings settings);

  // An error before the child starts (unknown plug-in, CLI too old, failed refresh);
  // afterwards an exit error with the child's non-zero code (1 and "FAILED" when it could
  // not be run), or success.
  Status Run(const runtime::command_registry::CommandMetadata& command,
             const std::vector<std::string>& args) override;

 private:
  // The metadata of the command's plug-in; none when it is gone.
  std::optional<sdk::plugin::PluginMetadata> ownerMetadata(
      const runtime::command_registry::Plugin& owner);
  int runPluginBinary(const std::string& plugin_name, const std::vector<std::string>& words,
                      bool is_external, const std::string& command_namespace);

  sdk::terminal::UI& ui;
  sdk::configuration::core_config::ReadWriter& config;
  plugins::repository::PluginRepository& pluginRepo;
  PluginRunnerSettings settings;
};

}  // namespace zt::cli
