// The program's entry and the shell's start-up: the table of built-in plug-ins, the
// fatal-error handler, the configuration stores, the process-wide values (CLI name,
// translation, colours, trace), the "run-builtin" path of a built-in plug-in's child, and
// the assembly of registry, command table and runners before the command line is
// dispatched.
#pragma once

#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/plugin/plugin.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
class Reader;
}  // namespace zt::sdk::configuration::core_config
namespace zt::sdk::terminal {
class UI;
}

namespace zt::cli {

// The plug-in repository entry every configuration gets, a setting of the build.
inline constexpr std::string_view kDefaultPluginRepoName = "Zantrel";
inline constexpr std::string_view kDefaultPluginRepoURL = "https://plugins.cloud.zantrel.com";

// Built-in plug-ins by their metadata names, guarded by a read/write lock.
class BuiltinPluginTable {
 public:
  // "plugin is nil", or "plugin name '<name>' already taken".
  Status RegisterPlugin(std::shared_ptr<sdk::plugin::Plugin> plugin);
  // RegisterPlugin, a failure raised as the fatal error
  // "Could not register built-in plugin: <message>".
  void MustRegisterPlugin(std::shared_ptr<sdk::plugin::Plugin> plugin);
  std::vector<std::shared_ptr<sdk::plugin::Plugin>> builtInPlugins() const;

 private:
  mutable std::shared_mutex lock_;
  std::vector<std::pair<std::string, std::shared_ptr<sdk::plugin::Plugin>>> plugins_;
};

// The process's table, filled by Main before anything else runs.
BuiltinPluginTable& BuiltinPlugins();

// The CLI name: "zt" until start-up takes the first word of the command line, unchanged.
const std::string& CLIName();

// Whose texts a run may show: the shell's and the built-in plug-ins', or the shell's only
// (the version line, which shows no plug-in's text).
enum class Translation { kWithBuiltinPlugins, kShellOnly };

// Sets the CLI name, both translation functions, colours and the trace printer from the
// configuration (ZANTREL_TRACE, when set and not empty, overrides its Trace).
void initGlobals(const std::string& program_name, sdk::configuration::core_config::Reader& config,
                 Translation translation = Translation::kWithBuiltinPlugins);

// The shell after the built-in plug-ins are registered: returns the exit code.
int Run(const std::vector<std::string>& args);

// The entry: registers the two built-in plug-ins and runs the shell; a fatal error that
// reaches it prints "fatal error: " and the error without a line end and exits with 1. A run
// whose standard output did not take all it was given ends as sdk/terminal/lost_output.h says.
int Main(int argc, char** argv);

}  // namespace zt::cli
