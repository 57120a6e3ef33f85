// The built-in resource-catalog plug-in object: its metadata (name "resource-catalog",
// namespace "catalog") for the shell, and its Run in the "run-builtin" child process,
// which builds a command line of the catalog commands and runs the one named.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog_plugin/command/command.h"
#include "cmdline/flag.h"
#include "sdk/plugin/plugin.h"
#include "sdk/terminal/ui.h"

namespace zt::catalog_plugin {

inline constexpr const char* kPluginName = "resource-catalog";
inline constexpr const char* kNamespace = "catalog";
// The command line's own version, not the plug-in's.
inline constexpr std::string_view kApplicationVersion = "0.1.0";

// The usage line with "${BINARY_NAME}" made the CLI name and the namespace; without a
// context it becomes "${COMMAND_NAME} <namespace>", which the shell fills in later.
std::string commandUsage(const command::CommandMetadata& metadata,
                         sdk::plugin::PluginContext* context);
// One record per flag: its names as declared, its text, and never a value.
std::vector<sdk::plugin::Flag> convertToPluginFlags(const std::vector<cmdline::Flag>& flags);

// The help of one command, its headings translated.
std::string CommandHelpTemplate();

// Runs the command named first in `args` and gives the exit code: 0 on success and for
// words the parser refuses (it prints the usage itself), 2 after ErrIncorrectUsage (with
// the usage), 1 after any other error, which is shown verbatim.
int RunCommandLine(sdk::plugin::PluginContext& context, const std::vector<std::string>& args,
                   sdk::terminal::UI& ui, std::vector<std::unique_ptr<command::Command>> commands);

class ResourceCatalogPlugin final : public sdk::plugin::Plugin {
 public:
  sdk::plugin::PluginMetadata GetMetadata() override;
  std::string Name() override { return kPluginName; }
  // The names come from the command table; one command is made when its texts are asked for.
  sdk::plugin::PluginMetadata GetMetadataNames() override;
  sdk::plugin::Command GetCommandMetadata(std::size_t index) override;
  sdk::plugin::PluginMetadata GetMetadataNamespaces() override;
  // Sets up the trace printer, colours and the UI from the context and runs the command;
  // ends the process when the command fails.
  void Run(sdk::plugin::PluginContext& context, const std::vector<std::string>& args) override;

 private:
  std::unique_ptr<sdk::terminal::UI> ui;  // empty until Run
};

}  // namespace zt::catalog_plugin
