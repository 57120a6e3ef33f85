// The built-in resource-catalog plug-in object: its metadata (name "resource-catalog",
// namespace "catalog") for the shell, and its Run in the "run-builtin" child process,
// which builds a command line of the catalog commands and runs the one named.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/plugin/plugin.h"
#include "sdk/terminal/ui.h"

namespace zt::catalog_plugin::commands {
struct CommandDefinition;
}

namespace zt::catalog_plugin {

inline constexpr const char* kPluginName = "resource-catalog";
inline constexpr const char* kNamespace = "catalog";
// The command line's own version, not the plug-in's.
inline constexpr std::string_view kApplicationVersion = "0.1.0";

// The usage line with "${BINARY_NAME}" made the CLI name and the namespace, and
// "${COMMAND_NAME}" the CLI name; without a context "${BINARY_NAME}" becomes
// "${COMMAND_NAME} <namespace>", which the shell fills in later.
std::string commandUsage(const commands::CommandDefinition& definition,
                         sdk::plugin::PluginContext* context);

// The help of one command, its headings translated when first asked for, which start-up does
// as soon as the plug-in's catalog is loaded.
const std::string& CommandHelpTemplate();

// Runs the command of `table` named first in `args`, made only then, and gives the exit code:
// 0 on success, 2 for words the parser refuses (it prints the usage itself) and after
// ErrIncorrectUsage (with the usage), 1 after any other error, which is shown verbatim.
int RunCommandLine(sdk::plugin::PluginContext& context, const std::vector<std::string>& args,
                   sdk::terminal::UI& ui,
                   std::span<const commands::CommandDefinition* const> table);

class ResourceCatalogPlugin final : public sdk::plugin::Plugin {
 public:
  sdk::plugin::PluginMetadata GetMetadata() override;
  std::string Name() override { return kPluginName; }
  // Names and texts come from the command table's constant definitions; a text is
  // translated when it is asked for, and no command is made.
  sdk::plugin::PluginMetadata GetMetadataNames() override;
  sdk::plugin::Command GetCommandMetadata(std::size_t index) override;
  std::string GetCommandDescription(std::size_t index) override;
  sdk::plugin::PluginMetadata GetMetadataNamespaces() override;
  std::vector<sdk::plugin::CommandNames> GetNamespaceCommandNames(std::string_view path) override;
  // Sets up the trace printer, colours and the UI from the context and runs the command;
  // ends the process when the command fails.
  void Run(sdk::plugin::PluginContext& context, const std::vector<std::string>& args) override;

 private:
  std::unique_ptr<sdk::terminal::UI> ui;  // empty until Run
};

}  // namespace zt::catalog_plugin
