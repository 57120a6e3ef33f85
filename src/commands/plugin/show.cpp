/*
 * Shows what is recorded about one installed plug-in. Run looks the name up in the local plug-in
 * configuration, without asking a repository, then prints a table of details followed by the
 * plug-in's commands. Both printing steps read the same metadata record, so they run only once the
 * lookup has succeeded.
 */
#include <sstream>
#include <string>

#include "commands/plugin/commands.h"
#include "commands/plugin/plugin_services.h"
#include "commands/shared_services.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::plugin {
namespace {

using sdk::plugin::PluginMetadata;

class PluginShow final : public Command {
 public:
  explicit PluginShow(SharedServices& services)
      : ui(services.UI()), pluginsConfig(services.PluginsConfig()) {}

  Status Run(cmdline::Context& context) override {
    // Case does not matter in the argument; the details below show the name as recorded.
    auto plugin = pluginsConfig.GetPluginCaseInsensitive(context.Arg(0));
    if (!plugin) {
      return Fail(runtime::i18n::T("Plug-in '{{.Name}}' was not installed.",
                                   {{"Name", sdk::terminal::EntityNameColor(context.Arg(0))}}));
    }
    printPluginDetail(*plugin);
    printPluginCommands(*plugin);
    return {};
  }

 private:
  void printPluginDetail(const PluginMetadata& plugin) {
    // A default-constructed version stands for one the plug-in did not state. It is shown as an
    // empty cell for the SDK and as "N/A" for the minimum CLI version, instead of as a version
    // number.
    static constexpr sdk::plugin::VersionType kNone{};
    auto table = ui.Table({"", ""});
    table->Add({runtime::i18n::T("Plugin"), plugin.Name});
    table->Add({runtime::i18n::T("Version"), plugin.Version.String()});
    table->Add({runtime::i18n::T("SDK Version"),
                plugin.SDKVersion == kNone ? "" : plugin.SDKVersion.String()});
    table->Add({MinimalCLIVersionHeading(),
                plugin.MinCliVersion == kNone ? "N/A" : plugin.MinCliVersion.String()});
    table->Print();
    ui.Say("");
  }

  void printPluginCommands(const PluginMetadata& plugin) {
    ui.Say(sdk::terminal::HeaderColor(runtime::i18n::T("Commands:")));
    if (plugin.Commands.empty()) {
      ui.Say(runtime::i18n::T("No command"));
      return;
    }
    // The table is drawn into a string first, because its line of headings has to be cut off
    // before the text reaches the terminal.
    std::ostringstream buffer;
    auto table = sdk::terminal::NewTable(buffer, {"", ""});
    for (const auto& command : plugin.Commands) {
      table->Add({DisplayName(command), command.Description});
    }
    table->Print();
    // Without its line of empty headings; the last row's line end leaves an empty line.
    std::string text = buffer.str();
    std::size_t headings_end = text.find('\n');
    // For the text "  \nadd  Adds\n" the line end is at 2, so substr(3) keeps "add  Adds\n". The
    // npos test matters: npos + 1 wraps to 0 and would keep the whole text.
    ui.Say(headings_end == std::string::npos ? "" : text.substr(headings_end + 1));
  }

  sdk::terminal::UI& ui;
  plugins::installed::PluginsConfig& pluginsConfig;
};

}  // namespace

constexpr CommandDefinition kShow = {
    .Metadata = {.Namespace = "plugin",
                 .Name = "show",
                 .Description = "Show details of an installed plug-in",
                 .Usage = "${COMMAND_NAME} plugin show PLUGIN-NAME"},
    .Arguments = Exactly(1),
    .Make = &Make<PluginShow>,
};

}  // namespace zt::commands::plugin
