/*
 * Uninstalls one plug-in by name. Run announces the work, looks the plug-in up in the local
 * configuration and leaves the removal itself to the installer. Success is reported only after the
 * installer has returned without an error.
 */
#include <string>

#include "commands/plugin/commands.h"
#include "commands/plugin/plugin_services.h"
#include "commands/shared_services.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::plugin {
namespace {

using sdk::terminal::EntityNameColor;

class PluginUninstall final : public Command {
 public:
  explicit PluginUninstall(SharedServices& services)
      : ui(services.UI()),
        pluginsConfig(services.PluginsConfig()),
        pluginInstaller(NewInstaller(services)) {}

  Status Run(cmdline::Context& context) override {
    std::string name = context.Arg(0);
    ui.Say(runtime::i18n::T("Uninstalling plug-in '{{.Plugin}}'...",
                            {{"Plugin", EntityNameColor(name)}}));
    auto plugin = pluginsConfig.GetPluginCaseInsensitive(name);
    if (!plugin) {
      ui.Say(runtime::i18n::T("Plug-in '{{.Plugin}}' was not installed.",
                              {{"Plugin", EntityNameColor(name)}}));
      // A plug-in that is not installed counts as success: the state asked for already holds, so
      // the user gets a message and the command does not fail. The show command treats the same
      // case as an error.
      return {};
    }
    // Passes the recorded name, not the typed one, since the lookup ignores case: for a typed
    // "ECHO" and a recorded "echo" the installer gets "echo".
    if (Status removed = pluginInstaller->Uninstall(plugin->Name); !removed) return removed;
    ui.Ok();
    ui.Say(runtime::i18n::T("Plug-in '{{.Plugin}}' was successfully uninstalled.",
                            {{"Plugin", EntityNameColor(plugin->Name)}}));
    return {};
  }

 private:
  sdk::terminal::UI& ui;
  plugins::installed::PluginsConfig& pluginsConfig;
  // Owned by this command, while the two references above are borrowed from SharedServices.
  std::unique_ptr<installation::PluginInstaller> pluginInstaller;
};

}  // namespace

constexpr CommandDefinition kUninstall = {
    .Metadata = {.Namespace = "plugin",
                 .Name = "uninstall",
                 .Description = "Uninstall the plug-in",
                 .Usage = "${COMMAND_NAME} plugin uninstall PLUGIN-NAME"},
    .Arguments = Exactly(1),
    .Make = &Make<PluginUninstall>,
};

}  // namespace zt::commands::plugin
