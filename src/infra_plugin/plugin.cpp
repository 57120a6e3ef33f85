#include "infra_plugin/plugin.h"

#include "sdk/plugin/fatal.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"

namespace zt::infra_plugin {

sdk::plugin::PluginMetadata SkarnethPlugin::GetMetadata() {
  sdk::plugin::PluginMetadata metadata;
  metadata.Name = kPluginName;
  metadata.Version = {0, 1, 10};
  metadata.MinCliVersion = {0, 4, 3};
  metadata.Namespaces = {{kNamespace, "Gen1 infrastructure Infrastructure services"}};
  return metadata;
}

void SkarnethPlugin::Run(sdk::plugin::PluginContext& context,
                         const std::vector<std::string>& args) {
  sdk::trace::SetGlobalTracePrinter(sdk::trace::NewLogger(context.Trace()));
  sdk::terminal::ColorSettingValue() = context.ColorEnabled();
  sdk::terminal::InitColorSupport();
  ui = sdk::terminal::NewStdUI();
  // No command of the plug-in is registered yet: every word names nothing.
  std::string word = args.empty() ? "" : args[0];
  std::string ns = context.CommandNamespace().empty() ? kNamespace : context.CommandNamespace();
  ui->Failed("'%s' is not a registered command. See '%s help'.", word,
             context.CLIName() + " " + ns);
  sdk::plugin::ExitProcess(2);
}

}  // namespace zt::infra_plugin
