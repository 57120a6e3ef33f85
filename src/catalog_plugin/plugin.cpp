#include "catalog_plugin/plugin.h"

#include "cmdline/app.h"
#include "sdk/plugin/fatal.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"

namespace zt::catalog_plugin {

sdk::plugin::PluginMetadata ResourceCatalogPlugin::GetMetadata() {
  sdk::plugin::PluginMetadata metadata;
  metadata.Name = kPluginName;
  // The build sets no version texts: 0.0.0.
  metadata.MinCliVersion = {0, 5, 0};
  metadata.Namespaces = {{kNamespace, "Manage global catalog"}};
  return metadata;
}

void ResourceCatalogPlugin::Run(sdk::plugin::PluginContext& context,
                                const std::vector<std::string>& args) {
  sdk::trace::SetGlobalTracePrinter(sdk::trace::NewLogger(context.Trace()));
  sdk::terminal::ColorSettingValue() = context.ColorEnabled();
  sdk::terminal::InitColorSupport();
  ui = sdk::terminal::NewStdUI();
  // No command of the plug-in is registered yet: every word names nothing.
  std::string word = args.empty() ? "" : args[0];
  ui->Failed(cmdline::NotRegisteredCommandMessage(word, context.CLIName() + " " + kNamespace));
  sdk::plugin::ExitProcess(2);
}

}  // namespace zt::catalog_plugin
