/*
 * Prints the installed plug-ins as a table: one row for each plug-in, or with the c flag one row
 * for each plug-in command. Run reads the plug-ins once, lets one of two functions fill a table,
 * and prints that table between blank lines.
 */
#include <map>
#include <string>

#include "commands/plugin/commands.h"
#include "commands/shared_services.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::plugin {
namespace {

using sdk::plugin::PluginMetadata;

class PluginList final : public Command {
 public:
  explicit PluginList(SharedServices& services)
      : ui(services.UI()), pluginsConfig(services.PluginsConfig()) {}

  // Extra arguments are ignored.
  Status Run(cmdline::Context& context) override {
    ui.Say(runtime::i18n::T("Listing installed plug-ins..."));
    ui.Say("");
    auto plugins = pluginsConfig.Plugins();
    auto table = context.Bool("c") ? printFullOutput(plugins) : printShortOutput(plugins);
    table->Print();
    ui.Say("");
    return {};
  }

 private:
  std::unique_ptr<sdk::terminal::Table> printShortOutput(
      const std::map<std::string, PluginMetadata>& plugins) {
    auto table = ui.Table({runtime::i18n::T("Plugin Name"), runtime::i18n::T("Version")});
    // Rows follow the map's key order, while the name shown comes from the metadata and not from
    // the key.
    for (const auto& [key, plugin] : plugins) table->Add({plugin.Name, plugin.Version.String()});
    return table;
  }

  // A plug-in with three commands takes three rows, each repeating its name and version; one
  // without commands takes no row here, though the short table shows it.
  std::unique_ptr<sdk::terminal::Table> printFullOutput(
      const std::map<std::string, PluginMetadata>& plugins) {
    auto table = ui.Table({runtime::i18n::T("Plugin Name"), runtime::i18n::T("Version"),
                           runtime::i18n::T("Command Name"), runtime::i18n::T("Command Help")});
    for (const auto& [key, plugin] : plugins) {
      for (const auto& command : plugin.Commands) {
        table->Add(
            {plugin.Name, plugin.Version.String(), DisplayName(command), command.Description});
      }
    }
    return table;
  }

  // Both are borrowed from the shared services, which must outlive the command.
  sdk::terminal::UI& ui;
  plugins::installed::PluginsConfig& pluginsConfig;
};

}  // namespace

// The name must stay the one that Run passes to context.Bool.
constexpr runtime::command_registry::FlagDefinition kListFlags[] = {
    {.Name = "c", .Kind = cmdline::FlagKind::kBool, .Usage = "Show plugin commands"},
};

// Sets no argument rule, so Run can be reached with extra arguments.
constexpr CommandDefinition kList = {
    .Metadata = {.Namespace = "plugin",
                 .Name = "list",
                 .Description = "List all installed plug-ins",
                 .Usage = "${COMMAND_NAME} plugin list",
                 .Flags = kListFlags},
    .Make = &Make<PluginList>,
};

}  // namespace zt::commands::plugin
